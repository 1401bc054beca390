// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/number/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>

namespace tavrix {

namespace {

constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;
// Plain notation is used up to this decimal exponent (exclusive) of the shortest text.
constexpr int kDoublePlainLimit = 15;
constexpr int kFloatPlainLimit = 7;
constexpr int kPlainLowest = -5;
// Display decimals beyond any significant digit of a double are only padding; the cap keeps a
// wild argument from building a huge string.
constexpr int kMaxDisplayDecimals = 100;
// Wider than any decimal exponent of a double, narrow enough that index arithmetic never
// overflows.
constexpr int kDecimalsBound = 1000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A finite value as sign, significant digits and decimal exponent: the first digit stands at
// 10^exp10. The digits carry no leading or trailing zeros; no digits means zero.
struct Decimal {
    bool negative = false;
    std::array<char, 24> digits{};
    int count = 0;
    int exp10 = 0;

    bool IsZero() const { return count == 0; }
    // Digit at the position of 10^power, '0' outside the significant digits.
    char DigitAt(int power) const {
        const int index = exp10 - power;
        return index >= 0 && index < count ? digits[index] : '0';
    }
};

// End of the longest number in the Val grammar starting at `begin`; `begin` when there is none.
size_t ScanNumber(std::string_view s, size_t begin) {
    size_t pos = begin;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
    size_t mantissa_digits = 0;
    while (pos < s.size() && IsDigit(s[pos])) ++pos, ++mantissa_digits;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        while (pos < s.size() && IsDigit(s[pos])) ++pos, ++mantissa_digits;
    }
    if (mantissa_digits == 0) return begin;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        size_t exp = pos + 1;
        if (exp < s.size() && (s[exp] == '+' || s[exp] == '-')) ++exp;
        if (exp < s.size() && IsDigit(s[exp])) {
            while (exp < s.size() && IsDigit(s[exp])) ++exp;
            pos = exp;
        }
    }
    return pos;
}

