// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/workbench_fixture.h"

namespace tavrix {

using test::Exec;

// Empties each table the workbench reads, then fills it with a fixed catalogue, so every test
// starts from the same rows whatever an earlier test wrote; the deletes come first so the fixed
// IDs below never collide.
void ArrangeCatalogue() {
    for (const char* table : {"品名表", "分析方法表", "分析方法表_滴定", "分析方法表_重量",
                              "分析方法表_干燥", "分析方法表_光度", "光度曲线表", "标准溶液表"})
        Exec(QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromUtf8(table)));
    // Doubled quotes store one quote in SQL, so 'O''Brien试剂' tests quoting; product 3 has 显示 0 and
    // product 4 is shown while its only method (7) is not.
    Exec(
        "INSERT INTO 品名表 (品名ID, 品名, 标准号, 密度, 显示) VALUES "
        "(1, '硫酸', 'GB/T 534-2014', 1.84, 1), (2, 'O''Brien试剂', '标A', NULL, 1), "
        "(3, '隐藏品', NULL, NULL, 0), (4, '全隐藏', '标B', NULL, 1)");
    // Rows 1–5 give 硫酸 one method of each 分析类别; rows 6–10 are edge cases: a hidden product, a
    // hidden method, a product missing from 品名表, quoted names with a NULL 样品量, and a hidden 硫酸
    // method.
    Exec(
        "INSERT INTO 分析方法表 (方法ID, 品名, 指标ID, 指标, 方法, 指标值, 分析类别, 样品量, 显示) "
        "VALUES "
        "(1, '硫酸', 1, '硫酸含量', '滴定法A', '≥98.0', '滴定', 2, 1),"
        "(2, '硫酸', 1, '硫酸含量', '滴定法B', '≥98.0', '滴定', 3, 1),"
        "(3, '硫酸', 2, '灰分', '重量法', '≤0.02', '重量', 50, 1),"
        "(4, '硫酸', 3, '水分', '烘干法', '≤0.5', '干燥', 5, 1),"
        "(5, '硫酸', 4, '铁含量', '分光光度法', '≤0.005', '光度', 1, 1),"
        "(6, '隐藏品', 1, '含量', '法', NULL, '滴定', 1, 1),"
        "(7, '全隐藏', 1, '含量', '法', NULL, '滴定', 1, 0),"
        "(8, '无此品', 1, '含量', '法', NULL, '滴定', 1, 1),"
        "(9, 'O''Brien试剂', 1, 'O''含量', 'O''法', '>99', '干燥', NULL, 1),"
        "(10, '硫酸', 5, '游离酸', '隐藏法', NULL, '滴定', 1, 0)");
    Exec(
        "INSERT INTO 标准溶液表 (标液ID, 溶液名称, 浓度) VALUES (901, '氢氧化钠', 0.1), (902, "
        "'盐酸', 0.5)");
    // 标液ID 901 and 902 must already exist above; method 2 names 902 as its excess titrant with 25
    // of it.
    Exec(
        "INSERT INTO 分析方法表_滴定 (方法ID, 计算摩尔量, 分析倍数, 标液ID, 过量标液ID, "
        "过量标液体积, "
        "空白类型, 空白体积, 计算单位, 附加) VALUES "
        "(1, 49.04, 1, 901, 0, 0, '标液空白', 0.05, '%', '-0.3'),"
        "(2, 36.46, 10, 901, 902, 25, '无', 0, 'g/L', NULL)");
    // Without a column list these values follow the table's own column order.
    Exec("INSERT INTO 分析方法表_重量 VALUES (3, 1, 0.4116, '%', NULL)");
    Exec("INSERT INTO 分析方法表_干燥 VALUES (4, 1, 1, '%', NULL), (9, NULL, 0, '%', NULL)");
    Exec("INSERT INTO 分析方法表_光度 VALUES (5, 901, '%', 100, 10, NULL, '0.1')");
    Exec(
        "INSERT INTO 光度曲线表 (标线ID, 标准曲线名称, 光度类型, 倍率, 常数, 斜率, 截距) VALUES "
        "(901, '铁曲线', 0, 0, 0, 512.3456, -0.8), (902, '双波长曲线', 2, 1.2, 0, 400, 0.5)");
}

}  // namespace tavrix
