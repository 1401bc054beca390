# Chemistry engine tests: plain GoogleTest, no Qt, no database.
tavrix_engine_test(chem_test
  chem/balance_test.cpp
  chem/expression_test.cpp
  chem/formula_test.cpp
  chem/int_matrix_test.cpp
  chem/shipped_tables.h
)
