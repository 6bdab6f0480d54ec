zut_test(date_time_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/date_time_test.cpp DEPENDS zut_db_datetime)
