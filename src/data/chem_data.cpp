// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/chem_data.h"

#include "data/record_helpers.h"
#include "engine/number/number_text.h"

namespace tavrix::data {
namespace {

const QString kElements = QStringLiteral("元素表");
const QString kReplacements = QStringLiteral("元素自动替换表");
const QString kSettings = QStringLiteral("设置");
const QString kCompounds = QStringLiteral("化合物表");
const QString kIons = QStringLiteral("离子表");
const QString kName = QStringLiteral("名称");
const QString kFormula = QStringLiteral("分子式");

std::string Utf8(const QVariant& v) { return v.toString().toStdString(); }

// The 项目值 of a settings row. Rows are addressed by their 项目 text; the fixed 项目ID is the
// fallback for a database whose rows were renamed.
bool SettingOn(const QString& item, int itemId) {
    RecordSet rs;
    if (!OpenTable(rs, kSettings, QStringLiteral("项目ID"))) return false;
    const int n = rs.RecordCount();
    std::optional<int> byId;
    for (int i = 0; i < n; ++i) {
        const QVariant value = rs.Value(i, QStringLiteral("项目值"));
        if (rs.Value(i, QStringLiteral("项目")).toString() == item) return value.toInt() != 0;
        if (rs.Value(i, QStringLiteral("项目ID")).toInt() == itemId && !byId) byId = value.toInt();
    }
    return byId.value_or(0) != 0;
}

}  // namespace

chem::ElementTable LoadElementTable() {
    RecordSet rs;
    std::vector<chem::Element> elements;
    if (OpenTable(rs, kElements, QStringLiteral("序号"))) {
        const int n = rs.RecordCount();
        elements.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            elements.push_back({rs.Value(i, QStringLiteral("序号")).toInt(),
                                Utf8(rs.Value(i, QStringLiteral("元素符号"))),
                                Utf8(rs.Value(i, QStringLiteral("元素名称"))),
                                rs.Value(i, QStringLiteral("原子量")).toFloat()});
        }
    }
    return chem::ElementTable(std::move(elements));
}

std::vector<chem::Replacement> LoadReplacements() {
    RecordSet rs;
    std::vector<chem::Replacement> list;
    if (!OpenTable(rs, kReplacements, QStringLiteral("原字符串"))) return list;
    const int n = rs.RecordCount();
    for (int i = 0; i < n; ++i) {
        const QString find = rs.Value(i, QStringLiteral("原字符串")).toString();
        // An empty search text would match everywhere; such a row is an editing leftover.
        if (find.isEmpty()) continue;
        list.push_back({find.toStdString(), Utf8(rs.Value(i, QStringLiteral("替换字符串"))),
                        rs.Value(i, QStringLiteral("是替换")).toInt() != 0});
    }
    return list;
}

FormulaData LoadFormulaData(std::optional<bool> caseCorrection) {
    FormulaData data;
    data.elements = LoadElementTable();
    data.replacements = LoadReplacements();
    data.replacementIndex = chem::ReplacementIndex(data.replacements);
    data.caseCorrection = caseCorrection.value_or(CaseCorrectionOn());
    return data;
}

bool CaseCorrectionOn() { return SettingOn(QStringLiteral("更正大小写"), 1); }
bool SaveNewFormulasOn() { return SettingOn(QStringLiteral("保存新化学式"), 2); }

QVector<CompoundEntry> Compounds() {
    QVector<CompoundEntry> out;
    RecordSet rs;
    if (!OpenTable(rs, kCompounds, kName)) return out;
    const int n = rs.RecordCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        out.append({rs.Value(i, kName).toString(), rs.Value(i, kFormula).toString()});
    }
    return out;
}

bool CompoundFormulaExists(const QString& formula) {
    RecordSet rs;
    if (!OpenTable(rs, kCompounds, kName)) return false;
    rs.SetFilter(Filter::Equals(kFormula, formula));
    return rs.RecordCount() > 0;
}

namespace {
bool NameStored(const std::string& name) {
    RecordSet rs;
    if (!OpenTable(rs, kCompounds, kName)) return false;
    rs.SetFilter(Filter::Equals(kName, QString::fromStdString(name)));
    return rs.RecordCount() > 0;
}
}  // namespace

bool CompoundNameExists(const QString& name) {
    // The name as typed counts too: with case correction on, the normalisation upper-cases a
    // name written in Latin letters ("Tris" → "TRIS") and would miss the stored row, and a
    // second row of that name cannot be stored (名称 is unique).
    if (NameStored(name.toStdString())) return true;
    const FormulaData data = LoadFormulaData();
    return chem::CompoundNameExists(name.toStdString(), data.Context(), NameStored);
}

Message AddCompound(const QString& name, const QString& formula, const QString& compoundClass) {
    const auto refusal = [](QString text) {
        return Message{text.toStdString(), "提示", MessageIcon::Warning};
    };
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty()) return refusal(QStringLiteral("化合物名称不能为空!"));

    const FormulaData data = LoadFormulaData();
    std::string text = formula.toStdString();
    const chem::FormulaWeightResult weight = chem::FormulaWeight(text, data.Context());
    if (!weight.message.Empty()) return weight.message;
    // A formula without any known element weighs nothing; storing it would put a compound of
    // molar mass 0 into every picker that offers compounds.
    if (weight.weight == 0) return refusal(QStringLiteral("化学式不正确,化合物没有保存!"));

    // 名称 is unique: say so instead of letting the insert fail without a reason.
    if (NameStored(trimmedName.toStdString())) {
        return refusal(QStringLiteral("名称“%1”已经存在,化合物没有保存!").arg(trimmedName));
    }

    RecordSet rs;
    if (!OpenTable(rs, kCompounds, kName)) {
        return refusal(QStringLiteral("无法打开化合物表,化合物没有保存!"));
    }
    rs.AddNew();
    rs.SetValue(kName, trimmedName);
    rs.SetValue(QStringLiteral("类别"), compoundClass);
    rs.SetValue(kFormula, QString::fromStdString(text));
    // The float's shortest decimal reads back as the same float and shows no noise digits in
    // tools that read the column as a double.
    rs.SetValue(QStringLiteral("分子量"), Val(ShortestText(weight.weight)));
    if (!rs.Update()) {
        return refusal(QStringLiteral("化合物没有保存: ") + rs.LastError());
    }
    return {};
}

QVector<Ion> Ions(const QString& category) {
    QVector<Ion> out;
    RecordSet rs;
    if (!OpenTable(rs, kIons)) return out;
    rs.SetFilter(Filter::Equals(QStringLiteral("类别"), category));
    const int n = rs.RecordCount();
    for (int i = 0; i < n; ++i) {
        out.append({rs.Value(i, QStringLiteral("离子名称")).toString(),
                    rs.Value(i, QStringLiteral("离子价")).toInt(),
                    rs.Value(i, QStringLiteral("离子式")).toString()});
    }
    return out;
}

}  // namespace tavrix::data