// Rough decimal exponent of an unsigned number text the parser rejected as out of range; only
// its sign matters (overflow or underflow), so the exponent saturates.
long OutOfRangeMagnitude(std::string_view s) {
    long magnitude = 0;
    size_t pos = 0;
    while (pos < s.size() && s[pos] == '0') ++pos;
    size_t integer_digits = 0;
    while (pos < s.size() && IsDigit(s[pos])) ++pos, ++integer_digits;
    if (integer_digits > 0) {
        magnitude = static_cast<long>(integer_digits) - 1;
        if (pos < s.size() && s[pos] == '.') ++pos;
        while (pos < s.size() && IsDigit(s[pos])) ++pos;
    } else {
        if (pos < s.size() && s[pos] == '.') ++pos;
        long zeros = 0;
        while (pos < s.size() && s[pos] == '0') ++pos, ++zeros;
        magnitude = -zeros - 1;
        while (pos < s.size() && IsDigit(s[pos])) ++pos;
    }
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        const bool negative = pos < s.size() && s[pos] == '-';
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
        long exponent = 0;
        for (; pos < s.size() && IsDigit(s[pos]); ++pos) {
            exponent = std::min(exponent * 10 + (s[pos] - '0'), 100000L);
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

// Reads "d[.ddd]e±xx" as written by to_chars in scientific format.
Decimal ParseScientific(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    if (p != last && *p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != last && *p != 'e'; ++p) {
        if (IsDigit(*p) && d.count < static_cast<int>(d.digits.size())) d.digits[d.count++] = *p;
    }
    if (p != last) {
        ++p;
        if (p != last && *p == '+') ++p;
        std::from_chars(p, last, d.exp10);
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    if (d.count == 0) d = Decimal{};
    return d;
}

int SignificandLength(const char* first, const char* last) {
    int n = 0;
    for (const char* p = first; p != last && *p != 'e'; ++p) n += IsDigit(*p) ? 1 : 0;
    return n;
}

// The 7-digit decimal of a float between 0.001 and 1e6 in magnitude, worked out in integers.
// There the float spacing is finer than a unit of the 7th digit, so the shortest text that reads
// back, when it has at most 7 digits, is the value correctly rounded to 7 digits; and when it
// has more, the rule below takes that rounding anyway. Both are this one rounding of the exact
// binary value, half to even. False outside the range.
bool FloatDecimal7(float x, Decimal& d) {
    const float a = std::fabs(x);
    if (!(a >= 1e-3f && a < 1e6f)) return false;
    int exp2 = 0;
    const float m = std::frexp(a, &exp2);  // a = m * 2^exp2, m in [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 24));
    const int shift = 24 - exp2;  // 4 ... 33 in this range
    static constexpr std::array<std::uint64_t, 10> kPow10 = {
        1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    int e10 = a >= 1 ? (a >= 1e3f ? (a >= 1e5f ? 5 : (a >= 1e4f ? 4 : 3))
                                  : (a >= 1e2f ? 2 : (a >= 10 ? 1 : 0)))
                     : (a >= 1e-1f ? -1 : (a >= 1e-2f ? -2 : -3));
    std::uint64_t n = 0;
    for (int tries = 0; tries < 3; ++tries) {
        const auto p = static_cast<std::size_t>(6 - e10);   // 0 ... 9
        const std::uint64_t scaled = mantissa * kPow10[p];  // below 2^54
        n = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (n & 1u) != 0)) ++n;
        if (n >= 10000000 && e10 < 6) {
            ++e10;
        } else if (n < 1000000 && e10 > -3) {
            --e10;
        } else {
            break;
        }
    }
    if (n < 1000000 || n >= 10000000) return false;
    d = Decimal{};
    d.negative = x < 0;
    d.exp10 = e10;
    for (int i = 6; i >= 0; --i) {
        d.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    d.count = 7;
    while (d.count > 0 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
    return true;
}

// The shortest text of a finite value with at most max_digits significant digits that parses
// back to the same value, or the max_digits text when none does.
template <typename T>
Decimal ToDecimal(T x, int max_digits) {
    if (x == 0) return Decimal{};
    if constexpr (std::is_same_v<T, float>) {
        // Weights and results are formatted by the hundred thousand in lists.
        Decimal d;
        if (max_digits == 7 && FloatDecimal7(x, d)) return d;
    }
    std::array<char, 64> buf;
    char* const end = buf.data() + buf.size();
    // Without a precision to_chars gives the shortest text that reads back as x.
    auto written = std::to_chars(buf.data(), end, x, std::chars_format::scientific);
    const int shortest = SignificandLength(buf.data(), written.ptr);
    if (shortest > max_digits) {
        // No text that short reads back: the value rounded to max_digits digits.
        written = std::to_chars(buf.data(), end, x, std::chars_format::scientific, max_digits - 1);
    }
    return ParseScientific(buf.data(), written.ptr);
}

template <typename T>
T FromDecimal(const Decimal& d) {
    if (d.IsZero()) return T(0);
    std::array<char, 48> buf;
    char* p = buf.data();
    if (d.negative) *p++ = '-';
    *p++ = d.digits[0];
    if (d.count > 1) {
        *p++ = '.';
        p = std::copy(d.digits.begin() + 1, d.digits.begin() + d.count, p);
    }
    *p++ = 'e';
    p = std::to_chars(p, buf.data() + buf.size(), d.exp10).ptr;
    T value = 0;
    const auto read = std::from_chars(buf.data(), p, value);
    if (read.ec == std::errc::result_out_of_range) {
        // Only a rounding up of the largest values or a far-out decimal count gets here.
        if (d.exp10 > 0) {
            return d.negative ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
        }
        return T(0);
    }
    return value;
}

enum class Tie { kEven, kAway };

// Rounds the decimal to `decimals` places on its digits, with the given rule for an exact half.
void RoundDecimal(Decimal& d, int decimals, Tie tie) {
    if (d.IsZero()) return;
    decimals = std::clamp(decimals, -kDecimalsBound, kDecimalsBound);
    const int keep = d.exp10 + 1 + decimals;  // significant digits left of the cut
    if (keep >= d.count) return;
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    const char cut = d.digits[keep];
    // Trailing zeros are stripped, so any digit after the cut makes it more than a half.
    const bool above_half = cut > '5' || (cut == '5' && keep + 1 < d.count);
    const bool previous_odd = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
    const bool up = above_half || (cut == '5' && (tie == Tie::kAway || previous_odd));
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') --i;
        if (i < 0) {
            d.digits[0] = '1';
            d.count = 1;
            ++d.exp10;
        } else {
            ++d.digits[i];
            d.count = i + 1;
        }
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    if (d.count == 0) d = Decimal{};
}

// Exactly `decimals` decimals of an already rounded decimal; zero carries no sign.
std::string FixedText(const Decimal& d, int decimals) {
    const int top = std::max(d.exp10, 0);
    const bool minus = d.negative && !d.IsZero();
    const auto size =
        static_cast<size_t>((minus ? 1 : 0) + top + 1 + (decimals > 0 ? decimals + 1 : 0));
    // Filled in place: numbers are formatted by the hundred thousand in lists.
    std::string text(size, '0');
    char* p = text.data();
    if (minus) *p++ = '-';
    for (int power = top; power >= 0; --power, ++p) {
        if (!d.IsZero()) *p = d.DigitAt(power);
    }
    if (decimals > 0) {
        *p++ = '.';
        for (int power = -1; power >= -decimals; --power, ++p) {
            if (!d.IsZero()) *p = d.DigitAt(power);
        }
    }
    return text;
}

std::string NonFiniteText(double x) {
    if (std::isnan(x)) return "NaN";
    return x < 0 ? "-Inf" : "Inf";
}

std::string ShortestLayout(const Decimal& d, int plain_limit) {
    if (d.IsZero()) return "0";
    std::string text;
    text.reserve(32);
    if (d.negative) text += '-';
    if (d.exp10 >= kPlainLowest && d.exp10 < plain_limit) {
        if (d.exp10 < 0) {
            text += "0.";
            text.append(static_cast<size_t>(-d.exp10 - 1), '0');
            text.append(d.digits.data(), static_cast<size_t>(d.count));
            return text;
        }
        for (int power = d.exp10; power >= 0; --power) text += d.DigitAt(power);
        if (d.count > d.exp10 + 1) {
            text += '.';
            text.append(d.digits.data() + d.exp10 + 1, static_cast<size_t>(d.count - d.exp10 - 1));
        }
        return text;
    }
    text += d.digits[0];
    if (d.count > 1) {
        text += '.';
        text.append(d.digits.data() + 1, static_cast<size_t>(d.count - 1));
    }
    text += d.exp10 < 0 ? "E-" : "E+";
    const int exponent = std::abs(d.exp10);
    if (exponent < 10) text += '0';
    std::array<char, 8> buf;
    text.append(buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), exponent).ptr);
    return text;
}

// Below 0.01 in magnitude, as the shortest text reads: such values go to scientific form.
bool IsTiny(const Decimal& d) { return !d.IsZero() && d.exp10 < -2; }

}  // namespace

double Val(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) ++begin;
    const size_t end = ScanNumber(text, begin);
    if (end == begin) return 0.0;
    const bool negative = text[begin] == '-';
    if (text[begin] == '+' || text[begin] == '-') ++begin;
    const std::string_view number = text.substr(begin, end - begin);
    double value = 0.0;
    const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        if (OutOfRangeMagnitude(number) <= 0) return 0.0;
        value = std::numeric_limits<double>::infinity();
    } else if (read.ec != std::errc()) {
        return 0.0;
    }
    // Adding +0 turns a negative zero into a plain one.
    return (negative ? -value : value) + 0.0;
}

