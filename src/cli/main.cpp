// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// tavrix-cli: the chemistry engine from a shell. Formula weights, element composition,
// equation balancing and expressions, read with the element table, the replacement list and
// the settings of the program's own database, so that a formula weighs the same here as in
// the windows.
//
// Scripts read the output line by line against their input, so every input is answered by
// exactly one line (the composition text, one line per element, being the one exception), in
// input order, as soon as it is computed; a rejected input gets an "error: " line in its place.
// Nothing is collected: a million inputs run in the memory of one.

#include <QCoreApplication>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/calc_commands.h"
#include "cli/stdio_lines.h"
#include "data/chem_data.h"
#include "data/database.h"
#include "data/db_copy.h"
#include "engine/chem/balance.h"
#include "engine/chem/expression.h"
#include "engine/chem/formula.h"
#include "engine/number/number_text.h"

namespace {

using tavrix::Message;

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The decimals the calculator window shows by default.
constexpr int kCalculatorDigits = 4;

const char* const kHelp =
    "用法: tavrix-cli [--data-dir 目录] [--case-correction on|off] [--json] 命令 [输入...]\n"
    "Usage: tavrix-cli [--data-dir DIR] [--case-correction on|off] [--json] COMMAND [INPUT...]\n"
    "\n"
    "命令 / Commands:\n"
    "  mass         化学式的式量 / formula weight\n"
    "  composition  各元素的符号、原子个数和质量百分率 / symbol, atom count, mass percent\n"
    "  balance      配平反应式 / balance the equation\n"
    "  eval         算式的值 (同计算器) / value of the expression, as the calculator shows it\n"
    "  stoich [--seed N] [--content 化学式=百分含量]... 方程 已知物料 重量\n"
    "               反应方程物料衡算 / weights of a balanced reaction; text: the equation, then\n"
    "               per species <化学式>\\t<系数>\\t<式量>\\t<含量>\\t<重量>; stdin: one per line\n"
    "               JSON {\"input\",\"status\",\"equation\",\"known\",\"species\":[{\"formula\",\n"
    "               \"coefficient\",\"molar_mass\",\"content\",\"weight\"}]}\n"
    "  formulate --total 总重 配比[:含量]...   物料配方 / quantities, tab-separated;\n"
    "               JSON {\"total\",\"items\":[{\"ratio\",\"content\",\"quantity\"}]}\n"
    "  solve [--digits D] [方程组...]   线性方程组 \"a11 ... b1; a21 ... b2\" / X1..Xn;\n"
    "               stdin: a row per line, a blank line ends a system;\n"
    "               JSON {\"input\",\"n\",\"x\",\"text\"}\n"
    "  db copy --to postgresql://用户[:密码]@主机[:端口]/数据库\n"
    "               把本地资料库 (所有表、行和键) 复制到一个空的服务器数据库; 输出一行摘要\n"
    "               copy the local database (every table, row and key) to an empty server\n"
    "               database; prints a one-line summary. 没有密码时按 PostgreSQL 的惯例读\n"
    "               PGPASSWORD 或 ~/.pgpass / without a password, PGPASSWORD or ~/.pgpass\n"
    "\n"
    "输入为命令后的参数; 没有参数时逐行读标准输入。每个输入得到一行输出, 顺序与输入相同,\n"
    "算完一个写一个。\n"
    "Inputs are the arguments after the command or, when there are none, the lines of standard\n"
    "input. Each input is answered by one output line, in input order, as soon as it is done.\n"
    "\n"
    "文本输出 / Text output:\n"
    "  mass         <化学式 formula>\\t<式量 weight, 4 位小数 decimals>\n"
    "  composition  每个元素一行 / one line per element: <符号 symbol>\\t<个数 count>\\t<百分率 "
    "percent, 2 位小数 decimals>\n"
    "  balance      配平的方程; 多种配平时同一行再以制表符列出简单反应式和通式\n"
    "               the balanced equation; with several solutions, tab-separated on the same\n"
    "               line: the balanced example, the simple reactions, the general formula\n"
    "  eval         计算器显示的值 / the value as the calculator shows it\n"
    "  不能计算的输入在其位置输出 \"error: 信息\" / a rejected input prints \"error: "
    "<message>\"\n"
    "\n"
    "--json: 每个输入一行紧凑的 JSON 对象 / one compact JSON object per input per line\n"
    "  mass         {\"input\",\"formula\",\"weight\"}\n"
    "  composition  {\"input\",\"formula\",\"weight\",\"elements\":[{\"symbol\",\"count\","
    "\"percent\"}]}\n"
    "  balance      {\"input\",\"status\":\"unique\"|\"several\"|\"error\",\"equation\","
    "\"general\",\"simple\":[...],\"error\"}\n"
    "  eval         {\"input\",\"value\"}\n"
    "  不能计算的输入只有 \"error\" / a rejected input has \"error\" and no result field\n"
    "\n"
    "选项写在命令之前 / Options come before the command:\n"
    "  --data-dir 目录/DIR        数据文件夹, 默认为程序的数据文件夹 / the data folder\n"
    "  --case-correction on|off  更正化学式的大小写, 默认按数据库\"设置\"表的\"更正大小写\"\n"
    "                            case correction; default: the database's setting\n"
    "  --json                    JSON 输出 / JSON output\n"
    "  -h, --help                显示本帮助 / show this help\n"
    "\n"
    "退出码 / Exit status: 0 全部成功 all succeeded; 1 有输入不能计算 some input was rejected;\n"
    "2 用法错误 usage error (原因写到标准错误 / reason on standard error).\n";

struct Options {
    std::optional<QString> dataDir;
    std::optional<bool> caseCorrection;
    bool json = false;
    bool help = false;
    std::string command;
    std::vector<std::string> args;
};

int UsageError(const std::string& text) {
    std::fprintf(stderr, "tavrix-cli: %s (tavrix-cli --help)\n", text.c_str());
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
        } else if (a.rfind("-", 0) == 0 && a.size() > 1) {
            return UsageError("未知的选项 " + a);
        } else {
            break;
        }
    }
    if (i >= arguments.size()) return UsageError("缺少命令");
    options.command = arguments[i].toStdString();
    for (++i; i < arguments.size(); ++i) options.args.push_back(arguments[i].toStdString());

    const std::string& c = options.command;
    if (c != "mass" && c != "composition" && c != "balance" && c != "eval" && c != "db" &&
        !tavrix::cli::IsCalcCommand(c)) {
        return UsageError("未知的命令 " + c);
    }
    return std::nullopt;
}

