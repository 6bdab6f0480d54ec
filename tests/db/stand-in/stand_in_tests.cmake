zut_test(stand_in_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/stand_in_test.cpp DEPENDS zut_db_standin GTest::gmock)
