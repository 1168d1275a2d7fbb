// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

// Reading CSV and TSV text: TCsvReader cuts decoded text, fed in pieces of any size, into lines;
// SplitCsvLine cuts a line into its fields.
//
// A record is one line. A line ends at CR LF, LF or CR, also inside quotes: the files this
// program reads never break a field over two lines, and a quote left open by mistake must not
// swallow the rest of the file into one field.
class TCsvReader {
public:
    // Appends the next piece of text. A CR at the end of a piece waits for the next one, which
    // may begin with the LF of the same line end.
    void Feed(QStringView text);
    // The text is complete: the last line needs no line end.
    void Finish();
    // Takes the next complete line, without its line end; false when no complete line is left.
    bool NextLine(QString& line);
    // The number of the line NextLine gave last, counting from 1.
    int LineNumber() const { return FLineNumber; }
    // The length of the text that waits for its line end.
    qsizetype Pending() const { return FBuffer.size() - FPos; }

private:
    QString FBuffer;
    qsizetype FPos = 0;
    bool FFinished = false;
    int FLineNumber = 0;
};

// The separator of a line: a tab when one stands outside quotes, otherwise a comma when one
// does, otherwise none (a null QChar).
QChar CsvSeparator(QStringView line);

// The fields of a line. A field that begins with a quote runs to the next single quote; a doubled
// quote inside it stands for one quote; text after the closing quote up to the separator is kept.
// Other fields are taken as they are. Blanks around fields are kept.
QStringList SplitCsvLine(QStringView line, QChar separator);