// The inputs one at a time: the arguments, or else the lines of standard input, without the
// blanks and the carriage return around them. A blank line is an input too (it is answered
// with an error line), so that output line N always answers input line N. Standard input is
// read in blocks of its own, so that the reader knows whether the next line is already there.
class InputReader {
  public:
    explicit InputReader(const std::vector<std::string>& args) : args_(args) {}

    bool FromArguments() const { return !args_.empty(); }

    bool Next(std::string& input) {
        if (FromArguments()) {
            if (next_ >= args_.size()) return false;
            input = args_[next_++];
            return true;
        }
        std::string_view line;
        if (!lines_.Next(line)) return false;
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
        while (!line.empty() && blank(line.front())) line.remove_prefix(1);
        while (!line.empty() && blank(line.back())) line.remove_suffix(1);
        input.assign(line);
        return true;
    }

    // True when the next input can be read without waiting for the writer of standard input.
    bool InputReady() { return FromArguments() || lines_.Ready(); }

  private:
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    tavrix::cli::LineReader lines_;
};

using tavrix::cli::Reason;
using tavrix::cli::Writer;

// One command over all inputs: answers each, counts the rejected ones.
class Runner {
  public:
    Runner(bool json, Writer& out) : json_(json), out_(out) {}

    bool Failed() const { return failed_; }
    void Fail() { failed_ = true; }

    void Error(const std::string& input, const std::string& reason) {
        failed_ = true;
        if (json_) {
            Begin(input);
            out_ << ",\"error\":";
            out_.String(reason);
            out_ << '}';
        } else {
            out_ << "error: " << reason;
        }
    }
    // The start of an answer object: `{"input":"…"`.
    void Begin(const std::string& input) {
        out_ << "{\"input\":";
        out_.String(input);
    }

  private:
    bool json_;
    Writer& out_;
    bool failed_ = false;
};

constexpr const char* kEmptyInput = "输入为空!";
constexpr const char* kEmptyEquation = "方程不能为空!";
constexpr const char* kNotFinite = "结果不是有限的数!";

