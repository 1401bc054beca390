// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The formula service's view of the database: tables and settings read at the moment of use,
// compounds stored with their formula weight.

#include "data/chem_data.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"

namespace tavrix {
namespace {

using test::Exec;
using test::Scalar;

class ChemUiDataTest : public test::DatabaseTest {};

TEST_F(ChemUiDataTest, FormulaDataIsReadAfreshFromTheDatabase) {
    data::FormulaData formulaData = data::LoadFormulaData();
    const auto& elements = formulaData.elements.Elements();
    ASSERT_GE(elements.size(), 100u);
    EXPECT_EQ(elements.front().symbol, "H");
    EXPECT_FLOAT_EQ(elements.front().atomicWeight, 1.008f);
    EXPECT_FALSE(formulaData.replacements.empty());
    EXPECT_TRUE(formulaData.caseCorrection);  // shipped on

    std::string formula = "kclo3";
    EXPECT_FLOAT_EQ(chem::FormulaWeight(formula, formulaData.Context()).weight, 122.545f);
    EXPECT_EQ(formula, "KClO3");

    // A setting switched elsewhere applies to the next read; the override wins over it.
    Exec("UPDATE 设置 SET 项目值 = 0 WHERE 项目 = '更正大小写'");
    Exec("UPDATE 设置 SET 项目值 = 1 WHERE 项目 = '保存新化学式'");
    EXPECT_FALSE(data::CaseCorrectionOn());
    EXPECT_TRUE(data::SaveNewFormulasOn());
    EXPECT_FALSE(data::LoadFormulaData().caseCorrection);
    EXPECT_TRUE(data::LoadFormulaData(true).caseCorrection);

    // A renamed row is still found by its fixed number.
    Exec("UPDATE 设置 SET 项目 = 'case' WHERE \"项目ID\" = 1");
    Exec("UPDATE 设置 SET 项目值 = 1 WHERE \"项目ID\" = 1");
    EXPECT_TRUE(data::CaseCorrectionOn());
    Exec("DELETE FROM 设置");
    EXPECT_FALSE(data::CaseCorrectionOn());
}

TEST_F(ChemUiDataTest, AddCompoundStoresTheFormulaWeight) {
    const QString name = QStringLiteral("O'Neil's 硫酸铯");  // apostrophes must be harmless
    EXPECT_FALSE(data::CompoundFormulaExists("Cs2SO4"));
    EXPECT_TRUE(data::AddCompound(name, "cs2so4", "盐").Empty());
    EXPECT_EQ(Scalar("SELECT 分子式 FROM 化合物表 WHERE 名称 = ?", {name}).toString(), "Cs2SO4");
    EXPECT_EQ(Scalar("SELECT 类别 FROM 化合物表 WHERE 名称 = ?", {name}).toString(), "盐");
    // Stored as the float's decimal: 2 × 132.91 + 32.06 + 4 × 15.999.
    EXPECT_DOUBLE_EQ(Scalar("SELECT 分子量 FROM 化合物表 WHERE 名称 = ?", {name}).toDouble(),
                     361.876);
    EXPECT_TRUE(data::CompoundFormulaExists("Cs2SO4"));
    // Found as typed although case correction would upper-case its Latin letters.
    EXPECT_TRUE(data::CompoundNameExists(name));
    EXPECT_TRUE(data::CompoundNameExists(QStringLiteral("五水合硫酸铜")));
    EXPECT_FALSE(data::CompoundNameExists(QStringLiteral("没有的化合物")));
}

TEST_F(ChemUiDataTest, AddCompoundRefusesWhatItCannotStore) {
    const int before = Scalar("SELECT COUNT(*) FROM 化合物表").toInt();
    struct Case {
        QString name, formula, message;
    };
    const Case cases[] = {
        {"", "H2O", "化合物名称不能为空!"},
        {"水", "H2O", "名称“水”已经存在,化合物没有保存!"},  // 名称 is unique
        {"坏的", "CuSO4&", "分子式的最前和最后一个字符不能是'&'!"},
        {"空的", "", "化学式不正确,化合物没有保存!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QString::fromStdString(data::AddCompound(c.name, c.formula, "其它").text),
                  c.message)
            << c.name.toStdString();
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 化合物表").toInt(), before);
}

TEST_F(ChemUiDataTest, IonsComeInTableOrderByCategory) {
    const QVector<data::Ion> cations = data::Ions(QStringLiteral("阳"));
    const QVector<data::Ion> anions = data::Ions(QStringLiteral("阴"));
    ASSERT_FALSE(cations.isEmpty());
    ASSERT_FALSE(anions.isEmpty());
    EXPECT_EQ(cations.front().name, "氢");
    EXPECT_EQ(cations.front().charge, 1);
    for (const data::Ion& ion : anions) EXPECT_LT(ion.charge, 0) << ion.name.toStdString();
}

}  // namespace
}  // namespace tavrix
