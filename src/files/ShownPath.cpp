// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ShownPath.h"

#include <QDir>
#include <QFileInfo>

QString ShownText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            shown += QStringLiteral("\\n");
        else if (u == u'\r')
            shown += QStringLiteral("\\r");
        else if (u == u'\t')
            shown += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029)
            shown += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            shown += c;
    }
    return shown;
}

QString ShownPath(const QString& path) {
    return ShownText(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}
