find_package(SQLite3 REQUIRED)
zut_library(zut_db_functions
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/oracle_functions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/oracle_text.cpp
  DEPENDS zut_db_datetime SQLite::SQLite3)
