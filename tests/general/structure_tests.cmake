# Structure files, DBF structures from the dictionary and the structure editors' building.
zut_test(general_structure_test
  SOURCES structure_file_test.cpp dbf_structure_test.cpp structure_builder_test.cpp
  DEPENDS zut_general_building zut_db_standin zut_db_client)
