// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

#include "support/programs.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tavrix::test {

// Only the first listed line that matches the program counts. A listed "/opt/x/tool" matches both
// "/opt/x/tool" and "tool". An absolute path must be an executable file; any other name is
// searched for on PATH. A matching line sets listed even when the program is missing, so outside
// CI the caller skips instead of failing.
ProgramLookup FindProgram(const QString& program) {
    QFile list(QStringLiteral(TAVRIX_SOURCE_DIR "/scripts/programs.list"));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return {{}, QStringLiteral("cannot read %1").arg(list.fileName())};
    static const QRegularExpression space(QStringLiteral("\\s+"));
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList fields = line.split(space);
        // The second field names the package for the message, so a line without it is ignored as
        // if absent.
        if (fields.size() < 2) continue;
        const QString& listed = fields[0];
        if (listed != program && QFileInfo(listed).fileName() != program) continue;
        const QString path = listed.startsWith('/')
                                 ? (QFileInfo(listed).isExecutable() ? listed : QString())
                                 : QStandardPaths::findExecutable(listed);
        if (!path.isEmpty()) return {path, {}, true};
        return {{},
                QStringLiteral("missing program: %1 (Debian package %2; scripts/install-deps "
                               "installs it)")
                    .arg(program, fields[1]),
                true};
    }
    return {{},
            QStringLiteral("%1 is not listed in scripts/programs.list: add it with its Debian "
                           "package")
                .arg(program)};
}

bool InCi() {
    const QString ci = qEnvironmentVariable("CI").trimmed().toLower();
    // "CI=true" or "1" count as CI. An unset or empty value, "0", "false" and "False" (lowered
    // first) do not, and surrounding spaces are trimmed.
    return !ci.isEmpty() && ci != QLatin1String("0") && ci != QLatin1String("false");
}

}  // namespace tavrix::test
