zut_test(engine_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/engine_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/char_column_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/own_operations_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/run_lock_test.cpp
  DEPENDS zut_db_embedded GTest::gmock)
