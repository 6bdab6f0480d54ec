# The general export and import: binding, statements, master look-ups, numbering, the import
# run with its questions (the unattended runs are tested through zut-batch in tests/cli).
zut_test(general_transfer_test THROUGH_ORACLE_CLIENT
  SOURCES value_binding_test.cpp import_statements_test.cpp general_import_test.cpp
    refused_row_test.cpp dbf_structure_check_test.cpp general_export_test.cpp
  DEPENDS zut_general zut_general_building zut_db_standin zut_db_client)
