# TfmNastavi and TfmNastMast, the structure editors, over the core's structure builder.
zut_library(zut_ui_editors
  SOURCES structure_editor.cpp structure_editor_actions.cpp
  DEPENDS zut_ui_common zut_general_building Qt6::Widgets)
