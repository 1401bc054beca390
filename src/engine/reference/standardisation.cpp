// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/reference/standardisation.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix::reference {
namespace {

StandardisationResult Finish(double c) {
    StandardisationResult r;
    // An empty box reads 0 and a volume below the blank gives a negative value: neither is a
    // concentration, and neither may end up in the average.
    if (!std::isfinite(c) || c <= 0) {
        r.message = {"未输入待标标液体积ml，或基准物式量，或空白或滴定标液体积等", "输入错误",
                     MessageIcon::Critical};
        return r;
    }
    r.concentration = c;
    r.text = FormatNum(c, 5);
    return r;
}

}  // namespace

StandardisationResult StandardiseByTitrant(double cTitrant, double vTitrant, double vBlank,
                                           double vx) {
    return Finish(cTitrant * (vTitrant - vBlank) / vx);
}

StandardisationResult StandardiseByPrimary(double mass, double formulaWeight, double volume,
                                           double vBlank) {
    return Finish(mass * 1000 / (formulaWeight * (volume - vBlank)));
}

StandardisationResult StandardiseByPreparation(double mass, double formulaWeight, double volume) {
    return Finish(mass * 1000 / (formulaWeight * volume));
}

std::string MeanOfResultTexts(const std::vector<std::string>& texts) {
    if (texts.empty()) return {};
    float sum = 0;
    for (const std::string& t : texts) sum += static_cast<float>(Val(t));
    return FormatNum(sum / static_cast<float>(texts.size()), 5);
}

}  // namespace tavrix::reference
