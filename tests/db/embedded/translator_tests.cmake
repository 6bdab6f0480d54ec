# Tests of the translation of the Oracle dialect; some run the translated texts on SQLite.
find_package(SQLite3 REQUIRED)
zut_test(translator_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sql_tokenizer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/translator_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/translator_block_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/char_padding_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/translated_sql_on_sqlite_test.cpp
  DEPENDS zut_db_translator SQLite::SQLite3)
