// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv/CsvReader.h"

void TCsvReader::Feed(QStringView text) {
    if (FPos > 0 && FPos >= FBuffer.size() / 2) {
        // Drop the lines already taken before the buffer grows, so that it holds no more than
        // the unfinished line and the new piece.
        FBuffer.remove(0, FPos);
        FPos = 0;
    }
    FBuffer.append(text);
}

void TCsvReader::Finish() {
    FFinished = true;
}

bool TCsvReader::NextLine(QString& line) {
    const qsizetype size = FBuffer.size();
    const QChar* data = FBuffer.constData();
    for (qsizetype i = FPos; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        qsizetype next = i + 1;
        if (c == u'\r') {
            if (next == size && !FFinished)
                return false; // the LF of a CR LF may come with the next piece
            if (next < size && data[next] == u'\n')
                ++next;
        }
        line = FBuffer.mid(FPos, i - FPos);
        FPos = next;
        ++FLineNumber;
        return true;
    }
    if (FFinished && FPos < size) {
        line = FBuffer.mid(FPos);
        FPos = size;
        ++FLineNumber;
        return true;
    }
    return false;
}

QChar CsvSeparator(QStringView line) {
    bool quoted = false;
    bool comma = false;
    for (QChar c : line) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'\t')
            return QLatin1Char('\t');
        else if (!quoted && c == u',')
            comma = true;
    }
    return comma ? QLatin1Char(',') : QChar();
}

QStringList SplitCsvLine(QStringView line, QChar separator) {
    QStringList fields;
    const qsizetype size = line.size();
    qsizetype i = 0;
    while (true) {
        qsizetype end = 0;
        if (i < size && line[i] == u'"') {
            QString field;
            ++i;
            while (i < size) {
                const qsizetype quote = line.indexOf(u'"', i);
                if (quote < 0) {
                    field += line.mid(i); // left open: the field runs to the line end
                    i = size;
                    break;
                }
                field += line.mid(i, quote - i);
                i = quote + 1;
                if (i < size && line[i] == u'"') {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    break;
                }
            }
            end = line.indexOf(separator, i);
            if (end < 0)
                end = size;
            field += line.mid(i, end - i);
            fields.append(field);
        } else {
            // Most fields: taken as they are, in one piece.
            end = line.indexOf(separator, i);
            if (end < 0)
                end = size;
            fields.append(line.mid(i, end - i).toString());
        }
        if (end >= size)
            break;
        i = end + 1;
    }
    return fields;
}
