# The stand-in client library driven through its entry points, loaded as the backend loads a
# client library.
zut_test(oci_stand_in_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/oci_stand_in_test.cpp ${CMAKE_CURRENT_LIST_DIR}/run_lock_test.cpp
  DEPENDS zut_db_standin ${CMAKE_DL_LIBS})
target_compile_definitions(oci_stand_in_test PRIVATE
  ZUT_OCI_STAND_IN_CLIENT="$<TARGET_FILE:zut_oci_stand_in_client>")
add_dependencies(oci_stand_in_test zut_oci_stand_in_client)
