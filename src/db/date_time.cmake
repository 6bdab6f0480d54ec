zut_library(zut_db_datetime
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/date_time.cpp
    ${CMAKE_CURRENT_LIST_DIR}/date_mask.cpp
    ${CMAKE_CURRENT_LIST_DIR}/oracle_number.cpp
  DEPENDS zut_text)
