// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The four kinds of determination of the workbench. The value is also the panel's number and
// the index of the method's parameter table.

#include <optional>
#include <string_view>

namespace tavrix {

enum class AnalysisType { Titration = 0, Gravimetric = 1, Drying = 2, Photometric = 3 };

inline constexpr AnalysisType kAnalysisTypes[] = {AnalysisType::Titration,
                                                  AnalysisType::Gravimetric, AnalysisType::Drying,
                                                  AnalysisType::Photometric};

// "滴定", "重量", "干燥", "光度": the stored 分析类别 and the panel's caption.
std::string_view AnalysisTypeName(AnalysisType type);
// The type a stored 分析类别 names; nothing for any other text ("仪器", "").
std::optional<AnalysisType> AnalysisTypeFromName(std::string_view name);

inline int PanelNumber(AnalysisType type) { return static_cast<int>(type); }

}  // namespace tavrix
