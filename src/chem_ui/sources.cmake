# Chemistry windows: calculator, formula-weight calculator, equation balancer, formula generator.
target_sources(tavrix_ui PRIVATE
  chem_ui/chem_windows.cpp chem_ui/chem_windows.h
  chem_ui/formula_text.cpp chem_ui/formula_text.h
  chem_ui/frm_calculator.cpp chem_ui/frm_calculator.h chem_ui/frm_calculator.ui
  chem_ui/frm_elements_calc.cpp chem_ui/frm_elements_calc.h chem_ui/frm_elements_calc.ui
  chem_ui/frm_equal.cpp chem_ui/frm_equal.h chem_ui/frm_equal.ui
  chem_ui/frm_formula_generator.cpp chem_ui/frm_formula_generator.h
  chem_ui/frm_formula_generator.ui
)

# The formula service's tables, settings and compounds, for the windows and the command line.
target_sources(tavrix_data PRIVATE data/chem_data.cpp data/chem_data.h)
target_link_libraries(tavrix_data PUBLIC tavrix_engine)
