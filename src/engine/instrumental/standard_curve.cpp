// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/instrumental/standard_curve.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix::instrumental {

Message DataInputError() {
    return {"输入的数据不足或有错误，检查后重新输入!", "提示", MessageIcon::Critical};
}

// The code first sets K1 (and b1) by type, then builds the response column, corrected for types 1
// to 3, and finally fits m as y against that response as x.
StandardCurveOutcome CalculateStandardCurve(const StandardCurveInput& in) {
    StandardCurveOutcome out;
    StandardCurve c;
    c.type = in.type;
    c.m = in.m;
    const int n = PointCount(in.m);
    if (in.type == CurveType::Linear) {
        // Here A1 is y and A2 is x. The result is stored in out before the check, so the caller
        // gets the impurity line even when a later step fails.
        out.impurity = LineFit(in.impA1, in.impA2);
        if (!out.impurity) {
            out.error = DataInputError();
            return out;
        }
        c.impurity = out.impurity;
        // The boxes show K1 and b1 to 4 decimals, and the correction uses what they show.
        c.k1 = Val(FormatNum(out.impurity->k, 4));
        c.b1 = Val(FormatNum(out.impurity->b, 4));
    } else if (in.type == CurveType::Isoabsorptive) {
        // With K1 = 1 and b1 left at 0, the corrected response is simply A1 − A2.
        c.k1 = 1;
    } else if (in.type == CurveType::Ratio) {
        c.k1 = in.k1;
    }
    if (in.type == CurveType::Single) {
        // Standards beyond n in the response column are ignored by the copy below; fewer than n is
        // an error.
        if (PointCount(in.a) < n) {
            out.error = DataInputError();
            return out;
        }
        c.a.assign(in.a.begin(), in.a.begin() + n + 1);
    } else {
        // For type 3 this also triggers when the fitted slope rounds to 0.0000.
        if (c.k1 == 0.0) {
            out.error = {"需要输入K1", "提示", MessageIcon::Question};
            return out;
        }
        if (PointCount(in.a) < n || PointCount(in.a2) < n) {
            out.error = DataInputError();
            return out;
        }
        c.a.assign(static_cast<size_t>(n) + 1, 0.0f);
        for (size_t i = 1; i <= static_cast<size_t>(n); ++i) {
            // With A1 = 0.52, A2 = 0.30, K1 = 1.5 and b1 = 0.01, this gives 0.52 − 0.45 − 0.01 =
            // 0.06.
            const double corrected = AsShown(in.a[i]) - c.k1 * AsShown(in.a2[i]) - c.b1;
            c.a[i] = static_cast<float>(RoundHalfEven(corrected, 2));
            if (!std::isfinite(c.a[i])) {
                out.error = DataInputError();
                return out;
            }
        }
    }
    // The fit uses m as y and the response as x, hence m = K·A + b.
    const std::optional<LineFitResult> fit = LineFit(c.m, c.a);
    if (!fit) {
        out.error = DataInputError();
        return out;
    }
    c.fit = *fit;
    out.curve = std::move(c);
    return out;
}

std::string CoefficientText(float value) {
    return FormatPattern(RoundHalfEven(AsShown(value), 4), "#0.0000");
}

std::string CurveListText(const std::string& wavelength, const Series& values) {
    std::string out = wavelength;
    // Element 0 is skipped, so only the points follow the wavelength.
    for (size_t i = 1; i < values.size(); ++i) out += "/" + ShortestText(values[i]);
    return out;
}

std::optional<StandardAddition> EvaluateStandardAddition(const Series& m, const Series& a) {
    // A is y and m is x here, the reverse of the standard curve.
    const std::optional<LineFitResult> fit = LineFit(a, m);
    if (!fit || fit->k == 0.0f) return std::nullopt;
    // With K = 0.05 and b = 0.2, the content is 4: the line meets A = 0 at m = −b/K.
    const float content = fit->b / fit->k;
    if (!std::isfinite(content)) return std::nullopt;
    // A negative r also counts as poor linearity.
    return StandardAddition{*fit, content, fit->r < 0.999f};
}

}  // namespace tavrix::instrumental