// Weighs a typed formula, reporting a rejected one in its place; `formula` receives the
// normalised formula.
std::optional<float> Weigh(const std::string& input, const tavrix::chem::FormulaContext& context,
                           Runner& run, std::string& formula) {
    if (input.empty()) {
        run.Error(input, kEmptyInput);
        return std::nullopt;
    }
    formula = input;
    const tavrix::chem::FormulaWeightResult r = tavrix::chem::FormulaWeight(formula, context);
    if (!r.message.Empty()) {
        run.Error(input, Reason(r.message));
        return std::nullopt;
    }
    if (!std::isfinite(r.weight)) {
        run.Error(input, kNotFinite);
        return std::nullopt;
    }
    return r.weight;
}

// The start of a formula's JSON object: input, formula and weight.
void BeginFormulaObject(const std::string& input, const std::string& formula, float weight,
                        Runner& run, Writer& out) {
    run.Begin(input);
    out << ",\"formula\":";
    out.String(formula);
    out << ",\"weight\":";
    out.Number(weight);
}

void Mass(const std::string& input, const tavrix::chem::FormulaContext& context, bool json,
          Runner& run, Writer& out) {
    std::string formula;
    const std::optional<float> weight = Weigh(input, context, run, formula);
    if (!weight) return;
    if (json) {
        BeginFormulaObject(input, formula, *weight, run, out);
        out << '}';
    } else {
        out << formula << '\t' << tavrix::FormatNum(*weight, 4);
    }
}

void Composition(const std::string& input, const tavrix::chem::FormulaContext& context, bool json,
                 Runner& run, Writer& out) {
    std::string formula;
    const std::optional<float> weight = Weigh(input, context, run, formula);
    if (!weight) return;
    std::string normalised = formula;
    const std::vector<std::string> symbols = tavrix::chem::ElementSymbols(normalised, context);
    if (json) {
        BeginFormulaObject(input, formula, *weight, run, out);
        out << ",\"elements\":[";
    }
    bool first = true;
    for (const std::string& symbol : symbols) {
        const int count = tavrix::chem::ElementCount(formula, symbol, context);
        const float percent = tavrix::chem::ElementPercent(formula, symbol, context);
        if (json) {
            out << (first ? "{\"symbol\":" : ",{\"symbol\":");
            out.String(symbol);
            out << ",\"count\":";
            out.Number(count);
            out << ",\"percent\":";
            out.Number(percent);
            out << '}';
        } else {
            if (!first) out << '\n';
            out << symbol << '\t' << std::to_string(count) << '\t' << tavrix::FormatNum(percent, 2);
        }
        first = false;
    }
    if (json) out << "]}";
}

void Balance(const std::string& input, const tavrix::chem::FormulaContext& context, bool json,
             Runner& run, Writer& out) {
    using tavrix::chem::BalanceCode;
    const auto fail = [&](const std::string& reason) {
        if (!json) return run.Error(input, reason);
        run.Begin(input);
        out << ",\"status\":\"error\",\"error\":";
        out.String(reason);
        out << '}';
        run.Fail();
    };
    if (input.empty()) return fail(kEmptyEquation);
    std::string equation = input;
    // A fixed seed: a reaction of several solutions gives the same particular balancing on
    // every run, which is what a script comparing outputs needs.
    const tavrix::chem::BalanceResult r = tavrix::chem::BalanceEquation(equation, context, 1);
    if (r.code == BalanceCode::NotBalanced) return fail(Reason(r.message));
    const bool several = r.code == BalanceCode::Several;
    if (!json) {
        out << r.balancedEquationText;
        if (several) {
            for (const std::string& s : r.several.simpleReactions) out << '\t' << s;
            out << '\t' << r.several.generalFormula;
        }
        return;
    }
    run.Begin(input);
    out << (several ? ",\"status\":\"several\",\"equation\":"
                    : ",\"status\":\"unique\",\"equation\":");
    out.String(r.balancedEquationText);
    out << ",\"general\":";
    if (several) {
        out.String(r.several.generalFormula);
    } else {
        out << "null";
    }
    out << ",\"simple\":[";
    for (std::size_t i = 0; several && i < r.several.simpleReactions.size(); ++i) {
        if (i > 0) out << ',';
        out.String(r.several.simpleReactions[i]);
    }
    out << "]}";
}

void Eval(const std::string& input, bool json, Runner& run, Writer& out) {
    if (input.empty()) return run.Error(input, kEmptyInput);
    std::string expression = input;
    const tavrix::chem::ExpressionResult r = tavrix::chem::EvaluateExpression(expression);
    if (!r.Ok()) return run.Error(input, Reason(r.message, r.detail));
    if (!std::isfinite(r.value)) return run.Error(input, kNotFinite);
    if (json) {
        run.Begin(input);
        out << ",\"value\":";
        out.Number(r.value);
        out << '}';
    } else {
        out << tavrix::chem::CalculatorResultText(r.value, kCalculatorDigits, false);
    }
}

