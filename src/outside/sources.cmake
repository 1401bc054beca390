# Spreadsheet exchange and the editable data grid.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(FREEXL REQUIRED IMPORTED_TARGET freexl)

target_sources(tavrix_ui PRIVATE
  outside/data_grid.cpp outside/data_grid.h
  outside/sheet.cpp outside/sheet.h outside/sheet_internal.h
  outside/spreadsheet.cpp outside/spreadsheet.h
  outside/xls_file.cpp
  outside/xlsx_file.cpp
)
target_link_libraries(tavrix_ui PUBLIC PkgConfig::XLSXWRITER PkgConfig::MINIZIP PkgConfig::FREEXL)
