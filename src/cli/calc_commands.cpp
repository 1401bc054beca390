// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "cli/calc_commands.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "cli/stdio_lines.h"
#include "engine/chem/balance.h"
#include "engine/chem/linear_system.h"
#include "engine/chem/stoichiometry.h"
#include "engine/number/number_text.h"

namespace tavrix::cli {
namespace {

// Exit statuses: 0 when every input was answered, 1 when at least one input was rejected, and 2
// for unusable arguments, which stop the command before any input is read.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The reason given when a formulate item has a ratio or content that is not a number.
constexpr const char* kInputError = "数据输入错误!请检查";

// Prints the reason to standard error and returns kUsage, so argument parsing can stop with return
// Usage(...).
int Usage(const std::string& text) {
    std::fprintf(stderr, "tavrix-cli: %s (tavrix-cli --help)\n", text.c_str());
    return kUsage;
}

// Splits on spaces, tabs and carriage returns; runs of blanks give no empty words, e.g. " A  B\t"
// becomes {"A","B"}.
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
        std::size_t end = i;
        while (end < s.size() && s[end] != ' ' && s[end] != '\t' && s[end] != '\r') ++end;
        if (end > i) out.emplace_back(s.substr(i, end - i));
        i = end;
    }
    return out;
}

using Out = Writer;
// An error object without a "status" field, as the solve answers use it; stoich writes its own
// form with "status":"error".
void ErrorAnswer(Out& out, bool json, const std::string& input, const std::string& reason) {
    if (json) {
        out << "{\"input\":";
        out.String(input);
        out << ",\"error\":";
        out.String(reason);
        out << '}';
    } else {
        out << "error: " << reason;
    }
}

// ---- stoich --------------------------------------------------------------------------------

struct StoichOptions {
    // When unset, RunStoich seeds the balancing from the steady clock instead.
    std::optional<std::uint64_t> seed;
    // Kept in command-line order, so a later --content for the same species overwrites an earlier
    // one.
    std::vector<std::pair<std::string, std::string>> contents;  // formula, per cent text
};

// Index of the species written so (or normalised so), or of the 1-based number; -1 when none.
int FindSpecies(const std::vector<chem::ReactionSpecies>& species, const std::string& name,
                const chem::FormulaContext& context) {
    // The name is compared both as typed and as normalised with the same context, so it can match
    // the balanced equation's spelling either way.
    std::string normalised = name;
    chem::NormalizeFormula(normalised, context);
    for (std::size_t i = 0; i < species.size(); ++i) {
        if (species[i].formula == name || species[i].formula == normalised) {
            return static_cast<int>(i);
        }
    }
    // Falls back to a 1-based position in the balanced order: "2" is the second species, while
    // "0", "2.5" or a number past the end give -1.
    if (IsNumeric(name)) {
        const double v = Val(name);
        if (v >= 1 && v <= static_cast<double>(species.size()) && v == std::floor(v)) {
            return static_cast<int>(v) - 1;
        }
    }
    return -1;
}

