zut_test(oracle_functions_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/oracle_functions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/oracle_text_test.cpp
  DEPENDS zut_db_functions)
