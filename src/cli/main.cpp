// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// tavrix-cli: the chemistry engine from a shell. Formula weights, element composition,
// equation balancing and expressions, read with the element table, the replacement list and
// the settings of the program's own database, so that a formula weighs the same here as in
// the windows.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "data/chem_data.h"
#include "data/database.h"
#include "engine/chem/balance.h"
#include "engine/chem/expression.h"
#include "engine/chem/formula.h"
#include "engine/number/number_text.h"

namespace {

using tavrix::Message;

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* const kHelp =
    "用法: tavrix-cli [--data-dir 目录] [--case-correction on|off] [--json] 命令 [参数...]\n"
    "\n"
    "命令:\n"
    "  mass [化学式...]         每个化学式的式量 (没有参数时逐行读标准输入)\n"
    "  composition 化学式       各元素的符号、原子个数和质量百分率\n"
    "  balance [反应式...]      配平每个反应式 (没有参数时逐行读标准输入)\n"
    "  eval [算式...]           每个算式的值 (没有参数时逐行读标准输入)\n"
    "\n"
    "选项 (写在命令之前; 命令之后的参数都按化学式、反应式或算式读入, 如 -2^2):\n"
    "  --data-dir 目录           数据文件夹, 默认为程序的数据文件夹; 第一次使用时建立数据库\n"
    "  --case-correction on|off  更正化学式的大小写, 默认按数据库\"设置\"表的\"更正大小写\"\n"
    "  --json                    输出 JSON 数组, 每个输入一个对象\n"
    "  -h, --help                显示本帮助\n"
    "\n"
    "输出: 每行一个结果, 以制表符分隔, 例如 \"CuSO4&5H2O\t249.68\"。\n"
    "出错时错误信息写到标准错误。退出码: 0 成功; 1 有输入不能计算或数据库打不开; 2 用法错误。\n";

struct Options {
    std::optional<QString> dataDir;
    std::optional<bool> caseCorrection;
    bool json = false;
    bool help = false;
    std::string command;
    std::vector<std::string> args;
};

int UsageError(const std::string& text) {
    std::fprintf(stderr, "tavrix-cli: %s\n用 tavrix-cli --help 查看用法。\n", text.c_str());
    return kUsage;
}

// Options come before the command; everything after it is input, so that an expression such
// as -2^2 is never taken for an option. Returns an exit code when the line is unusable.
std::optional<int> ParseArguments(const QStringList& arguments, Options& options) {
    int i = 1;
    for (; i < arguments.size(); ++i) {
        const std::string a = arguments[i].toStdString();
        const auto value = [&](const std::string& name) -> std::optional<std::string> {
            const std::string prefix = name + "=";
            if (a.rfind(prefix, 0) == 0) return a.substr(prefix.size());
            if (a != name || i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i].toStdString();
        };
        if (a == "-h" || a == "--help") {
            options.help = true;
            return std::nullopt;
        }
        if (a == "--json") {
            options.json = true;
        } else if (a == "--data-dir" || a.rfind("--data-dir=", 0) == 0) {
            const std::optional<std::string> dir = value("--data-dir");
            if (!dir || dir->empty()) return UsageError("--data-dir 需要一个文件夹");
            options.dataDir = QString::fromStdString(*dir);
        } else if (a == "--case-correction" || a.rfind("--case-correction=", 0) == 0) {
            const std::optional<std::string> v = value("--case-correction");
            if (v == "on") {
                options.caseCorrection = true;
            } else if (v == "off") {
                options.caseCorrection = false;
            } else {
                return UsageError("--case-correction 只能是 on 或 off");
            }
        } else if (a.rfind("--", 0) == 0) {
            return UsageError("未知的选项 " + a);
        } else {
            break;
        }
    }
    if (i >= arguments.size()) return UsageError("缺少命令");
    options.command = arguments[i].toStdString();
    for (++i; i < arguments.size(); ++i) options.args.push_back(arguments[i].toStdString());

    const std::string& c = options.command;
    if (c != "mass" && c != "composition" && c != "balance" && c != "eval") {
        return UsageError("未知的命令 " + c);
    }
    if (c == "composition" && options.args.size() != 1) {
        return UsageError("composition 需要一个化学式");
    }
    return std::nullopt;
}

// The inputs of a command: its arguments, or else the non-blank lines of standard input.
std::vector<std::string> Inputs(const std::vector<std::string>& args) {
    if (!args.empty()) return args;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const auto last = line.find_last_not_of(" \t\r");
        lines.push_back(line.substr(first, last - first + 1));
    }
    return lines;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A float of the engine as the decimal it stands for (249.685, not 249.68499755859375).
double Decimal(float x) { return tavrix::Val(tavrix::ShortestText(x)); }

std::string Trimmed(std::string s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// Collects the results of one command: text lines or JSON objects, and the failures.
class Output {
  public:
    explicit Output(bool json) : json_(json) {}

    void Line(const std::string& text) { text_ += text + "\n"; }
    void Object(const QJsonObject& object) { array_.append(object); }

    // Reports the input that could not be computed; its JSON object carries the reason.
    void Error(const std::string& input, const Message& message, const std::string& detail = {}) {
        std::string reason = Trimmed(message.text);
        if (!detail.empty()) reason += " (" + detail + ")";
        std::fprintf(stderr, "%s: %s\n", input.c_str(), reason.c_str());
        if (json_) array_.append(QJsonObject{{"input", Q(input)}, {"error", Q(reason)}});
        failed_ = true;
    }

    bool Json() const { return json_; }

    int Finish() {
        const std::string out =
            json_ ? QJsonDocument(array_).toJson(QJsonDocument::Indented).toStdString() : text_;
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
        return failed_ ? kFailed : kOk;
    }

  private:
    bool json_;
    bool failed_ = false;
    std::string text_;
    QJsonArray array_;
};

void Mass(const std::vector<std::string>& inputs, const tavrix::chem::FormulaContext& context,
          Output& out) {
    for (const std::string& input : inputs) {
        std::string formula = input;
        const tavrix::chem::FormulaWeightResult r = tavrix::chem::FormulaWeight(formula, context);
        if (!r.message.Empty()) {
            out.Error(input, r.message);
            continue;
        }
        if (out.Json()) {
            out.Object(
                {{"input", Q(input)}, {"formula", Q(formula)}, {"weight", Decimal(r.weight)}});
        } else {
            out.Line(formula + "\t" + tavrix::FormatNum(r.weight, 2));
        }
    }
}

void Composition(const std::string& input, const tavrix::chem::FormulaContext& context,
                 Output& out) {
    std::string formula = input;
    const tavrix::chem::FormulaWeightResult r = tavrix::chem::FormulaWeight(formula, context);
    if (!r.message.Empty()) {
        out.Error(input, r.message);
        return;
    }
    for (const std::string& symbol : tavrix::chem::ElementSymbols(formula, context)) {
        const int count = tavrix::chem::ElementCount(formula, symbol, context);
        const float percent = tavrix::chem::ElementPercent(formula, symbol, context);
        if (out.Json()) {
            out.Object({{"symbol", Q(symbol)}, {"count", count}, {"percent", Decimal(percent)}});
        } else {
            out.Line(symbol + "\t" + std::to_string(count) + "\t" + tavrix::FormatNum(percent, 2));
        }
    }
}

void Balance(const std::vector<std::string>& inputs, const tavrix::chem::FormulaContext& context,
             Output& out) {
    using tavrix::chem::BalanceCode;
    for (const std::string& input : inputs) {
        std::string equation = input;
        // A fixed seed: a reaction of several solutions gives the same particular balancing on
        // every run, which is what a script comparing outputs needs.
        const tavrix::chem::BalanceResult r = tavrix::chem::BalanceEquation(equation, context, 1);
        if (r.code == BalanceCode::NotBalanced) {
            out.Error(input, r.message);
            continue;
        }
        const bool several = r.code == BalanceCode::Several;
        if (out.Json()) {
            QJsonObject o{
                {"input", Q(input)}, {"equation", Q(r.balancedEquationText)}, {"unique", !several}};
            if (several) {
                QJsonArray simple;
                for (const std::string& s : r.several.simpleReactions) simple.append(Q(s));
                o.insert("simpleReactions", simple);
                o.insert("general", Q(r.several.generalFormula));
            }
            out.Object(o);
        } else {
            out.Line(several ? r.balancedEquationText + "\t通式: " + r.several.generalFormula
                             : r.balancedEquationText);
        }
    }
}

void Eval(const std::vector<std::string>& inputs, Output& out) {
    for (const std::string& input : inputs) {
        std::string expression = input;
        const tavrix::chem::ExpressionResult r = tavrix::chem::EvaluateExpression(expression);
        if (!r.Ok()) {
            out.Error(input, r.message, r.detail);
            continue;
        }
        if (out.Json()) {
            out.Object({{"input", Q(input)}, {"value", r.value}});
        } else {
            out.Line(tavrix::ShortestText(r.value));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The same names as the program, so that the default data folder is the program's.
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrix"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavrix"));

    Options options;
    if (const std::optional<int> code = ParseArguments(QCoreApplication::arguments(), options)) {
        return *code;
    }
    if (options.help) {
        std::fputs(kHelp, stdout);
        return kOk;
    }

    Output out(options.json);
    if (options.command == "eval") {  // needs no database
        Eval(Inputs(options.args), out);
        return out.Finish();
    }

    tavrix::data::Database& db = tavrix::data::Database::Current();
    const QString folder = options.dataDir.value_or(tavrix::data::Database::DefaultFolder());
    if (!db.Open(folder)) {
        std::fprintf(stderr, "tavrix-cli: 无法打开数据库 %s: %s\n", folder.toStdString().c_str(),
                     db.LastError().toStdString().c_str());
        return kFailed;
    }
    const tavrix::data::FormulaData formulaData =
        tavrix::data::LoadFormulaData(options.caseCorrection);
    const tavrix::chem::FormulaContext context = formulaData.Context();

    if (options.command == "mass") {
        Mass(Inputs(options.args), context, out);
    } else if (options.command == "composition") {
        Composition(options.args.front(), context, out);
    } else {
        Balance(Inputs(options.args), context, out);
    }
    const int code = out.Finish();
    db.Close();
    return code;
}
