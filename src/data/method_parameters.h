// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The workbench's typed view of the catalogue: a product's rows and details, a method with the
// parameters of its analysis type, the standard curves and standard solutions it refers to.
// Every read and write goes by the rows' own keys; a method is saved in one transaction.

#include <QString>
#include <QVector>
#include <optional>

#include "engine/analysis/analysis_type.h"

namespace tavrix::data {

struct TitrationParameters {
    std::optional<double> molarMass;      // 计算摩尔量
    std::optional<double> multiple;       // 分析倍数
    int stdSolutionId = 0;                // 标液ID
    int excessStdSolutionId = 0;          // 过量标液ID
    std::optional<double> excessVolume;   // 过量标液体积
    QString blankType;                    // 空白类型
    std::optional<double> blankVolume;    // 空白体积
    std::optional<double> density;        // 密度
    std::optional<double> madeUpVolume;   // 配制体积, kept for the analysis multiple
    std::optional<double> aliquotVolume;  // 试样体积, kept for the analysis multiple
};

struct GravimetricParameters {
    std::optional<double> multiple;  // 分析倍数
    std::optional<double> factor;    // 换算系数
};

struct DryingParameters {
    std::optional<double> factor;  // 换算系数
    std::optional<bool> solids;    // 计算固形物
};

struct PhotometricParameters {
    int curveId = 0;                      // 标线ID
    std::optional<double> totalVolume;    // 配制体积
    std::optional<double> aliquotVolume;  // 试样体积
    std::optional<double> density;        // 密度
};

// One method of 分析方法表 and its row of the parameter table of its type.
struct MethodParameters {
    int methodId = 0;
    QString product, index, method, limit;
    std::optional<AnalysisType> type;    // 分析类别; nothing for a type outside the four
    std::optional<double> sampleAmount;  // 样品量
    QString procedure;                   // 过程, rich text
    int version = 0;                     // 行版本 as read; a save expects the row still there

    bool hasTypeRow = false;      // the parameter row exists
    std::optional<QString> unit;  // 计算单位
    QString additive;             // 附加
    TitrationParameters titration;
    GravimetricParameters gravimetric;
    DryingParameters drying;
    PhotometricParameters photometric;
};

// kConflict: another workstation wrote the method since it was read (its 行版本 moved on);
// nothing was stored, and kConflictMessage says so.
enum class SaveMethodStatus { kSaved, kNoCurve, kFailed, kConflict };

class MethodStore {
  public:
    // The method and its parameter row; nothing when 分析方法表 has no such row.
    static std::optional<MethodParameters> Load(int methodId);
    // Stores 分析类别 (and 过程 when withProcedure) in the method's row and the parameters of its
    // type in its parameter row (added when missing), all or nothing. A photometric method
    // without a curve is refused before anything is written (kNoCurve). The method's 行版本 must
    // still be parameters.version and is raised by one (the new one in *newVersion).
    static SaveMethodStatus Save(const MethodParameters& parameters, bool withProcedure,
                                 int* newVersion = nullptr);
    // The method's 行版本; nothing when there is no such method.
    static std::optional<int> Version(int methodId);
    static bool SaveProcedure(int methodId, const QString& html);
    static bool SetSampleAmount(int methodId, double amount);
    static bool SetAdditive(int methodId, AnalysisType type, const QString& additive);
    // Every method of the product's index takes the limit; all rows or none.
    static bool SetIndexLimit(const QString& product, const QString& index, const QString& limit);
};

// A row of the result grid: one method of the product.
struct ProductMethodRow {
    int methodId = 0;
    QString index, limit, method;
};
// Every method of the product (shown or not), in the order they were added.
QVector<ProductMethodRow> ProductMethodRows(const QString& product);

struct ProductDetails {
    QString standard;               // 标准号
    std::optional<double> density;  // 密度
};
// The product's first 品名表 row; nothing when it has none.
std::optional<ProductDetails> LoadProduct(const QString& product);
bool SetProductStandard(const QString& product, const QString& standard);

// A standard curve of 光度曲线表.
struct CurveInfo {
    int id = 0;
    QString name;
    int mode = 0;  // 光度类型
    std::optional<double> slope, intercept, ratio, constant;
};
QVector<CurveInfo> Curves();
std::optional<CurveInfo> LoadCurve(int curveId);

}  // namespace tavrix::data
