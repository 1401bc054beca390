// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// Legacy workbooks (.xls), read in a child process under limits, loaded into the grid and saved
// again as .xlsx.

#include "fuzz/sheet_roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return tavrix::fuzz::RoundTrip(data, size, "xls", tavrix::ReadXls, "xlsx", tavrix::WriteXlsx);
}
