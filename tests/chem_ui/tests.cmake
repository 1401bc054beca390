# Chemistry windows, their data access and the command-line tool.
tavrix_qt_test(chem_ui_test
  chem_ui/chem_data_test.cpp
  chem_ui/chem_windows_test.cpp
  chem_ui/cli_test.cpp
)
# The command-line tests run the built program itself.
add_dependencies(chem_ui_test tavrix-cli)
target_compile_definitions(chem_ui_test PRIVATE TAVRIX_CLI_PATH="$<TARGET_FILE:tavrix-cli>")
