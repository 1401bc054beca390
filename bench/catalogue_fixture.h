// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QString>

namespace tavrix::bench {

// Builds, in folder, a database with the shipped reference data and a generated catalogue of
// `methods` methods (products × indices × methods, all four analysis types), as a big
// laboratory would keep. Returns false on failure.
bool MakeLargeCatalogue(const QString& folder, int methods);

}  // namespace tavrix::bench
