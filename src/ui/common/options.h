// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The user's options: strings in QSettings (organisation and application "Tavrix", group
// "选项"), read afresh at every use so that a change takes effect at once. A missing or
// unreadable key yields its default; nothing is written at start-up.

#include <QColor>
#include <QString>

namespace tavrix {

namespace option {
inline constexpr const char* kFrmBackColor = "frmBackColor";
inline constexpr const char* kTxtBackColor = "txtBackColor";
inline constexpr const char* kTxtForeColor = "txtForeColor";
inline constexpr const char* kOpenFolder = "打开文件夹";
inline constexpr const char* kConductometricFolder = "电导滴定文件夹";
inline constexpr const char* kPotentiometricFolder = "电位滴定文件夹";
inline constexpr const char* kLinearSystemFolder = "线性方程组文件夹";
inline constexpr const char* kStandardFolder = "标准文件夹";
inline constexpr const char* kResultFolder = "分析结果文件夹";
inline constexpr const char* kExcelFolder = "Excel文件夹";
// Where the database is: kLocalDatabase (the default) or kServerDatabase, and the server's
// address. The password is never stored with the options.
inline constexpr const char* kDatabaseKind = "数据库";
inline constexpr const char* kLocalDatabase = "本地文件";
inline constexpr const char* kServerDatabase = "服务器";
inline constexpr const char* kDatabaseHost = "数据库主机";
inline constexpr const char* kDatabasePort = "数据库端口";
inline constexpr const char* kDatabaseName = "数据库名称";
inline constexpr const char* kDatabaseUser = "数据库用户";
}  // namespace option

// The folder that folder options default to, where file dialogs start when no option names one.
// The workbench sets the user's documents folder (UserDocumentsFolder), never the data folder,
// whose database files are not the user's to browse.
void SetProgramFolder(const QString& folder);
QString ProgramFolder();
// The user's documents folder (the home folder when the desktop names none).
QString UserDocumentsFolder();

// The default of a key ("" for unknown keys).
QString OptionDefault(const QString& key);
// The stored text of a key, or its default.
QString Option(const QString& key);
void SetOption(const QString& key, const QString& value);

// Colours are stored as decimal integers in the 0x00BBGGRR layout.
QColor ColorFromStored(long long stored);
long long ColorToStored(const QColor& color);
QColor OptionColor(const QString& key);

}  // namespace tavrix
