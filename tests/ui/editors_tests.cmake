# The structure editor windows, driven through their widgets.
zut_ui_test(ui_structure_editor_test
  SOURCES structure_editor_test.cpp
  DEPENDS zut_ui_editors zut_db_standin zut_db_client)
