// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/solutions/formula_pair.h"

#include <QComboBox>

#include "data/chem_data.h"
#include "engine/chem/formula.h"

namespace tavrix {

solutions::FormulaPair ReadFormulaPair(const QString& formula0, const QString& formula1,
                                       const QString& element) {
    // The formula data is loaded again on every call, and the same context serves both formulas.
    const data::FormulaData formulaData = data::LoadFormulaData();
    const chem::FormulaContext context = formulaData.Context();
    const std::string symbol = element.trimmed().toStdString();
    solutions::FormulaPair pair;
    std::string f0 = formula0.trimmed().toStdString();
    std::string f1 = formula1.trimmed().toStdString();
    // An empty formula is not weighed, so its weight keeps the pair's default.
    if (!f0.empty()) pair.weight0 = chem::FormulaWeight(f0, context).weight;
    if (!f1.empty()) pair.weight1 = chem::FormulaWeight(f1, context).weight;
    if (!symbol.empty()) {
        // Atoms are counted only in formulas that gave a positive weight, so a refused formula
        // keeps the default count.
        if (pair.weight0 > 0) pair.count0 = chem::ElementCount(f0, symbol, context);
        if (pair.weight1 > 0) pair.count1 = chem::ElementCount(f1, symbol, context);
    }
    return pair;
}

QStringList ElementsOf(const QString& formula) {
    const data::FormulaData formulaData = data::LoadFormulaData();
    std::string f = formula.trimmed().toStdString();
    QStringList out;
    if (f.empty()) return out;
    const QString list = QString::fromStdString(chem::ElementList(f, formulaData.Context()));
    // The element list comes as symbols separated by backslashes. Empty pieces are dropped, so
    // "Na\Cl\" gives {"Na", "Cl"}.
    if (!list.isEmpty()) out = list.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return out;
}

void FillElements(QComboBox* elements, const QString& formula) {
    elements->clear();
    elements->addItems(ElementsOf(formula));
    // An empty or refused formula leaves the list empty, with empty current text.
    if (elements->count() > 0) elements->setCurrentIndex(0);
}

QString ElementCountTip(const solutions::FormulaPair& pair) {
    return QStringLiteral("分析化学式和计算化学式的主元素个数分别为%1和%2")
        .arg(pair.count0)
        .arg(pair.count1);
}

void FillFormulas(QComboBox* list) {
    // clear() also wipes the edit text, so the typed text is saved here and put back after
    // refilling.
    const QString typed = list->currentText();
    list->clear();
    for (const data::CompoundEntry& c : data::Compounds()) {
        // Compounds without a formula are skipped.
        if (!c.formula.isEmpty()) list->addItem(c.formula);
    }
    // No compound is preselected; only the restored text shows.
    list->setCurrentIndex(-1);
    list->setEditText(typed);
}

}  // namespace tavrix
