// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// Workbooks (.xlsx) from anywhere loaded into the grid and saved again as .xlsx.

#include "fuzz/sheet_roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return tavrix::fuzz::RoundTrip(data, size, "xlsx", tavrix::ReadXlsx, "xlsx", tavrix::WriteXlsx);
}
