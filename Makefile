# Entry points for a fresh Debian 12 machine (run as root, or with sudo available):
#   make demo   installs what is missing, builds, and shows a sample DBF round trip
#   make test   installs what is missing, builds, and runs every test, also under the sanitizers
.PHONY: setup build build-asan test test-release test-asan demo gui bench reliability format clean

JOBS ?= $(shell nproc)

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j $(JOBS)

build-asan: setup
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Asan >/dev/null
	@cmake --build build-asan -j $(JOBS)

test-release: build
	@cd build && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	@cd build-asan && ctest --output-on-failure -j $(JOBS)

test: test-release test-asan

demo: build
	@bash scripts/demo.sh build/bin

# The desktop program on the demo setup (made by make demo when it is not there yet); it needs
# a display.
gui: build
	@test -d demo/setup || bash scripts/demo.sh build/bin
	@cd demo/setup && ../../build/bin/zut --ini MONITOR.INI

bench: build
	@bash scripts/setup.sh bench
	@build/bin/zut-dbf-bench
	@build/bin/zut-db-bench
	@bash bench/general_bench.sh --bin build/bin
	@bash bench/code_lists_bench.sh --bin build/bin
	@bash bench/analyses_bench.sh --bin build/bin
	@bash bench/groups_bench.sh --bin build/bin
	@bash bench/pallets_bench.sh --bin build/bin

# The kill trials in full (not part of make test, which runs a few): 50 kills with kill -9 at
# random moments of an export and of an import of the scaled demo, each followed by the
# integrity checks and a re-run that must converge, and 20 pairs of imports of one table into
# one target started at once. SEED=N draws the moments of an earlier run again.
reliability: build
	@bash tests/reliability/kill_trials.sh --bin build/bin $(if $(SEED),--seed $(SEED))

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf build build-asan
