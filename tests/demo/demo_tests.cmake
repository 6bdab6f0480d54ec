zut_test(demo_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_test.cpp DEPENDS zut_demo GTest::gmock)
