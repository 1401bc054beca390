// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/analysis/analysis_type.h"

namespace tavrix {

std::string_view AnalysisTypeName(AnalysisType type) {
    switch (type) {
        case AnalysisType::Titration:
            return "滴定";
        case AnalysisType::Gravimetric:
            return "重量";
        case AnalysisType::Drying:
            return "干燥";
        case AnalysisType::Photometric:
            return "光度";
    }
    // Reached only for a value outside the four enumerators; the empty view is not the name of any
    // listed type.
    return {};
}

std::optional<AnalysisType> AnalysisTypeFromName(std::string_view name) {
    // A linear search over the four types; an empty name matches none, since each name is
    // non-empty.
    for (AnalysisType type : kAnalysisTypes) {
        if (AnalysisTypeName(type) == name) return type;
    }
    return std::nullopt;
}

}  // namespace tavrix
