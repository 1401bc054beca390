// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/expression.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>

#include "engine/number/number_text.h"

namespace tavrix::chem {
namespace {

// One message is shown for every failure; the parser's detail text says which rule failed.
constexpr const char* kExpressionError = "输入的代数式有错误，请检查后重新输入";

// Deep enough for any expression a person types, shallow enough that the recursion of the parser
// can never exhaust the stack on a pasted text of thousands of "(" or "-".
constexpr int kMaxDepth = 200;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares ASCII letters without case; the lengths must match, so "mod" never matches "modx".
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// One left-to-right pass inserting "*" between every pair the predicate names. Inserting the
// sign never creates a new pair of the same rule, so one pass gives what repeating "find the
// first pair, insert, search again" gives.
template <typename Pair>
std::string InsertBetween(std::string_view text, Pair pair) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // The pair is tested on the input characters, not on `out`, so a '*' just added is never
        // compared with the next character.
        if (i + 1 < text.size() && pair(text[i], text[i + 1])) out += '*';
    }
    return out;
}

enum class Function { Abs, Atn, Cos, Exp, Fix, Int, Log, Rnd, Round, Sgn, Sin, Sqr, Tan };

struct FunctionName {
    std::string_view name;
    Function function;
};

// A name is matched only against the whole word at the position, so "sin2" is looked up as "sin2"
// and is unknown.
constexpr std::array<FunctionName, 13> kFunctions{{
    {"abs", Function::Abs},
    {"atn", Function::Atn},
    {"cos", Function::Cos},
    {"exp", Function::Exp},
    {"fix", Function::Fix},
    {"int", Function::Int},
    {"log", Function::Log},
    {"rnd", Function::Rnd},
    {"round", Function::Round},
    {"sgn", Function::Sgn},
    {"sin", Function::Sin},
    {"sqr", Function::Sqr},
    {"tan", Function::Tan},
}};

// A recursive-descent parser, loosest level first: + and -, then Mod, then \, then * and /, then
// unary signs, then ^, then numbers, parentheses and calls. Each level parses its tighter level
// and loops over its own operators, so all binary operators are left-associative.
class Parser {
  public:
    Parser(std::string_view text, UniformSource& random) : text_(text), random_(random) {}

    // After the expression, only blanks may remain; "1.2.3" stops at the second point and fails
    // here.
    std::optional<double> Parse() {
        const auto value = Sum();
        if (!value) return std::nullopt;
        SkipBlanks();
        if (pos_ < text_.size()) return Fail("多余的字符");
        return value;
    }

    const std::string& Detail() const { return detail_; }

  private:
    std::optional<double> Fail(std::string what) {
        // Only the first failure is kept, so a detail from deep inside is not replaced as the
        // calls unwind.
        if (detail_.empty()) detail_ = std::move(what);
        return std::nullopt;
    }

    // Every operation result passes here: a value beyond double range is Basic's overflow.
    std::optional<double> Finite(double x) {
        if (!std::isfinite(x)) return Fail("溢出");
        return x;
    }

    void SkipBlanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    bool Take(char c) {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // The word at the current position (letters, digits, "_" after a first letter), not taken.
    std::string_view PeekWord() {
        SkipBlanks();
        std::size_t end = pos_;
        if (end < text_.size() && IsAsciiLetter(text_[end])) {
            ++end;
            while (end < text_.size() &&
                   (IsAsciiLetter(text_[end]) || IsDigit(text_[end]) || text_[end] == '_')) {
                ++end;
            }
        }
        return text_.substr(pos_, end - pos_);
    }

    // Guards each level of recursion; the destructor gives the level back.
    class Depth {
      public:
        // Unary and Primary each take a level, so every pair of parentheses costs two levels:
        // about 99 nested "(" still parse, and about 200 chained "-" do.
        explicit Depth(Parser& p) : p_(p) { ++p_.depth_; }
        ~Depth() { --p_.depth_; }
        bool TooDeep() const { return p_.depth_ > kMaxDepth; }

      private:
        Parser& p_;
    };

    // Integer division and Mod first round both operands to whole numbers (halves to even, as
    // Basic does) and work in 32 bits; a value beyond that range is an overflow.
    std::optional<std::int64_t> ToLong(double x) {
        const double r = std::nearbyint(x);
        // The comparison is written negated so that NaN fails as well. For example, 7.5 Mod 2
        // works as 8 Mod 2 = 0.
        if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
            Fail("溢出");
            return std::nullopt;
        }
        return static_cast<std::int64_t>(r);
    }

    std::optional<double> Sum() {
        auto left = Modulo();
        while (left) {
            if (Take('+')) {
                const auto right = Modulo();
                if (!right) return std::nullopt;
                left = Finite(*left + *right);
            } else if (Take('-')) {
                const auto right = Modulo();
                if (!right) return std::nullopt;
                left = Finite(*left - *right);
            } else {
                break;
            }
        }
        return left;
    }

