# Entry points for a fresh Debian 12 machine (run as root, or with sudo available):
#   make demo   installs what is missing, builds, and shows a sample DBF round trip
#   make test   installs what is missing, builds, and runs every test, also under the sanitizers
#               and a short fuzzing of each reader of outside files
#   make fuzz   fuzzes each of those readers longer (FUZZ_SECONDS each)
#   make reliability   kill -9 trials of exports and imports, and imports started at once
.PHONY: setup build build-asan build-fuzz test test-release test-asan test-fuzz fuzz demo gui \
	bench reliability format clean

JOBS ?= $(shell nproc)

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j $(JOBS)

build-asan: setup
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Asan >/dev/null
	@cmake --build build-asan -j $(JOBS)

# The fuzz targets of tests/fuzz, built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (only they and the libraries they read through).
build-fuzz: setup
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUT_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

test-release: build
	@cd build && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	@cd build-asan && ctest --output-on-failure -j $(JOBS)

# Each fuzz target over its seed corpus, then a few seconds of fuzzing.
test-fuzz: build-fuzz
	@cd build-fuzz && ctest --output-on-failure -j $(JOBS)

test: test-release test-asan test-fuzz

# Every fuzz target for FUZZ_SECONDS, one after the other, each in a fresh working corpus under
# build-fuzz/fuzz-run (the seeds in tests/fuzz/corpus stay as they are). A crash leaves its
# input in build-fuzz/fuzz-run/<target>/artifacts; add it to the target's seed corpus.
FUZZ_SECONDS ?= 300
fuzz: build-fuzz
	@status=0; for seeds in tests/fuzz/corpus/*/; do \
	  name=$$(basename "$$seeds"); \
	  bash tests/fuzz/run_fuzz.sh build-fuzz/fuzz/zut_fuzz_$$name "$$seeds" \
	    build-fuzz/fuzz-run/$$name $(FUZZ_SECONDS) || status=1; \
	done; exit $$status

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
	@bash bench/oci_bench.sh --bin build/bin --client build/tests/oci/client/libclntsh.so

# The kill trials in full (not part of make test, which runs a few): 50 kills with kill -9 at
# random moments of an export and of an import of the scaled demo, each followed by the
# integrity checks and a re-run that must converge, and 20 pairs of imports of one table into
# one target started at once. SEED=N draws the moments of an earlier run again.
reliability: build
	@bash tests/reliability/kill_trials.sh --bin build/bin $(if $(SEED),--seed $(SEED))

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf build build-asan build-fuzz
