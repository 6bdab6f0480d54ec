# Renders the report fixture in headless Chromium to a PNG, so a person (and the closing note of
# the work) can see the report as a browser shows it. Run by ctest with -DFIXTURE=<program>
# -DOUT=<directory>. Fails when Chromium is missing, fails, or leaves no picture.
file(MAKE_DIRECTORY "${OUT}")
set(html "${OUT}/report.html")
set(png "${OUT}/report.png")
execute_process(COMMAND "${FIXTURE}" "${html}" "${OUT}/report.csv" RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "the report fixture could not be written (${written})")
endif()

find_program(CHROMIUM NAMES chromium chromium-browser)
if(NOT CHROMIUM)
  message(FATAL_ERROR "chromium is not installed: run scripts/setup.sh, which installs it")
endif()

file(REMOVE "${png}")
# A profile of its own, so the test neither reads nor leaves anything in the user's.
execute_process(
  COMMAND "${CHROMIUM}" --headless --no-sandbox --disable-gpu --disable-dev-shm-usage
          "--screenshot=${png}"
          --window-size=1280,2000 "--user-data-dir=${OUT}/chromium-profile" "file://${html}"
  RESULT_VARIABLE rendered OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 150)
if(NOT rendered EQUAL 0)
  message(FATAL_ERROR "chromium failed (${rendered}):\n${output}")
endif()
if(NOT EXISTS "${png}")
  message(FATAL_ERROR "chromium left no picture ${png}:\n${output}")
endif()
file(SIZE "${png}" size)
file(READ "${png}" signature LIMIT 8 HEX)
if(size EQUAL 0 OR NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${png} is not a PNG picture (${size} bytes)")
endif()
message(STATUS "rendered ${png} (${size} bytes)")