    std::optional<double> Modulo() {
        auto left = IntegerQuotient();
        while (left && EqualsNoCase(PeekWord(), "mod")) {
            // PeekWord already skipped the blanks and returned exactly three letters, so adding 3
            // lands just past "mod".
            pos_ += 3;
            const auto right = IntegerQuotient();
            if (!right) return std::nullopt;
            const auto a = ToLong(*left);
            const auto b = ToLong(*right);
            if (!a || !b) return std::nullopt;
            if (*b == 0) return Fail("除数为零");
            // C++ % truncates toward zero and takes the dividend's sign: -7 Mod 2 is -1.
            left = static_cast<double>(*a % *b);
        }
        return left;
    }

    std::optional<double> IntegerQuotient() {
        auto left = Product();
        while (left && Take('\\')) {
            const auto right = Product();
            if (!right) return std::nullopt;
            const auto a = ToLong(*left);
            const auto b = ToLong(*right);
            if (!a || !b) return std::nullopt;
            if (*b == 0) return Fail("除数为零");
            const auto q = ToLong(static_cast<double>(*a / *b));  // -2147483648 \ -1 overflows
            if (!q) return std::nullopt;
            left = static_cast<double>(*q);
        }
        return left;
    }

    std::optional<double> Product() {
        auto left = Unary();
        while (left) {
            if (Take('*')) {
                const auto right = Unary();
                if (!right) return std::nullopt;
                left = Finite(*left * *right);
            } else if (Take('/')) {
                const auto right = Unary();
                if (!right) return std::nullopt;
                // Division by zero is caught before dividing; any other result that leaves double
                // range fails in Finite.
                if (*right == 0) return Fail("除数为零");
                left = Finite(*left / *right);
            } else {
                break;
            }
        }
        return left;
    }

    // Unary minus binds looser than "^": -2^2 is -(2^2).
    std::optional<double> Unary() {
        const Depth depth(*this);
        if (depth.TooDeep()) return Fail("嵌套太深");
        if (Take('-')) {
            const auto v = Unary();
            if (!v) return std::nullopt;
            return -*v;
        }
        if (Take('+')) return Unary();
        return Power();
    }

    std::optional<double> Power() {
        auto left = Primary();
        // The loop makes ^ left-associative: 2^3^2 is (2^3)^2 = 64. The exponent is a Primary, so
        // its signs are counted here instead of through Unary, and a negative sign applies to the
        // Primary alone.
        while (left && Take('^')) {
            // The exponent may carry its own signs (2^-1), as Basic allows.
            bool negative = false;
            int signs = 0;
            for (;;) {
                if (Take('-')) {
                    negative = !negative;
                } else if (!Take('+')) {
                    break;
                }
                if (++signs > kMaxDepth) return Fail("嵌套太深");
            }
            auto right = Primary();
            if (!right) return std::nullopt;
            if (negative) right = -*right;
            left = Pow(*left, *right);
        }
        return left;
    }

    std::optional<double> Pow(double base, double exponent) {
        // 0 to a negative power counts as a division by zero. A negative base needs a whole
        // exponent: (-8)^(1/3) fails, while (-8)^3 is -512.
        if (base == 0 && exponent < 0) return Fail("除数为零");
        if (base < 0 && exponent != std::trunc(exponent)) return Fail("无效的参数");
        return Finite(std::pow(base, exponent));
    }

    std::optional<double> Primary() {
        const Depth depth(*this);
        if (depth.TooDeep()) return Fail("嵌套太深");
        SkipBlanks();
        if (pos_ >= text_.size()) return Fail("表达式不完整");
        const char c = text_[pos_];
        if (c == '(') {
            ++pos_;
            const auto v = Sum();
            if (!v) return std::nullopt;
            if (!Take(')')) return Fail("括号不配对");
            return v;
        }
        // A number must start with a digit or a point, and a name with a letter; anything else,
        // such as ")" or "*", is a syntax error.
        if (IsDigit(c) || c == '.') return Number();
        if (IsAsciiLetter(c)) return Call();
        return Fail("语法错误");
    }

