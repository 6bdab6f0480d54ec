# The fuzzing build, included by the top-level CMakeLists.txt when ZUT_FUZZ is on.
#
# Every library is built with the fuzzer's coverage counters and the sanitizers; only the
# fuzz targets themselves link libFuzzer's main (tests/fuzz/CMakeLists.txt). The libraries are
# left out of "all", so a build makes just the fuzz targets and what they link, never the
# desktop program.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ZUT_FUZZ needs clang: configure with -DCMAKE_C_COMPILER=clang "
                      "-DCMAKE_CXX_COMPILER=clang++")
endif()

# Any sanitizer finding ends the process, so the fuzzer records it as a crash.
set(ZUT_FUZZ_SANITIZE "-fsanitize=address,undefined" "-fno-sanitize-recover=all")
add_compile_options(-fsanitize=fuzzer-no-link ${ZUT_FUZZ_SANITIZE} -fno-omit-frame-pointer)
add_link_options(${ZUT_FUZZ_SANITIZE})

add_subdirectory(src EXCLUDE_FROM_ALL)

enable_testing()
add_subdirectory(tests/fuzz)