// db copy --to postgresql://…: the local database onto a server. The summary is the one answer
// line; errors go to standard error.
int DbCommand(const Options& options) {
    const std::vector<std::string>& args = options.args;
    std::string address;
    if (args.size() == 3 && args[0] == "copy" && args[1] == "--to") {
        address = args[2];
    } else if (args.size() == 2 && args[0] == "copy" && args[1].rfind("--to=", 0) == 0) {
        address = args[1].substr(5);
    } else {
        return UsageError("用法: db copy --to postgresql://用户[:密码]@主机[:端口]/数据库");
    }
    const auto fail = [](const QString& text) {
        std::fprintf(stderr, "tavrix-cli: %s\n", text.toStdString().c_str());
        return kFailed;
    };
    const std::optional<tavrix::data::ServerSettings> server =
        tavrix::data::ParseServerAddress(QString::fromStdString(address));
    if (!server) {
        return fail(
            QStringLiteral("服务器地址不对，应为 postgresql://用户[:密码]@主机[:端口]/数据库"));
    }
    tavrix::data::Database& db = tavrix::data::Database::Current();
    const QString folder = options.dataDir.value_or(tavrix::data::Database::DefaultFolder());
    if (!db.Open(folder)) {
        return fail(QStringLiteral("无法打开数据库 %1: %2").arg(folder, db.LastError()));
    }
    if (const QString damaged = db.DamagedFile(); !damaged.isEmpty()) {
        return fail(QStringLiteral("数据库损坏: ") + damaged);
    }
    tavrix::data::CopySummary summary;
    QString error;
    int code = kOk;
    if (!tavrix::data::CopyToServer(db.Main(), *server, &summary, &error)) {
        code = fail(error);
    } else {
        Writer out;
        out << QStringLiteral("已把本地资料库复制到 %1: %2 个表, %3 行")
                   .arg(tavrix::data::ServerPlace(*server))
                   .arg(summary.tables)
                   .arg(summary.rows)
                   .toStdString();
        out.EndLine(false);
    }
    db.Close();
    return code;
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
    if (options.command == "db") return DbCommand(options);

    tavrix::data::FormulaData formulaData;
    tavrix::chem::FormulaContext context;
    tavrix::data::Database& db = tavrix::data::Database::Current();
    const bool needsDatabase = tavrix::cli::IsCalcCommand(options.command)
                                   ? tavrix::cli::CalcCommandNeedsDatabase(options.command)
                                   : options.command != "eval";
    if (needsDatabase) {
        const QString folder = options.dataDir.value_or(tavrix::data::Database::DefaultFolder());
        if (!db.Open(folder)) {
            std::fprintf(stderr, "tavrix-cli: 无法打开数据库 %s: %s\n",
                         folder.toStdString().c_str(), db.LastError().toStdString().c_str());
            return kFailed;
        }
        // A damaged file would read as an empty element table and give wrong answers for
        // every formula ("H、O不是元素符号!"): say what is wrong instead.
        if (const QString damaged = db.DamagedFile(); !damaged.isEmpty()) {
            std::fprintf(stderr, "数据库损坏: %s\n", damaged.toStdString().c_str());
            return kFailed;
        }
        formulaData = tavrix::data::LoadFormulaData(options.caseCorrection);
        context = formulaData.Context();
        db.Close();  // everything needed is in memory now
    }

    if (tavrix::cli::IsCalcCommand(options.command)) {
        return tavrix::cli::RunCalcCommand(options.command, options.args, options.json, context);
    }

    Writer out;
    Runner run(options.json, out);
    InputReader reader(options.args);
    // The command is chosen once; each input then goes straight to it.
    const std::string& command = options.command;
    std::function<void(const std::string&)> answer = [&](const std::string& in) {
        Eval(in, options.json, run, out);
    };
    if (command == "mass") {
        answer = [&](const std::string& in) { Mass(in, context, options.json, run, out); };
    } else if (command == "composition") {
        answer = [&](const std::string& in) { Composition(in, context, options.json, run, out); };
    } else if (command == "balance") {
        answer = [&](const std::string& in) { Balance(in, context, options.json, run, out); };
    }
    std::string input;
    while (reader.Next(input)) {
        answer(input);
        out.EndLine(reader.InputReady());
    }
    out.Flush();
    return run.Failed() ? kFailed : kOk;
}
