# Method manager and database table tools.
target_sources(tavrix_data PRIVATE
  data/catalogue_edit.cpp data/catalogue_edit.h
  data/db_catalog.cpp data/db_catalog.h
)
target_sources(tavrix_ui PRIVATE
  management/frm_find_field.cpp management/frm_find_field.h management/frm_find_field.ui
  management/frm_mdb_tabel.cpp management/frm_mdb_tabel.h management/frm_mdb_tabel.ui
  management/frm_table.ui
  management/frm_table_manager.cpp management/frm_table_manager.h
  management/frm_table_manager.ui
  management/frm_way_mangt.cpp management/frm_way_mangt.h management/frm_way_mangt.ui
)