size_t LeadingNumberLength(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) ++begin;
    const size_t end = ScanNumber(text, begin);
    return end == begin ? 0 : end;
}

bool IsNumeric(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    if (begin == end) return false;
    const std::string_view trimmed = text.substr(begin, end - begin);
    return ScanNumber(trimmed, 0) == trimmed.size();
}

// A text is typed back into boxes: one rounded up past the largest finite value would read back
// as infinity (1.79769313486232E+308), so its last digit is cut instead.
template <typename T>
Decimal CutToFinite(Decimal d) {
    if (d.IsZero() || d.exp10 < std::numeric_limits<T>::max_exponent10) return d;
    const std::string text = ShortestLayout(d, 0);
    T back{};
    if (std::from_chars(text.data(), text.data() + text.size(), back).ec ==
        std::errc::result_out_of_range) {
        --d.digits[static_cast<std::size_t>(d.count - 1)];
        while (d.count > 0 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
    }
    return d;
}

std::string ShortestText(double x) {
    if (!std::isfinite(x)) return NonFiniteText(x);
    return ShortestLayout(CutToFinite<double>(ToDecimal(x, kDoubleDigits)), kDoublePlainLimit);
}

std::string ShortestText(float x) {
    if (!std::isfinite(x)) return NonFiniteText(x);
    return ShortestLayout(CutToFinite<float>(ToDecimal(x, kFloatDigits)), kFloatPlainLimit);
}

double RoundHalfEven(double x, int decimals) {
    if (!std::isfinite(x)) return x;
    Decimal d = ToDecimal(x, kDoubleDigits);
    RoundDecimal(d, decimals, Tie::kEven);
    return FromDecimal<double>(d);
}

float RoundHalfEven(float x, int decimals) {
    if (!std::isfinite(x)) return x;
    Decimal d = ToDecimal(x, kFloatDigits);
    RoundDecimal(d, decimals, Tie::kEven);
    return FromDecimal<float>(d);
}

double RoundHalfAway(double x, int decimals) {
    if (!std::isfinite(x)) return x;
    Decimal d = ToDecimal(x, kDoubleDigits);
    RoundDecimal(d, decimals, Tie::kAway);
    return FromDecimal<double>(d);
}

std::string FormatPattern(double x, std::string_view pattern) {
    if (!std::isfinite(x)) return NonFiniteText(x);
    int decimals = 0;
    const size_t point = pattern.find('.');
    if (point != std::string_view::npos) {
        const std::string_view tail = pattern.substr(point + 1);
        decimals = static_cast<int>(std::count(tail.begin(), tail.end(), '0'));
    }
    decimals = std::min(decimals, kMaxDisplayDecimals);
    Decimal d = ToDecimal(x, kDoubleDigits);
    RoundDecimal(d, decimals, Tie::kAway);
    return FixedText(d, decimals);
}

std::string ToSciText(double x, int digits) {
    if (!std::isfinite(x)) return NonFiniteText(x);
    const double sign = x < 0 ? -1.0 : 1.0;
    double m = std::fabs(x);
    int e = 0;
    if (m == 0) return "0";
    // The scaling is done by repeated steps on the binary value on purpose: the 15-digit text
    // taken by the rounding below absorbs the error they accumulate.
    const char* marker = nullptr;
    if (m >= 10) {
        while (m >= 10) {
            m /= 10;
            ++e;
        }
        marker = "E+";
    } else if (m < 1) {
        while (m < 1) {
            m *= 10;
            ++e;
        }
        marker = "E-";
    } else {
        return x > 0 ? " " + ShortestText(x) : ShortestText(x);
    }
    m = RoundHalfEven(m, digits);
    std::string text = ShortestText(sign * m);
    text += marker;
    std::array<char, 8> buf;
    text.append(buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), e).ptr);
    return text;
}

