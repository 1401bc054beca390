// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/database_option.h"

#include "ui/common/options.h"
#include "ui/common/prompt.h"

namespace tavrix {
namespace {

// The password typed this run, for reopening after a restore or a change of options.
QString& RememberedPassword() {
    // A function-local static, so it starts empty and lasts for the whole run; it is held in
    // memory only.
    static QString password;
    return password;
}

// Only a failure whose text mentions a password or authentication, in any case, leads to asking
// the user; any other failure is returned at once.
bool LoginRefused(const QString& error) {
    return error.contains(QLatin1String("password"), Qt::CaseInsensitive) ||
           error.contains(QLatin1String("authentication"), Qt::CaseInsensitive);
}

}  // namespace

std::optional<data::ServerSettings> ServerOption() {
    if (Option(QString::fromUtf8(option::kDatabaseKind)) !=
        QString::fromUtf8(option::kServerDatabase))
        return std::nullopt;
    data::ServerSettings server;
    server.host = Option(QString::fromUtf8(option::kDatabaseHost)).trimmed();
    bool ok = false;
    server.port = Option(QString::fromUtf8(option::kDatabasePort)).trimmed().toInt(&ok);
    // A port that is not a number or lies outside 1..65535, such as "abc", 0 or 70000, becomes
    // 5432.
    if (!ok || server.port <= 0 || server.port > 65535) server.port = 5432;
    server.database = Option(QString::fromUtf8(option::kDatabaseName)).trimmed();
    server.user = Option(QString::fromUtf8(option::kDatabaseUser)).trimmed();
    // With no host or no database name the options fall back to the local file in
    // OpenConfiguredDatabase.
    if (server.host.isEmpty() || server.database.isEmpty()) return std::nullopt;
    return server;
}

bool OpenConfiguredDatabase(const QString& folder, bool readOnly) {
    data::Database& db = data::Database::Current();
    std::optional<data::ServerSettings> server = ServerOption();
    if (!server) return db.Open(folder, readOnly);
    // The first try uses the password remembered this run, which is empty until a typed one has
    // worked.
    server->password = RememberedPassword();
    if (db.OpenServer(*server, folder)) return true;
    if (!LoginRefused(db.LastError())) return false;
    const std::optional<QString> password = Prompt().PasswordInput(
        QStringLiteral("数据库服务器 %1 的用户 %2 的密码:").arg(server->host, server->user),
        QStringLiteral("Tavrix"));
    // A cancelled prompt gives false, and LastError still holds the server's refusal.
    if (!password) return false;
    server->password = *password;
    if (!db.OpenServer(*server, folder)) return false;
    // Stored only after the login succeeds, so a wrong password is not offered again on the next
    // open.
    RememberedPassword() = *password;
    return true;
}

}  // namespace tavrix
