# The SQL sweep: every SQL text of the transfers on a stand-in database.
zut_test(sql_sweep_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sql_sweep_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sql_sweep_cases.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sql_sweep_cases_general.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sql_sweep_cases_code_lists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sql_sweep_cases_parameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sql_sweep_cases_pallets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sql_sweep_cases_groups.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sql_sweep_cases_groups_import.cpp
  DEPENDS zut_db_standin)
