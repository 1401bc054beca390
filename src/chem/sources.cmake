# Chemistry engine: formulas, integer matrices, balancing, expressions. Plain C++, no Qt.
target_sources(tavrix_engine PRIVATE
  chem/balance.cpp chem/balance.h
  chem/expression.cpp chem/expression.h
  chem/formula.cpp chem/formula.h
  chem/int_matrix.cpp chem/int_matrix.h
  chem/uniform_source.h
)