// One stoichiometry input; false when it was rejected.
bool Stoich(const std::string& input, const std::string& equationText, const std::string& known,
            const std::string& weightText, const StoichOptions& options,
            const chem::FormulaContext& context, bool json, std::uint64_t seed, Out& out) {
    // Writes the error answer in place of the result and returns false, so each check can end with
    // return fail(...).
    const auto fail = [&](const std::string& reason) {
        if (json) {
            out << "{\"input\":";
            out.String(input);
            out << ",\"status\":\"error\",\"error\":";
            out.String(reason);
            out << '}';
        } else {
            out << "error: " << reason;
        }
        return false;
    };
    if (equationText.empty()) return fail("方程不能为空!");
    std::string equation = equationText;
    const chem::BalanceResult balanced = chem::BalanceEquation(equation, context, seed);
    if (balanced.code == chem::BalanceCode::NotBalanced) {
        // The reason always ends with "方程不能配平!", appended unless the message is already exactly
        // that text.
        std::string reason = Reason(balanced.message);
        if (reason != "方程不能配平!") reason += " 方程不能配平!";
        return fail(reason);
    }
    // Species come from the balanced text, so their coefficients are the balancing's.
    std::vector<chem::ReactionSpecies> species =
        chem::SplitBalancedSpecies(balanced.balancedEquationText);
    // Fills in the molar masses; any message rejects the whole input.
    if (const Message m = chem::WeighSpecies(species, context); !m.Empty()) return fail(Reason(m));
    // A percent that is not a number is stored as NAN.
    for (const auto& [formula, percent] : options.contents) {
        const int i = FindSpecies(species, formula, context);
        if (i < 0) return fail(formula + "不在方程中!");
        species[static_cast<std::size_t>(i)].content =
            IsNumeric(percent) ? static_cast<float>(Val(percent)) : NAN;
    }
    // The known material may be a formula or a 1-based position, as FindSpecies allows.
    const int k = FindSpecies(species, known, context);
    if (k < 0) return fail(known + "不在方程中!");
    // A weight that is not a number is passed on as 0, not rejected here.
    const double weight = IsNumeric(weightText) ? Val(weightText) : 0;
    if (const Message m = chem::ReactionWeights(species, k, weight); !m.Empty()) {
        return fail(Reason(m));
    }
    // Several solutions still count as success; only the status shows that one particular
    // balancing was used.
    const bool several = balanced.code == chem::BalanceCode::Several;
    if (json) {
        out << "{\"input\":";
        out.String(input);
        out << ",\"status\":" << (several ? "\"several\"" : "\"unique\"") << ",\"equation\":";
        out.String(balanced.balancedEquationText);
        out << ",\"known\":";
        out.String(species[static_cast<std::size_t>(k)].formula);
        out << ",\"species\":[";
        for (std::size_t i = 0; i < species.size(); ++i) {
            const chem::ReactionSpecies& s = species[i];
            out << (i ? ",{\"formula\":" : "{\"formula\":");
            out.String(s.formula);
            out << ",\"coefficient\":";
            out.Number(s.coefficient);
            out << ",\"molar_mass\":";
            out.Number(s.molarMass);
            out << ",\"content\":";
            out.Number(s.content);
            out << ",\"weight\":";
            out.Number(s.weight);
            out << '}';
        }
        out << "]}";
        return true;
    }
    // Text form: the balanced equation, then one line per species with molar mass at 4 decimals,
    // content as shortest text and weight at 2 decimals.
    out << balanced.balancedEquationText;
    for (const chem::ReactionSpecies& s : species) {
        out << '\n' << s.formula << '\t';
        out.Number(s.coefficient);
        out << '\t' << FormatNum(s.molarMass, 4) << '\t' << ShortestText(s.content) << '\t'
            << FormatNum(s.weight, 2);
    }
    return true;
}

// Options may come anywhere among the arguments; the rest must be exactly three positional words,
// or none to read one input per line of standard input.
int RunStoich(const std::vector<std::string>& args, bool json,
              const chem::FormulaContext& context) {
    StoichOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Accepts both --name=value and --name value; the second form consumes the next argument
        // by advancing i, and a flag given last yields nullopt.
        const auto value = [&](const char* name) -> std::optional<std::string> {
            const std::string prefix = std::string(name) + "=";
            if (a.rfind(prefix, 0) == 0) return a.substr(prefix.size());
            if (a != name || i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--seed" || a.rfind("--seed=", 0) == 0) {
            const std::optional<std::string> v = value("--seed");
            std::uint64_t seed = 0;
            // The whole text must be digits: "12x" stops the parse at "x" and "-1" at the sign, so
            // both are usage errors.
            if (!v || v->empty() ||
                std::from_chars(v->data(), v->data() + v->size(), seed).ptr !=
                    v->data() + v->size()) {
                return Usage("--seed 需要一个非负整数");
            }
            options.seed = seed;
        } else if (a == "--content" || a.rfind("--content=", 0) == 0) {
            const std::optional<std::string> v = value("--content");
            // Splits at the last "=", so "NaCl=99.5" gives formula "NaCl" and percent "99.5"; an
            // empty formula (eq 0) is refused, an empty percent later becomes NAN.
            const std::size_t eq = v ? v->rfind('=') : std::string::npos;
            if (!v || eq == std::string::npos || eq == 0) {
                return Usage("--content 需要 化学式=百分含量");
            }
            options.contents.emplace_back(v->substr(0, eq), v->substr(eq + 1));
        } else {
            positional.push_back(a);
        }
    }
    if (!positional.empty() && positional.size() != 3) {
        return Usage("stoich 需要 方程 已知物料 重量");
    }
    // One seed is shared by every input of this run; without --seed, repeated runs may pick
    // different balancings for reactions of several solutions.
    const std::uint64_t seed = options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Out out;
    bool failed = false;
    if (!positional.empty()) {
        // The echoed input joins the three arguments with single spaces.
        const std::string input = positional[0] + " " + positional[1] + " " + positional[2];
        failed = !Stoich(input, positional[0], positional[1], positional[2], options, context, json,
                         seed, out);
        out.EndLine(true);
        return failed ? kFailed : kOk;
    }
    LineReader reader;
    std::string line;
    while (reader.Next(line)) {
        const std::string input(Trim(line, kLineBlanks));
        std::vector<std::string> words = Words(input);
        // A short or blank line still gets its error line, keeping output line N as the answer to
        // input line N.
        if (words.size() < 3) {
            if (json) {
                out << "{\"input\":";
                out.String(input);
                out << ",\"status\":\"error\",\"error\":";
                out.String(input.empty() ? "方程不能为空!" : "需要 方程 已知物料 重量!");
                out << '}';
            } else {
                out << "error: " << (input.empty() ? "方程不能为空!" : "需要 方程 已知物料 重量!");
            }
            failed = true;
        } else {
            // The last two words are the known material and the weight, and all before them,
            // rejoined with single spaces, is the equation: "2H2 + O2 = 2H2O H2O 36" gives
            // equation "2H2 + O2 = 2H2O", known "H2O", weight "36".
            std::string equation = words[0];
            for (std::size_t w = 1; w + 2 < words.size(); ++w) equation += " " + words[w];
            // A rejected line marks the run as failed but the following lines are still answered.
            failed |= !Stoich(input, equation, words[words.size() - 2], words.back(), options,
                              context, json, seed, out);
        }
        // Tells the writer whether another line is already waiting to be read.
        out.EndLine(reader.Ready());
    }
    return failed ? kFailed : kOk;
}

