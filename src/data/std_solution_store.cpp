// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/std_solution_store.h"

#include "data/record_helpers.h"
#include "data/sql_exec.h"

namespace tavrix::data {
namespace {

// An empty text becomes a null string variant, so the column stores NULL rather than an empty
// text.
QVariant TextOrNull(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// Column positions follow the order of kRecipeColumns; a null 式量 becomes "".
StdRecipe RecipeOf(const QSqlQuery& q) {
    return {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).isNull() ? QString() : q.value(4).toString()};
}

// The trailing space lets a WHERE clause be appended directly.
const QString kRecipeColumns = QStringLiteral(
    "SELECT \"方法号\", \"溶液名称\", \"标定方法\", \"基准试剂或标液\", \"式量\" "
    "FROM \"标液标定方法表\" ");

}  // namespace

// The database numbers 标液ID; InsertMain returns it, and it is converted to int here.
std::optional<int> AddStdSolution(const QString& name, double concentration) {
    const std::optional<QVariant> id = InsertMain(
        QStringLiteral("INSERT INTO \"标准溶液表\" (\"溶液名称\", \"浓度\") VALUES (?, ?)"),
        {name, concentration}, QStringLiteral("标液ID"));
    if (!id) return std::nullopt;
    return id->toInt();
}

// Gives false both when the statement fails and when no row has this id (no rows affected).
bool UpdateStdSolution(int id, double concentration) {
    QSqlQuery q;
    if (!ExecMain(QStringLiteral("UPDATE \"标准溶液表\" SET \"浓度\" = ? WHERE \"标液ID\" = ?"),
                  {concentration, id}, &q))
        return false;
    return q.numRowsAffected() > 0;
}

// Deleting an id that does not exist reports false, the same as a failure.
bool DeleteStdSolution(int id) {
    QSqlQuery q;
    if (!ExecMain(QStringLiteral("DELETE FROM \"标准溶液表\" WHERE \"标液ID\" = ?"), {id}, &q))
        return false;
    return q.numRowsAffected() > 0;
}

QStringList RecipeSolutionNames() {
    return DistinctValues(QStringLiteral("标液标定方法表"), QStringLiteral("溶液名称"));
}

QVector<StdRecipe> RecipesNamed(const QString& solution) {
    QVector<StdRecipe> out;
    QSqlQuery q;
    // The solution name is bound, not pasted; rows are returned in 方法号 order.
    if (!ExecMain(kRecipeColumns + QStringLiteral("WHERE \"溶液名称\" = ? ORDER BY \"方法号\""),
                  {solution}, &q))
        return out;
    while (q.next()) out.append(RecipeOf(q));
    return out;
}

// Only the first matching row is read; an unknown id or a failed query gives nothing.
std::optional<StdRecipe> RecipeById(int id) {
    QSqlQuery q;
    if (!ExecMain(kRecipeColumns + QStringLiteral("WHERE \"方法号\" = ?"), {id}, &q) || !q.next())
        return std::nullopt;
    return RecipeOf(q);
}

// 方法号 is left for the database to number. An empty reagent or formulaWeight is stored as NULL,
// while solution and kind are stored as given, even when empty.
std::optional<int> AddRecipe(const StdRecipe& recipe) {
    const std::optional<QVariant> id =
        InsertMain(QStringLiteral("INSERT INTO \"标液标定方法表\" (\"溶液名称\", \"标定方法\", "
                                  "\"基准试剂或标液\", \"式量\") VALUES (?, ?, ?, ?)"),
                   {recipe.solution, recipe.kind, TextOrNull(recipe.reagent),
                    TextOrNull(recipe.formulaWeight)},
                   QStringLiteral("方法号"));
    if (!id) return std::nullopt;
    return id->toInt();
}

QStringList PrimaryStandards() {
    QStringList out;
    QSqlQuery q;
    // The class name is bound as a value; a failed query gives an empty list.
    if (!ExecMain(QStringLiteral("SELECT \"名称\" FROM \"化合物表\" WHERE \"类别\" = ? "
                                 "ORDER BY \"名称\""),
                  {QStringLiteral("基准物")}, &q))
        return out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace tavrix::data
