# Method manager and database table tools.
target_sources(management_test PRIVATE
  management/frm_way_mangt_test.cpp
  management/table_tools_test.cpp
)
