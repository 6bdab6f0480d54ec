# The main window with its pages and dialogs, over demo databases.
zut_ui_test(ui_main_window_test
  SOURCES main_window_test.cpp result_viewer_test.cpp message_form_test.cpp
  DEPENDS zut_ui zut_demo zut_db_standin)
# Every page and dialog rendered to build/rendered/*.png.
zut_ui_test(ui_render_test
  SOURCES render_test.cpp
  DEPENDS zut_ui zut_demo zut_db_standin)
# The pages of the common code lists and the print forms on their page states.
zut_ui_test(ui_family_pages_test
  SOURCES family_pages_test.cpp
  DEPENDS zut_ui zut_demo zut_db_standin)
