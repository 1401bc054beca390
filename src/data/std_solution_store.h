// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Editing the standard solutions (标准溶液表) and the standardisation recipes (标液标定方法表).

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace tavrix::data {

// Adds a prepared concentration; the new 标液ID, or nothing when it could not be stored.
std::optional<int> AddStdSolution(const QString& name, double concentration);
// Sets the concentration of a row; false when the row does not exist (or cannot be written).
bool UpdateStdSolution(int id, double concentration);
// Deletes a row by its 标液ID; false when nothing was deleted.
bool DeleteStdSolution(int id);

inline const QString kRecipeByTitrant = QStringLiteral("标液滴定");
inline const QString kRecipeByPrimary = QStringLiteral("基准物标定");
inline const QString kRecipeByPreparation = QStringLiteral("基准物配制");

struct StdRecipe {
    int id = 0;        // 方法号
    QString solution;  // 溶液名称
    QString kind;      // 标定方法
    QString reagent;   // 基准试剂或标液: a titrant's 标液ID as text, or a primary standard
    QString formulaWeight;  // 式量 as text ("" when missing)
};

// The distinct solution names that have recipes, sorted.
QStringList RecipeSolutionNames();
// The recipes of one solution, by 方法号.
QVector<StdRecipe> RecipesNamed(const QString& solution);
std::optional<StdRecipe> RecipeById(int id);
// Stores a new recipe (formulaWeight as typed; empty stores null); the new 方法号.
std::optional<int> AddRecipe(const StdRecipe& recipe);

// The names of the primary standards: compounds of class "基准物", by 名称.
QStringList PrimaryStandards();

}  // namespace tavrix::data
