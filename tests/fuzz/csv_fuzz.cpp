// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// CSV files as a person saves them from any program loaded into the grid and saved again as .csv.

#include "fuzz/sheet_roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return tavrix::fuzz::RoundTrip(data, size, "csv", tavrix::ReadCsv, "csv", tavrix::WriteCsv);
}
