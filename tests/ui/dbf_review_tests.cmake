# TfmDBF and its table model, on DBF files made in a temporary directory.
zut_ui_test(zut_ui_dbf_review_test SOURCES dbf_review_test.cpp DEPENDS zut_ui_dbf_review zut_manifest)
