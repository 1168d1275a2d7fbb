// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/DrawParser.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// A draw as one line of text, so that a table of cases can name the draws a text must give:
// "ロト６ 1 2000-10-05: 2 8 10 13 27 30" (the draw number and the date only when the line has
// them). A draw of no certain game names the games it may be and the longest run of them:
// "ロト６|ロト７: 1 2 3 4 5 6 7".
inline QString DrawText(const TDraw& draw) {
    if (draw.Ambiguous()) {
        QStringList names;
        int count = 0;
        for (const TGame* game : draw.Choices()) {
            names << game->Name();
            count = std::max(count, game->Count());
        }
        QString text = names.join(QLatin1Char('|'));
        if (draw.Number > 0)
            text += QStringLiteral(" %1").arg(draw.Number);
        text += QLatin1Char(':');
        for (int i = 0; i < count; ++i)
            text += QStringLiteral(" %1").arg(draw.Numbers[i]);
        return text;
    }
    QString text = draw.Game()->Name();
    if (draw.Number > 0)
        text += QStringLiteral(" %1").arg(draw.Number);
    if (draw.Date().isValid())
        text += QLatin1Char(' ') + draw.Date().toString(Qt::ISODate);
    text += QLatin1Char(':');
    for (int i = 0; i < draw.Game()->Count(); ++i)
        text += QStringLiteral(" %1").arg(draw.Numbers[i]);
    return text;
}

inline QStringList DrawTexts(const TParsedDraws& parsed) {
    QStringList texts;
    for (const TDraw& draw : parsed.Draws)
        texts.append(DrawText(draw));
    return texts;
}

inline QStringList Texts(std::initializer_list<const char*> utf8) {
    QStringList texts;
    for (const char* t : utf8)
        texts.append(QString::fromUtf8(t));
    return texts;
}

// Writes bytes to a file of the folder and answers its path.
inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

inline QByteArray ReadFixture(const QString& name) {
    QFile file(QStringLiteral(KOROBIN_TEST_DATA "/history/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
