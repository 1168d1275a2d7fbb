// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ResultFile.h"

#include "Exception.h"
#include "csv/CsvReader.h"
#include "files/RegularFile.h"
#include "files/ShownPath.h"
#include "history/ImportMessages.h"

#include <QFile>
#include <QStringDecoder>

namespace {

constexpr qint64 ChunkSize = qint64(64) << 10;

enum class TEncoding { Utf8, Utf8WithBom, Utf16LE, Utf16BE, ShiftJis };

// A file taken for UTF-8 from its first piece proved not to be further on.
struct TNotUtf8 {};

[[noreturn]] void RaiseNotText(const QString& path) {
    throw Exception(QStringLiteral("ファイル %1 はテキストファイルではありません。抽せん結果の CSV "
                                   "ファイルを選んでください。")
                        .arg(ShownPath(path)));
}

// The byte order mark decides; without one, a first piece that is valid UTF-8 makes UTF-8 the
// guess (a Shift_JIS text of any length is hardly ever valid UTF-8), anything else is Shift_JIS.
TEncoding GuessEncoding(const QByteArray& head) {
    if (head.startsWith("\xEF\xBB\xBF"))
        return TEncoding::Utf8WithBom;
    if (head.startsWith("\xFF\xFE"))
        return TEncoding::Utf16LE;
    if (head.startsWith("\xFE\xFF"))
        return TEncoding::Utf16BE;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(head); // a character cut at the end is no error
    return utf8.hasError() ? TEncoding::ShiftJis : TEncoding::Utf8;
}

QStringDecoder DecoderFor(TEncoding encoding) {
    switch (encoding) {
    case TEncoding::Utf16LE:
        return QStringDecoder(QStringDecoder::Utf16LE);
    case TEncoding::Utf16BE:
        return QStringDecoder(QStringDecoder::Utf16BE);
    case TEncoding::ShiftJis:
        // Qt's ICU converter of CP932, with the NEC and IBM extensions Windows writes.
        return QStringDecoder("windows-31j");
    default:
        return QStringDecoder(QStringDecoder::Utf8);
    }
}

// Text holds no control character but tabs, line ends, form feeds and the end-of-file mark of
// old editors (which the Shift_JIS converter also gives for bytes it cannot read).
bool IsText(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f' && u != u'\v' &&
            u != 0x1A)
            return false;
    }
    return true;
}

TParsedDraws ReadAs(QFile& file, TEncoding encoding, const QString& path, const TGame& shownGame,
                    const TReadProgress& progress) {
    if (!file.seek(0))
        throw Exception(QStringLiteral("ファイル %1 を読み込めません。").arg(ShownPath(path)));
    QStringDecoder decoder = DecoderFor(encoding);
    if (!decoder.isValid())
        throw Exception(
            QStringLiteral("ファイル %1 の文字コードを読み込めません。").arg(ShownPath(path)));
    TCsvReader reader;
    TDrawParser parser(shownGame);
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    QString line;
    while (true) {
        const qint64 read = file.read(chunk.data(), ChunkSize);
        if (read < 0)
            throw Exception(QStringLiteral("ファイル %1 を読み込めません。").arg(ShownPath(path)));
        if (read == 0)
            break;
        const QString text = decoder.decode(QByteArrayView(chunk.constData(), read));
        if (encoding == TEncoding::Utf8 && decoder.hasError())
            throw TNotUtf8{};
        if (!IsText(text))
            RaiseNotText(path);
        reader.Feed(text);
        while (reader.NextLine(line))
            parser.ParseLine(line, reader.LineNumber());
        if (progress && !progress(file.pos(), file.size()))
            throw TReadStopped{};
        if (reader.Pending() > MaxResultLineLength)
            throw Exception(QStringLiteral("ファイル %1 の %2 行目が長すぎます。抽せん結果の CSV "
                                           "ファイルを選んでください。")
                                .arg(ShownPath(path))
                                .arg(reader.LineNumber() + 1));
    }
    reader.Finish();
    while (reader.NextLine(line))
        parser.ParseLine(line, reader.LineNumber());
    return parser.Finish();
}

} // namespace

TParsedDraws ReadResultFile(const QString& path, const TGame& shownGame,
                            const TReadProgress& progress) {
    QFile file;
    switch (OpenRegularFile(file, path)) {
    case TOpenOutcome::Opened:
        break;
    case TOpenOutcome::NotRegular:
        throw Exception(QStringLiteral("ファイル %1 を開けません。").arg(ShownPath(path)) +
                        QLatin1Char('\n') + NotRegularSentence());
    default:
        throw Exception(QStringLiteral("ファイル %1 を開けません。").arg(ShownPath(path)));
    }
    if (file.size() > MaxResultFileSize)
        throw Exception(
            QStringLiteral("ファイル %1 は大きすぎます。読み込めるのは %2 MB までのファイルです。")
                .arg(ShownPath(path))
                .arg(MaxResultFileSize >> 20));
    const QByteArray head = file.read(ChunkSize);
    const TEncoding encoding = GuessEncoding(head);
    TParsedDraws parsed;
    try {
        parsed = ReadAs(file, encoding, path, shownGame, progress);
    } catch (const TNotUtf8&) {
        parsed = ReadAs(file, TEncoding::ShiftJis, path, shownGame, progress);
    }
    if (parsed.Draws.isEmpty())
        throw Exception(
            QStringLiteral("ファイル %1 には抽せん結果がありません。").arg(ShownPath(path)) +
            UnreadLinesText(parsed));
    return parsed;
}

QString ResultFileFilter() {
    return QStringLiteral("抽せん結果のファイル (*.csv *.tsv *.txt);;すべてのファイル (*)");
}

TParsedDraws ReadPastedDraws(const QString& text, const TGame& shownGame,
                             const TReadProgress& progress) {
    // Line by line as a file is read, with a look at the progress every so many lines.
    constexpr int LinesBetweenLooks = 4096;
    TCsvReader reader;
    reader.Feed(text);
    reader.Finish();
    TDrawParser parser(shownGame);
    QString line;
    while (reader.NextLine(line)) {
        parser.ParseLine(line, reader.LineNumber());
        if (progress && reader.LineNumber() % LinesBetweenLooks == 0 &&
            !progress(text.size() - reader.Pending(), text.size()))
            throw TReadStopped{};
    }
    TParsedDraws parsed = parser.Finish();
    if (parsed.Draws.isEmpty())
        throw Exception(QStringLiteral("貼り付けたテキストには抽せん結果がありません。") +
                        UnreadLinesText(parsed));
    return parsed;
}
