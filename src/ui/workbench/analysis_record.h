// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The analysis record ("原始记录"): the result grid of a product printed to PDF with every
// replicate, mean, relative deviation and limit verdict, the key parameters of each method
// (titrant and its concentration included), the analyst, the date and lines to sign.

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tavrix {

class ResultSheet;

struct AnalysisRecordRow {
    QString index, limit, method;
    QStringList replicates;  // always ResultSheet::kReplicates texts, empty where none
    QString mean, deviation;
    QString verdict;  // "合格", "不合格" or "" when the mean is not checked
};

struct AnalysisRecordMethod {
    QString method;
    QVector<QPair<QString, QString>> parameters;  // caption, value
};

struct AnalysisRecord {
    QString product, standard;
    QVector<AnalysisRecordRow> rows;
    QVector<AnalysisRecordMethod> methods;
    QString analyst;
    QDate date;

    // Whether any row holds a result.
    bool HasResults() const;
};

// The product's rows of the sheet (and any spare row holding results); the parameters of each
// listed method are read from the database.
AnalysisRecord CollectAnalysisRecord(const ResultSheet& sheet, const QString& product,
                                     const QString& standard, const QString& analyst,
                                     const QDate& date);

// Writes the record as an A4 landscape PDF; false with a message in error when the file cannot
// be written.
bool WriteAnalysisRecordPdf(const AnalysisRecord& record, const QString& file, QString* error);

}  // namespace tavrix
