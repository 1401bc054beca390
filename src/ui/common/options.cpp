// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/options.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "engine/reference/colors.h"

namespace tavrix {
namespace {

// Empty until SetProgramFolder is called, so until then every folder option defaults to an empty
// path.
QString g_programFolder;

constexpr const char* kOrganisation = "Tavrix";
constexpr const char* kApplication = "Tavrix";
constexpr const char* kGroup = "选项";

// The folder keys are Chinese, so they are compared after decoding from UTF-8; a Latin-1
// comparison would never match them.
bool IsFolderKey(const QString& key) {
    static const char* const kFolderKeys[] = {
        option::kOpenFolder,         option::kConductometricFolder, option::kPotentiometricFolder,
        option::kLinearSystemFolder, option::kStandardFolder,       option::kResultFolder,
        option::kExcelFolder};
    for (const char* k : kFolderKeys) {
        if (key == QString::fromUtf8(k)) return true;
    }
    return false;
}

}  // namespace

void SetProgramFolder(const QString& folder) { g_programFolder = folder; }
QString ProgramFolder() { return g_programFolder; }

QString UserDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString OptionDefault(const QString& key) {
    // Colour defaults are stored integers in the layout that ColorFromStored reads, returned as
    // text like every option.
    if (key == QLatin1String(option::kFrmBackColor)) return QStringLiteral("32896");
    if (key == QLatin1String(option::kTxtBackColor)) return QStringLiteral("65535");
    if (key == QLatin1String(option::kTxtForeColor)) return QStringLiteral("255");
    if (key == QString::fromUtf8(option::kDatabaseKind))
        return QString::fromUtf8(option::kLocalDatabase);
    if (key == QString::fromUtf8(option::kDatabasePort)) return QStringLiteral("5432");
    // Folder defaults are taken from the program folder at the moment of the call, so a later
    // SetProgramFolder changes them too.
    if (IsFolderKey(key)) return g_programFolder;
    return {};
}

QString Option(const QString& key) {
    // A fresh QSettings on each call means a value another call just wrote is seen at once. An
    // absent key gives an invalid QVariant and so the default; a stored empty string is valid and
    // is returned as an empty string.
    QSettings settings(kOrganisation, kApplication);
    if (settings.status() != QSettings::NoError) return OptionDefault(key);
    settings.beginGroup(kGroup);
    const QVariant v = settings.value(key);
    if (!v.isValid()) return OptionDefault(key);
    return v.toString();
}

void SetOption(const QString& key, const QString& value) {
    // Nothing is checked here; QSettings writes the value out when it is destroyed at the end of
    // the function.
    QSettings settings(kOrganisation, kApplication);
    settings.beginGroup(kGroup);
    settings.setValue(key, value);
}

QColor ColorFromStored(long long stored) {
    const reference::Rgb rgb = reference::StoredToRgb(stored);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

long long ColorToStored(const QColor& color) {
    return reference::RgbToStored({color.red(), color.green(), color.blue()});
}

QColor OptionColor(const QString& key) {
    bool ok = false;
    // Surrounding spaces are trimmed before parsing, so " 255 " reads as 255; text that does not
    // parse falls back to the key's default, and an unknown key to 0.
    long long stored = Option(key).trimmed().toLongLong(&ok);
    if (!ok) stored = OptionDefault(key).toLongLong();
    return ColorFromStored(stored);
}

}  // namespace tavrix