// ---- formulate -----------------------------------------------------------------------------

bool Formulate(const std::string& input, const std::vector<std::string>& items, float total,
               const std::string& totalText, bool json, Out& out) {
    // Each item is "ratio[:content]" with content 100 when omitted, so "3:98" is ratio 3 at 98 and
    // "2" is ratio 2 at 100; quantity starts at 0 for FormulationQuantities to fill.
    std::vector<chem::FormulationItem> list;
    Message message;
    for (const std::string& item : items) {
        const std::size_t colon = item.find(':');
        const std::string ratio = item.substr(0, colon);
        const std::string content = colon == std::string::npos ? "100" : item.substr(colon + 1);
        // The first item that is not numeric stops the loop with kInputError, and nothing is
        // computed.
        if (!IsNumeric(ratio) || !IsNumeric(content)) {
            message = Message{kInputError, "警告", MessageIcon::Warning};
            break;
        }
        list.push_back(chem::FormulationItem{static_cast<float>(Val(content)),
                                             static_cast<float>(Val(ratio)), 0});
    }
    if (message.Empty() && list.empty())
        message = Message{"配方为空!", "警告", MessageIcon::Warning};
    if (message.Empty()) message = chem::FormulationQuantities(list, total);
    if (!message.Empty()) {
        if (json) {
            out << "{\"input\":";
            out.String(input);
            // The total is echoed from its precomputed text rather than formatted again.
            out << ",\"total\":" << totalText << ",\"error\":";
            out.String(Reason(message));
            out << '}';
        } else {
            out << "error: " << Reason(message);
        }
        return false;
    }
    if (json) {
        out << "{\"input\":";
        out.String(input);
        out << ",\"total\":";
        out.Number(total);
        out << ",\"items\":[";
        for (std::size_t i = 0; i < list.size(); ++i) {
            out << (i ? ",{\"ratio\":" : "{\"ratio\":");
            out.Number(list[i].ratio);
            out << ",\"content\":";
            out.Number(list[i].content);
            out << ",\"quantity\":";
            out.Number(list[i].quantity);
            out << '}';
        }
        out << "]}";
    } else {
        // Text form: the quantities at 2 decimals, tab-separated, in item order.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) out << '\t';
            out << FormatNum(list[i].quantity, 2);
        }
    }
    return true;
}

// Every argument other than --total is an item, so an unknown "--x" becomes an item and is
// rejected as not numeric.
int RunFormulate(const std::vector<std::string>& args, bool json) {
    std::optional<std::string> totalText;
    std::vector<std::string> items;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--total" && i + 1 < args.size()) {
            totalText = args[++i];
        } else if (a.rfind("--total=", 0) == 0) {
            // 8 is the length of "--total=".
            totalText = a.substr(8);
        } else if (a == "--total") {
            return Usage("--total 需要总重");
        } else {
            items.push_back(a);
        }
    }
    if (!totalText) return Usage("formulate 需要 --total 总重");
    if (!IsNumeric(*totalText)) return Usage("--total 需要一个数");
    const auto total = static_cast<float>(Val(*totalText));
    // The JSON text of the total is taken from the float actually used, once for all inputs.
    const std::string totalJson = ShortestText(total);
    Out out;
    if (!items.empty()) {
        std::string input;
        for (const std::string& item : items) input += (input.empty() ? "" : " ") + item;
        const bool ok = Formulate(input, items, total, totalJson, json, out);
        out.EndLine(true);
        return ok ? kOk : kFailed;
    }
    LineReader reader;
    std::string line;
    bool failed = false;
    while (reader.Next(line)) {
        const std::string input(Trim(line, kLineBlanks));
        // Each line is split into items by Words; a blank line gives no items and so the "配方为空!"
        // error.
        failed |= !Formulate(input, Words(input), total, totalJson, json, out);
        out.EndLine(reader.Ready());
    }
    return failed ? kFailed : kOk;
}

