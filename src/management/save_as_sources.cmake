# The method save-as dialog and the catalogue store it writes through.
target_sources(tavrix_ui PRIVATE
  management/frm_method_save_as.cpp management/frm_method_save_as.h
  management/frm_method_save_as.ui
)
target_sources(tavrix_data PRIVATE data/method_store.cpp data/method_store.h)