    // Digits with at most one decimal point: "5", "5.", ".5". A lone "." is no number.
    std::optional<double> Number() {
        const std::size_t start = pos_;
        bool point = false;
        bool digit = false;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (IsDigit(c)) {
                digit = true;
            } else if (c == '.' && !point) {
                point = true;
            } else {
                break;
            }
            ++pos_;
        }
        // No exponent form is read: the digits end at the first letter.
        if (!digit) return Fail("语法错误");
        return Finite(Val(text_.substr(start, pos_ - start)));
    }

    std::optional<double> Call() {
        const std::string_view word = PeekWord();
        const auto found =
            std::find_if(kFunctions.begin(), kFunctions.end(),
                         [&](const FunctionName& f) { return EqualsNoCase(word, f.name); });
        // The detail names the unknown word itself, e.g. "未知的名称 sqrt2".
        if (found == kFunctions.end()) return Fail("未知的名称 " + std::string(word));
        pos_ += word.size();
        const Function function = found->function;

        if (function == Function::Rnd) {
            // Rnd may stand alone or take an argument, which only chooses the next draw here.
            if (Take('(')) {
                SkipBlanks();
                if (!(pos_ < text_.size() && text_[pos_] == ')')) {
                    if (!Sum()) return std::nullopt;
                }
                if (!Take(')')) return Fail("括号不配对");
            }
            return random_.Next();
        }

        // Every other function needs parentheses: "sin 1" fails here.
        if (!Take('(')) return Fail("函数缺少参数");
        const auto x = Sum();
        if (!x) return std::nullopt;
        std::optional<double> places;
        // Only Round accepts a second argument; "sin(1,2)" stops at the "," and fails as
        // unbalanced parentheses.
        if (function == Function::Round && Take(',')) {
            places = Sum();
            if (!places) return std::nullopt;
        }
        if (!Take(')')) return Fail("括号不配对");
        return Apply(function, *x, places);
    }

    std::optional<double> Apply(Function function, double x, std::optional<double> places) {
        // Only Exp and Tan can leave double range from a finite argument, so only they pass
        // through Finite. Fix truncates and Int floors: Fix(-2.5) is -2 and Int(-2.5) is -3.
        switch (function) {
            case Function::Abs:
                return std::fabs(x);
            case Function::Atn:
                return std::atan(x);
            case Function::Cos:
                return std::cos(x);
            case Function::Exp:
                return Finite(std::exp(x));
            case Function::Fix:
                return std::trunc(x);
            case Function::Int:
                return std::floor(x);
            case Function::Log:
                if (x <= 0) return Fail("无效的参数");
                return std::log(x);
            case Function::Round: {
                // The number of places is first rounded to a whole number, so Round(x, 1.6) rounds
                // to 2 places.
                const double n = places ? std::nearbyint(*places) : 0;
                if (n < 0) return Fail("无效的参数");
                // Beyond 15 decimals a double has nothing left to round.
                if (n > 15) return x;
                return RoundHalfEven(x, static_cast<int>(n));
            }
            case Function::Sgn:
                return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
            case Function::Sin:
                return std::sin(x);
            case Function::Sqr:
                if (x < 0) return Fail("无效的参数");
                return std::sqrt(x);
            case Function::Tan:
                return Finite(std::tan(x));
            // Rnd is answered in Call and never reaches Apply.
            case Function::Rnd:
                break;
        }
        return Fail("语法错误");
    }

    // A view on the caller's string, which must outlive the parser; EvaluateExpression rewrites
    // the string before constructing the parser, so the view sees the final text.
    std::string_view text_;
    UniformSource& random_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::string detail_;
};

UniformSource& DefaultRandom() {
    // Seeded once per thread from std::random_device and used only when the caller passes no
    // source.
    thread_local UniformSource source(std::random_device{}());
    return source;
}

}  // namespace

// Three passes in this order: digit–letter ("2x" → "2*x"), digit–"(" and ")"–digit ("2(1+1)3" →
// "2*(1+1)*3"), then ")"–letter. A letter before "(" gets no sign, so "sin(" stays a call.
std::string InsertImplicitMultiplication(std::string_view text) {
    std::string s =
        InsertBetween(text, [](char a, char b) { return IsDigit(a) && IsAsciiLetter(b); });
    s = InsertBetween(
        s, [](char a, char b) { return (IsDigit(a) && b == '(') || (a == ')' && IsDigit(b)); });
    return InsertBetween(s, [](char a, char b) { return a == ')' && IsAsciiLetter(b); });
}

ExpressionResult EvaluateExpression(std::string& expression, UniformSource* random) {
    // The rewritten text stays in the caller's string, success or not.
    expression = InsertImplicitMultiplication(expression);
    Parser parser(expression, random ? *random : DefaultRandom());
    ExpressionResult result;
    const auto value = parser.Parse();
    if (value) {
        result.value = *value == 0 ? 0.0 : *value;  // never hand out -0
        return result;
    }
    result.message = Message{kExpressionError, "Tavrix", MessageIcon::None};
    // The fallback detail is used only when the parser recorded none.
    result.detail = parser.Detail().empty() ? "语法错误" : parser.Detail();
    return result;
}

std::string CalculatorResultText(double value, int digits, bool scientific) {
    // Clamped to 0..15. In scientific form `digits` counts significant digits: 3 gives 2 decimals,
    // e.g. 3.14159 → 3.14. Otherwise it is the number of decimal places before the shortest text
    // is written.
    digits = std::clamp(digits, 0, 15);
    if (scientific) {
        const int decimals = std::max(digits - 1, 0);
        // ToSciText writes a value in [1, 10) as it is; the calculator still owes the user the
        // number of significant digits asked for.
        const double magnitude = std::fabs(value);
        if (magnitude >= 1 && magnitude < 10) value = RoundHalfEven(value, decimals);
        return ToSciText(value, decimals);
    }
    return ShortestText(RoundHalfEven(value, digits));
}

}  // namespace tavrix::chem
