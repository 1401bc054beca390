# Chemistry engine benchmarks: balancing and formula weights.
add_executable(chem_bench chem_bench.cpp)
target_link_libraries(chem_bench PRIVATE tavrix_engine benchmark::benchmark)
