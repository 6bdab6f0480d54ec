zut_test(db_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/schema_substitution_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/alias_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/database_error_test.cpp
  DEPENDS zut_db)
