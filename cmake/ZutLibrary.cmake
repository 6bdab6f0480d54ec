# One static library per folder under src/: zut_library(NAME SOURCES... DEPENDS libs...)
# Headers are included as "folder/file.h" from src/.
function(zut_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()

# One test program per source folder: zut_test(NAME SOURCES... DEPENDS libs...). With
# THROUGH_ORACLE_CLIENT its tests run a second time (prefix "oci.", label oci) with
# ZUT_TEST_BACKEND=oci: its fixtures then reach their databases through the Oracle client
# backend over the stand-in client library (tests/oci/client).
function(zut_test name)
  cmake_parse_arguments(ARG "THROUGH_ORACLE_CLIENT" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    ZUT_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}/tests"
    ZUT_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
    ZUT_OCI_STAND_IN_LIBRARY="${CMAKE_BINARY_DIR}/tests/oci/client/libclntsh.so")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  if(ARG_THROUGH_ORACLE_CLIENT)
    add_dependencies(${name} zut_oci_stand_in_client)
    gtest_discover_tests(${name} TEST_PREFIX "oci.${name}." DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 600 LABELS oci ENVIRONMENT ZUT_TEST_BACKEND=oci)
  endif()
endfunction()