// ---- solve ---------------------------------------------------------------------------------

struct SolveBuffers {
    // Reused for every system of the run and refilled by ParseLinearSystem on each call.
    std::vector<float> a, b;
};

// The digits only shape the text: the JSON "x" array keeps the unrounded numbers and "text" the
// formatted ones.
bool Solve(const std::string& input, int digits, bool json, SolveBuffers& buffers, Out& out) {
    int n = 0;
    Message message;
    if (!chem::ParseLinearSystem(input, n, buffers.a, buffers.b, message)) {
        ErrorAnswer(out, json, input, Reason(message));
        return false;
    }
    const chem::LinearSolution s = chem::SolveLinearSystem(n, buffers.a, buffers.b);
    if (!s.ok) {
        ErrorAnswer(out, json, input, Reason(s.message));
        return false;
    }
    if (json) {
        out << "{\"input\":";
        out.String(input);
        out << ",\"n\":";
        out.Number(n);
        out << ",\"x\":[";
        for (std::size_t i = 0; i < s.x.size(); ++i) {
            if (i) out << ',';
            out.Number(s.x[i]);
        }
        out << "],\"text\":[";
        for (std::size_t i = 0; i < s.x.size(); ++i) {
            if (i) out << ',';
            out.String(FormatNum(s.x[i], digits));
        }
        out << "]}";
    } else {
        for (std::size_t i = 0; i < s.x.size(); ++i) {
            if (i) out << '\t';
            out << FormatNum(s.x[i], digits);
        }
    }
    return true;
}

// Every argument other than --digits is one whole system; the decimals default to 2.
int RunSolve(const std::vector<std::string>& args, bool json) {
    int digits = 2;
    std::vector<std::string> systems;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::optional<std::string> value;
        if (a == "--digits") {
            if (i + 1 >= args.size()) return Usage("--digits 需要小数位数");
            value = args[++i];
        } else if (a.rfind("--digits=", 0) == 0) {
            value = a.substr(9);
        } else {
            systems.push_back(a);
            continue;
        }
        int d = -1;
        const auto r = std::from_chars(value->data(), value->data() + value->size(), d);
        // Rejects a parse error, trailing characters such as "3a", and any count outside 0 to 15.
        if (r.ec != std::errc{} || r.ptr != value->data() + value->size() || d < 0 || d > 15) {
            return Usage("--digits 只能是 0 到 15");
        }
        digits = d;
    }
    Out out;
    SolveBuffers buffers;
    bool failed = false;
    if (!systems.empty()) {
        for (const std::string& system : systems) {
            // Each argument system is answered by its own line.
            failed |= !Solve(std::string(Trim(system, kLineBlanks)), digits, json, buffers, out);
            out.EndLine(true);
        }
        return failed ? kFailed : kOk;
    }
    // A row per line; a blank line (or the end) ends a system.
    LineReader reader;
    std::string line;
    std::string system;
    // Solves the rows gathered so far; with none gathered it writes nothing, so consecutive blank
    // lines add no output lines.
    const auto finish = [&](bool ready) {
        if (system.empty()) return;
        failed |= !Solve(system, digits, json, buffers, out);
        system.clear();
        out.EndLine(ready);
    };
    while (reader.Next(line)) {
        const std::string row(Trim(line, kLineBlanks));
        if (row.empty()) {
            finish(reader.Ready());
            continue;
        }
        // Rows are joined with "; ", the argument form: lines "1 1 3" and "1 -1 1" become "1 1 3;
        // 1 -1 1".
        if (!system.empty()) system += "; ";
        system += row;
    }
    // Answers a last system that was not followed by a blank line.
    finish(true);
    return failed ? kFailed : kOk;
}

}  // namespace

bool IsCalcCommand(const std::string& command) {
    return command == "stoich" || command == "formulate" || command == "solve";
}

// Only stoich weighs formulas; formulate and solve run without opening the database.
bool CalcCommandNeedsDatabase(const std::string& command) { return command == "stoich"; }

// Any command that is not stoich or formulate runs as solve, so the caller must check
// IsCalcCommand first.
int RunCalcCommand(const std::string& command, const std::vector<std::string>& args, bool json,
                   const chem::FormulaContext& context) {
    if (command == "stoich") return RunStoich(args, json, context);
    if (command == "formulate") return RunFormulate(args, json);
    return RunSolve(args, json);
}

}  // namespace tavrix::cli
