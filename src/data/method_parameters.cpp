// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/method_parameters.h"

#include <QSqlQuery>

#include "data/database.h"
#include "data/dialect.h"
#include "data/filter.h"
#include "data/record_helpers.h"
#include "data/sql_exec.h"
#include "data/value_text.h"

namespace tavrix::data {
namespace {

// Table and field names used below; the SQL in ProductMethodRows spells the same names out in
// quotes, so a rename must change both places.
const QString kMethods = QStringLiteral("分析方法表");
const QString kProducts = QStringLiteral("品名表");
const QString kCurves = QStringLiteral("光度曲线表");
const QString kMethodId = QStringLiteral("方法ID");
const QString kProduct = QStringLiteral("品名");
const QString kIndex = QStringLiteral("指标");
const QString kLimit = QStringLiteral("指标值");
const QString kProcedure = QStringLiteral("过程");
const QString kUnit = QStringLiteral("计算单位");
const QString kAdditive = QStringLiteral("附加");
const QString kCurveId = QStringLiteral("标线ID");

// A QVariant counts as null when it holds nothing at all (invalid) or holds a null value, which is
// how an empty database field comes back.
bool IsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A field read as a number: a null field or text that does not parse (for example "abc") gives
// nothing, while "2.5" gives 2.5, so a blank field is never read as 0.
std::optional<double> Number(const QVariant& v) {
    if (IsNull(v)) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Keeps a null field apart from an empty one: null gives nothing, while "" gives an empty string.
std::optional<QString> Text(const QVariant& v) {
    if (IsNull(v)) return std::nullopt;
    return v.toString();
}

// The reverse of Number for writing: an empty optional becomes an invalid QVariant, so the field
// is written as no value rather than as 0.
QVariant Stored(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

// A name typed by the user is compared as the empty text when empty, never as null.
QString NonNull(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// Opens 分析方法表 filtered to the one method and returns false both when the table cannot be opened
// and when no row has that 方法ID; on true the record set stands on that row.
bool OpenMethod(RecordSet& rs, int methodId) {
    if (!OpenTable(rs, kMethods, kMethodId)) return false;
    rs.SetFilter(Filter::Equals(kMethodId, methodId));
    return !rs.Eof();
}

// Precondition: p.type holds a value, since it is dereferenced unchecked; Load only calls this
// after returning early for an unknown type. Only the struct of the method's own type is filled,
// and the other three keep their defaults.
void ReadTypeRow(RecordSet& row, MethodParameters& p) {
    p.hasTypeRow = true;
    p.unit = Text(row.Value(kUnit));
    p.additive = row.Value(kAdditive).toString();
    // Identifier fields (标液ID, 过量标液ID, 标线ID) are read with toInt, so a null one becomes 0, which
    // is also the struct default.
    switch (*p.type) {
        case AnalysisType::Titration: {
            TitrationParameters& t = p.titration;
            t.molarMass = Number(row.Value(QStringLiteral("计算摩尔量")));
            t.multiple = Number(row.Value(QStringLiteral("分析倍数")));
            t.stdSolutionId = row.Value(QStringLiteral("标液ID")).toInt();
            t.excessStdSolutionId = row.Value(QStringLiteral("过量标液ID")).toInt();
            t.excessVolume = Number(row.Value(QStringLiteral("过量标液体积")));
            t.blankType = row.Value(QStringLiteral("空白类型")).toString();
            t.blankVolume = Number(row.Value(QStringLiteral("空白体积")));
            t.density = Number(row.Value(QStringLiteral("密度")));
            t.madeUpVolume = Number(row.Value(QStringLiteral("配制体积")));
            t.aliquotVolume = Number(row.Value(QStringLiteral("试样体积")));
            break;
        }
        case AnalysisType::Gravimetric:
            p.gravimetric.multiple = Number(row.Value(QStringLiteral("分析倍数")));
            p.gravimetric.factor = Number(row.Value(QStringLiteral("换算系数")));
            break;
        case AnalysisType::Drying: {
            p.drying.factor = Number(row.Value(QStringLiteral("换算系数")));
            const QVariant solids = row.Value(QStringLiteral("计算固形物"));
            // A null 计算固形物 leaves solids empty; any non-zero value reads as true, zero as false.
            if (!IsNull(solids)) p.drying.solids = solids.toInt() != 0;
            break;
        }
        case AnalysisType::Photometric:
            p.photometric.curveId = row.Value(kCurveId).toInt();
            p.photometric.totalVolume = Number(row.Value(QStringLiteral("配制体积")));
            p.photometric.aliquotVolume = Number(row.Value(QStringLiteral("试样体积")));
            p.photometric.density = Number(row.Value(QStringLiteral("密度")));
            break;
    }
}

// Same precondition on p.type as ReadTypeRow. The text fields go through NonNull, so an empty
// QString is stored as "" and not as null.
void WriteTypeRow(RecordSet& row, const MethodParameters& p) {
    row.SetValue(kAdditive, NonNull(p.additive));
    row.SetValue(kUnit, p.unit ? QVariant(*p.unit) : QVariant());
    switch (*p.type) {
        case AnalysisType::Titration: {
            const TitrationParameters& t = p.titration;
            row.SetValue(QStringLiteral("密度"), Stored(t.density));
            row.SetValue(QStringLiteral("标液ID"), t.stdSolutionId);
            row.SetValue(QStringLiteral("分析倍数"), Stored(t.multiple));
            row.SetValue(QStringLiteral("空白类型"), NonNull(t.blankType));
            row.SetValue(QStringLiteral("过量标液体积"), Stored(t.excessVolume));
            row.SetValue(QStringLiteral("过量标液ID"), t.excessStdSolutionId);
            row.SetValue(QStringLiteral("空白体积"), Stored(t.blankVolume));
            row.SetValue(QStringLiteral("计算摩尔量"), Stored(t.molarMass));
            // These two are written only when they hold a value, unlike the rest, so an empty
            // optional leaves whatever the row already stores.
            if (t.madeUpVolume) row.SetValue(QStringLiteral("配制体积"), *t.madeUpVolume);
            if (t.aliquotVolume) row.SetValue(QStringLiteral("试样体积"), *t.aliquotVolume);
            break;
        }
        case AnalysisType::Gravimetric:
            row.SetValue(QStringLiteral("分析倍数"), Stored(p.gravimetric.multiple));
            row.SetValue(QStringLiteral("换算系数"), Stored(p.gravimetric.factor));
            break;
        case AnalysisType::Drying:
            // An unset solids is written as 0, so after a save the field is never null.
            row.SetValue(QStringLiteral("计算固形物"), p.drying.solids.value_or(false) ? 1 : 0);
            row.SetValue(QStringLiteral("换算系数"), Stored(p.drying.factor));
            break;
        case AnalysisType::Photometric:
            row.SetValue(kCurveId, p.photometric.curveId);
            row.SetValue(QStringLiteral("配制体积"), Stored(p.photometric.totalVolume));
            row.SetValue(QStringLiteral("试样体积"), Stored(p.photometric.aliquotVolume));
            row.SetValue(QStringLiteral("密度"), Stored(p.photometric.density));
            break;
    }
}

// Returns true even when the type's parameter table has no row for the method; callers check Eof
// themselves and decide whether to add one.
bool OpenTypeRow(RecordSet& row, AnalysisType type, int methodId) {
    if (!OpenTable(row, TypeTableName(PanelNumber(type)), kMethodId)) return false;
    row.SetFilter(Filter::Equals(kMethodId, methodId));
    return true;
}

}  // namespace

// Fields with no row value come back empty, and 行版本 is read as an int, so a null version reads as
// 0.
std::optional<MethodParameters> MethodStore::Load(int methodId) {
    RecordSet rs;
    if (!OpenMethod(rs, methodId)) return std::nullopt;
    MethodParameters p;
    p.methodId = methodId;
    p.product = rs.Value(kProduct).toString();
    p.index = rs.Value(kIndex).toString();
    p.method = rs.Value(QStringLiteral("方法")).toString();
    p.limit = rs.Value(kLimit).toString();
    p.type = AnalysisTypeFromName(rs.Value(QStringLiteral("分析类别")).toString().toStdString());
    p.sampleAmount = Number(rs.Value(QStringLiteral("样品量")));
    p.procedure = rs.Value(kProcedure).toString();
    p.version = rs.Value(kRowVersionField).toInt();
    // A method whose 分析类别 is none of the four types is still returned, without parameters and with
    // hasTypeRow false.
    if (!p.type) return p;
    RecordSet row;
    // A missing parameter row is not an error: p keeps its defaults and hasTypeRow stays false.
    if (OpenTypeRow(row, *p.type, methodId) && !row.Eof()) ReadTypeRow(row, p);
    return p;
}

// Reads the current 行版本 straight from the table. QuoteName ignores its driver argument, so nullptr
// is enough.
std::optional<int> MethodStore::Version(int methodId) {
    QSqlQuery q;
    if (!ExecMain(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(QuoteName(nullptr, kRowVersionField), QuoteName(nullptr, kMethods),
                           QuoteName(nullptr, kMethodId)),
                  {methodId}, &q) ||
        !q.next())
        return std::nullopt;
    // A null 行版本 reads as 0 here, the same as in Load.
    return q.value(0).toInt();
}

SaveMethodStatus MethodStore::Save(const MethodParameters& p, bool withProcedure, int* newVersion) {
    // Both refusals come before the transaction starts, so nothing is written.
    if (!p.type) return SaveMethodStatus::kFailed;
    if (*p.type == AnalysisType::Photometric && p.photometric.curveId <= 0)
        return SaveMethodStatus::kNoCurve;
    Database::Transaction transaction;
    // The version is checked and raised first, in the same transaction as the writes: of two
    // workstations saving the same method from the same version, the second finds no row to
    // raise and stores nothing. On a server the first one's uncommitted raise makes the second
    // wait for its commit, so the check never sees a stale version.
    {
        QSqlQuery q;
        const QString version = QuoteName(nullptr, kRowVersionField);
        if (!ExecMain(
                QStringLiteral("UPDATE %1 SET %2 = %2 + 1 WHERE %3 = ? AND %2 = ?")
                    .arg(QuoteName(nullptr, kMethods), version, QuoteName(nullptr, kMethodId)),
                {p.methodId, p.version}, &q))
            return SaveMethodStatus::kFailed;
        // Zero rows means the version moved on or the method is gone, and both report kConflict.
        // Example: two workstations read version 3; the first raises it to 4, and the second's
        // "WHERE 行版本 = 3" then matches nothing.
        if (q.numRowsAffected() != 1) return SaveMethodStatus::kConflict;
    }
    RecordSet method;
    // Every return from here on skips Commit, so the version raise above is not stored either.
    if (!OpenMethod(method, p.methodId)) return SaveMethodStatus::kFailed;
    if (withProcedure) method.SetValue(kProcedure, NonNull(p.procedure));
    // The panel the parameters were typed into is the method's analysis type from now on.
    method.SetValue(QStringLiteral("分析类别"), AnalysisTypeText(p.type));
    if (!method.Update()) return SaveMethodStatus::kFailed;

    RecordSet row;
    if (!OpenTypeRow(row, *p.type, p.methodId)) return SaveMethodStatus::kFailed;
    // The parameter table for the saved type may not hold the method yet, for example when its
    // 分析类别 has just changed.
    if (row.Eof()) {  // a method without its parameter row gets one
        row.AddNew();
        row.SetValue(kMethodId, p.methodId);
    }
    WriteTypeRow(row, p);
    if (!row.Update()) return SaveMethodStatus::kFailed;
    if (!transaction.Commit()) return SaveMethodStatus::kFailed;
    // Matches the raise made above: the row now holds the read version plus one.
    if (newVersion) *newVersion = p.version + 1;
    return SaveMethodStatus::kSaved;
}

// A single-row update without the 行版本 check or raise that Save makes, and outside any transaction.
bool MethodStore::SaveProcedure(int methodId, const QString& html) {
    RecordSet rs;
    if (!OpenMethod(rs, methodId)) return false;
    rs.SetValue(kProcedure, NonNull(html));
    return rs.Update();
}

// Also without the 行版本 check; the amount is always stored as a number and never as null.
bool MethodStore::SetSampleAmount(int methodId, double amount) {
    RecordSet rs;
    if (!OpenMethod(rs, methodId)) return false;
    rs.SetValue(QStringLiteral("样品量"), amount);
    return rs.Update();
}

bool MethodStore::SetAdditive(int methodId, AnalysisType type, const QString& additive) {
    RecordSet row;
    if (!OpenTypeRow(row, type, methodId) || row.Eof()) return false;
    // The && stops before Update when SetValue fails; a method without a parameter row returns
    // false and gets no row added.
    return row.SetValue(kAdditive, NonNull(additive)) && row.Update();
}

bool MethodStore::SetIndexLimit(const QString& product, const QString& index,
                                const QString& limit) {
    RecordSet rs;
    if (!OpenTable(rs, kMethods, kMethodId)) return false;
    // NonNull makes an empty product or index match rows holding "", since "= ?" with a null bind
    // matches no row.
    rs.SetFilter(
        Filter::Equals(kProduct, NonNull(product)).And(Filter::Equals(kIndex, NonNull(index))));
    Database::Transaction transaction;
    const int n = rs.RecordCount();
    // Each row is visited by position and updated in turn; a failed Update returns before Commit,
    // so none of the rows is kept.
    for (int i = 0; i < n; ++i) {
        rs.MoveTo(i);
        rs.SetValue(kLimit, NonNull(limit));
        if (!rs.Update()) return false;
    }
    return transaction.Commit();
}

QVector<ProductMethodRow> ProductMethodRows(const QString& product) {
    QVector<ProductMethodRow> out;
    RecordSet rs;
    // Only the four shown fields are selected, so the long 过程 texts are not read.
    if (!OpenQuery(
            rs,
            QStringLiteral("SELECT \"方法ID\", \"指标\", \"指标值\", \"方法\" FROM \"分析方法表\" "
                           "WHERE \"品名\" = ? ORDER BY \"方法ID\""),
            {NonNull(product)}))
        return out;
    const int n = rs.RecordCount();
    for (int i = 0; i < n; ++i) {
        out.append({rs.Value(i, kMethodId).toInt(), rs.Value(i, kIndex).toString(),
                    rs.Value(i, kLimit).toString(),
                    rs.Value(i, QStringLiteral("方法")).toString()});
    }
    return out;
}

std::optional<ProductDetails> LoadProduct(const QString& product) {
    RecordSet rs;
    if (!OpenTable(rs, kProducts, QStringLiteral("品名ID"))) return std::nullopt;
    rs.SetFilter(Filter::Equals(kProduct, NonNull(product)));
    // Several rows with the same 品名 give the first one under the filter; the 密度 goes through
    // Number, so text that does not parse gives nothing.
    if (rs.Eof()) return std::nullopt;
    return ProductDetails{rs.Value(QStringLiteral("标准号")).toString(),
                          Number(rs.Value(QStringLiteral("密度")))};
}

bool SetProductStandard(const QString& product, const QString& standard) {
    RecordSet rs;
    if (!OpenTable(rs, kProducts, QStringLiteral("品名ID"))) return false;
    rs.SetFilter(Filter::Equals(kProduct, NonNull(product)));
    if (rs.Eof()) return false;
    return rs.SetValue(QStringLiteral("标准号"), standard) && rs.Update();
}

namespace {
// Reads row i by position, so it does not depend on where the record set's cursor stands. 光度类型
// reads as 0 when null.
CurveInfo ReadCurve(RecordSet& rs, int i) {
    return CurveInfo{rs.Value(i, kCurveId).toInt(),
                     rs.Value(i, QStringLiteral("标准曲线名称")).toString(),
                     rs.Value(i, QStringLiteral("光度类型")).toInt(),
                     Number(rs.Value(i, QStringLiteral("斜率"))),
                     Number(rs.Value(i, QStringLiteral("截距"))),
                     Number(rs.Value(i, QStringLiteral("倍率"))),
                     Number(rs.Value(i, QStringLiteral("常数")))};
}
}  // namespace

// Every row of 光度曲线表, in the order OpenTable gives them; empty when the table cannot be opened.
QVector<CurveInfo> Curves() {
    QVector<CurveInfo> out;
    RecordSet rs;
    if (!OpenTable(rs, kCurves, kCurveId)) return out;
    const int n = rs.RecordCount();
    for (int i = 0; i < n; ++i) out.append(ReadCurve(rs, i));
    return out;
}

std::optional<CurveInfo> LoadCurve(int curveId) {
    RecordSet rs;
    if (!OpenTable(rs, kCurves, kCurveId)) return std::nullopt;
    rs.SetFilter(Filter::Equals(kCurveId, curveId));
    if (rs.Eof()) return std::nullopt;
    // The filter leaves at most the rows with that 标线ID, and the first of them is returned.
    return ReadCurve(rs, 0);
}

}  // namespace tavrix::data
