# The translation of the Oracle dialect into the SQL of the embedded SQLite engine.
zut_library(zut_db_translator
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sql_tokenizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/token_tree.cpp
    ${CMAKE_CURRENT_LIST_DIR}/term_rewriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/concat_rewriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/outer_join_rewriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clause_rewriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/expression_rewriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/block_parser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/admin_statement_parser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/char_padding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialect_translator.cpp
  DEPENDS zut_text)
