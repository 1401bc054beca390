// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/value_text.h"

#include "engine/number/number_text.h"

namespace tavrix {
namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}
}  // namespace

double QVal(const QString& text) { return Val(text.toStdString()); }
bool QIsNumeric(const QString& text) { return IsNumeric(text.toStdString()); }
QString QFormatNum(double value, int digits) { return Q(FormatNum(value, digits)); }
QString QFormatNum(float value, int digits) { return Q(FormatNum(value, digits)); }

QString QFormatNum(const QVariant& value, int digits) {
    // A null or invalid variant gives an empty string before any conversion, so an empty stored
    // number never shows as 0.
    if (value.isNull() || !value.isValid()) return QString();
    if (IsNumber(value)) return QFormatNum(value.toDouble(), digits);
    // Strings, dates and other non-numeric types go through their QString form to the std::string
    // overload of FormatNum.
    return Q(FormatNum(value.toString().toStdString(), digits));
}

QString QShortestText(double value) { return Q(ShortestText(value)); }
QString QShortestText(float value) { return Q(ShortestText(value)); }
QString QFormatPattern(double value, const char* pattern) {
    return Q(FormatPattern(value, pattern));
}

QString ValueText(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return QString();
    // Only floating-point values take the shortest form; integers, strings and every other type
    // use QVariant's own toString.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QShortestText(value.toDouble());
    return value.toString();
}

int QDecimalPlaces(const QVariant& value) {
    // Narrowing to float first means the decimals counted are those of the 32-bit value, not of
    // the full double.
    return DecimalPlaces(static_cast<float>(value.toDouble()));
}

QString AnalysisTypeText(std::optional<AnalysisType> type) {
    // An absent type gives a non-null empty string.
    if (!type) return QStringLiteral("");
    const std::string_view name = AnalysisTypeName(*type);
    // A string_view need not end in a null, so its explicit length is passed; fromUtf8 keeps the
    // Chinese names intact.
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

}  // namespace tavrix
