# TfmDBF, the DBF review window, with the table model that reads a DBF file on demand and the
# check of values typed into its fields; a correction is recorded in its package's manifest.
zut_library(zut_ui_dbf_review
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/dbf_review_window.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/dbf_review_model.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/dbf_review_value.cpp
  DEPENDS zut_ui_common zut_dbf zut_manifest zut_text Qt6::Widgets)