std::string FormatNum(double x, int digits) {
    if (!std::isfinite(x)) return NonFiniteText(x);
    Decimal d = ToDecimal(x, kDoubleDigits);
    if (IsTiny(d)) return ToSciText(x, 2);
    digits = std::clamp(digits, 0, kMaxDisplayDecimals);
    RoundDecimal(d, digits, Tie::kEven);
    return FixedText(d, digits);
}

std::string FormatNum(float x, int digits) {
    if (!std::isfinite(x)) return NonFiniteText(x);
    Decimal d = ToDecimal(x, kFloatDigits);
    // The scientific form works on the double that the float's own text denotes, so that
    // 0.001125f is taken as 0.001125 and not as the binary value just below it.
    if (IsTiny(d)) return ToSciText(FromDecimal<double>(d), 2);
    digits = std::clamp(digits, 0, kMaxDisplayDecimals);
    RoundDecimal(d, digits, Tie::kEven);
    return FixedText(d, digits);
}

std::string FormatNum(std::string_view text, int digits) {
    if (!IsNumeric(text)) return std::string(text);
    return FormatNum(Val(text), digits);
}

int DecimalPlaces(float x) {
    if (!std::isfinite(x)) return 0;
    const Decimal d = ToDecimal(x, kFloatDigits);
    if (d.IsZero()) return 0;
    return std::max(0, d.count - 1 - d.exp10);
}

bool IsNumberKey(int key) { return (key >= '0' && key <= '9') || key == '.' || key == 8; }

std::string_view Trim(std::string_view s, std::string_view blanks) {
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace tavrix
