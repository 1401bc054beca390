tavrix_qt_test(outside_test outside/spreadsheet_test.cpp outside/data_grid_test.cpp)
target_compile_definitions(outside_test PRIVATE
  TAVRIX_OUTSIDE_DATA="${CMAKE_CURRENT_SOURCE_DIR}/outside/data")
