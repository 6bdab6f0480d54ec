zut_library(zut_ui
  SOURCES dbf_review_launch.cpp editor_launch.cpp family_page.cpp family_pages.cpp
    file_chooser.cpp general_export_page.cpp general_import_page.cpp help_texts.cpp
    login_dialog_view.cpp main_window.cpp main_window_pages.cpp message_form.cpp qt_port.cpp
    result_viewer.cpp settings_page.cpp simple_pages.cpp transfer_progress.cpp
  DEPENDS zut_ui_common zut_ui_editors zut_ui_dbf_review zut_app zut_families zut_general zut_report
    zut_transfer_registration zut_runlog zut_text
    Qt6::Widgets)
