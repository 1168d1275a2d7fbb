// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/DrawParser.h"

#include "csv/CsvReader.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

// Lines without a heading: a run of numbers after the date longer than the fewest main numbers
// of any game can be more than one game. A Loto 6 draw is six main numbers, then perhaps the bonus
// number and the prizes; a Mini Loto draw is five main numbers, then perhaps its bonus number and
// the prizes; a Loto 7 draw seven main numbers, then perhaps its two bonus numbers and the prizes.
// So "1,2000/10/05,2,8,10,13,27,30,39,…" could be six main numbers or five and a bonus, and seven
// numbers all at most 37 could be Loto 6 with its bonus or Loto 7 without its bonuses.
//
// Such lines are settled once the whole text is read, for each shape of line (the separator and
// the count of fields: every line of one game in one file has the same shape, and the games'
// lines differ in their count of prize columns). A game is out for a shape when one of its lines
// has a number above the game's highest but within another game's among the numbers a draw of
// the game gives (its main and bonus numbers): a number from 32 to 43 among the first six makes
// the lines no Mini Loto, one from 38 to 43 among the first nine no Loto 7. A game that the
// window's game does not decide (Loto 7) is left only when every line holds a draw of it at the
// start of its run: numbers in range, none twice, and not a run that stops within its bonus
// numbers while the line goes on (Mini Loto's five numbers, bonus and first prize count are seven
// numbers followed by a prize). When one game is left, it is the game. When more are left, the one
// with the lowest highest number is the game once its lines are too many for another's draws to
// have kept below it by chance, less than once in 500 files: six numbers of Mini Loto (five main
// numbers and the bonus) never exceed 31, while only one Loto 6 draw in eight keeps all six at or
// below 31, so three lines make Mini Loto; a Loto 6 draw keeps seven numbers at or below 37 one
// time in three, so six lines without a higher number make Loto 7.
//
// A shape of fewer lines tells too little. Between Loto 6 and Mini Loto it is the game the window
// shows, as a player who pastes a row of six numbers into the Loto 6 table means a Loto 6 draw;
// the question before the import shows the game. Where another game (Loto 7) could be the game
// too, the other lines of the text decide when all of them are of one of the games the shape can
// be; else the player is asked which game the lines are (the draws are ambiguous). A run that ends
// in a bonus number set apart, as in "02 08 10 13 27 30 (39)" or "… 30 ボーナス 39", says its game
// itself by its count, and so does a run that only one game's main numbers fit (five).
// A line with neither date nor draw number is read from its first number on.
//
// A form of line (the shape of a separated line; for a line cut at blanks the length of its run)
// that only one or two lines of the text have, while another form has ten lines or more, is
// doubtful: such lines are a note, another game's line or a line of another layout far more
// often than a draw, as two Mini Loto lines with an extra column among forty ordinary ones.
// Their draws are kept, marked, for the player to add or not; a doubtful shape whose game its
// numbers cannot tell takes the game of most of the text's draws rather than the game shown.

namespace {

// How seldom the lines of a shape may have kept below a game's highest number by chance when
// they are read as that game's (see above).
constexpr double ChanceOfAMisreadFile = 1.0 / 500;
// A form of at most this many lines is doubtful beside a form of at least DominantFormLines.
constexpr int DoubtfulFormLines = 2;
constexpr int DominantFormLines = 10;

// Full-width digits, letters, blanks and brackets and half-width katakana become their ordinary
// forms (NFKC), so that "第１数字", "２０００年" and "ﾎﾞｰﾅｽ" read as "第1数字", "2000年" and
// "ボーナス".
QString Normalized(const QString& text) {
    QString result = text;
    if (result.startsWith(QChar(0xFEFF)))
        result.remove(0, 1);
    for (QChar c : result) {
        if (c.unicode() > 0x7F)
            return result.normalized(QString::NormalizationForm_KC);
    }
    return result;
}

// Blanks inside a draw number or a date ("第 1 回", "2000年 10月 5日", "令和 6年 5月 23日",
// "5月 23日") would cut it into several tokens.
void JoinMarks(QString& line) {
    const bool dated = line.contains(u'月');
    if (!line.contains(u'第') && !dated)
        return;
    static const QRegularExpression drawNumber(QStringLiteral("第\\s+(\\d+)\\s*回|第(\\d+)\\s+回"));
    static const QRegularExpression date(QStringLiteral(
        "(?:(令和|平成)\\s*)?(\\d{1,4}|元)\\s*年\\s*(\\d{1,2})\\s*月\\s*(\\d{1,2})\\s*日"));
    static const QRegularExpression monthDay(
        QStringLiteral("(\\d{1,2})\\s+月\\s*(\\d{1,2})\\s*日|"
                       "(\\d{1,2})\\s*月\\s+(\\d{1,2})\\s*日|"
                       "(\\d{1,2})\\s*月\\s*(\\d{1,2})\\s+日"));
    line.replace(drawNumber, QStringLiteral("第\\1\\2回"));
    if (dated) {
        line.replace(date, QStringLiteral("\\1\\2年\\3月\\4日"));
        line.replace(monthDay, QStringLiteral("\\1\\3\\5月\\2\\4\\6日"));
    }
}

// Splits at blanks, dropping empty parts.
QStringList SplitAtBlanks(QStringView text) {
    QStringList parts;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool blank = i == text.size() || text[i].isSpace();
        if (!blank && start < 0)
            start = i;
        else if (blank && start >= 0) {
            parts.append(text.mid(start, i - start).toString());
            start = -1;
        }
    }
    return parts;
}

// The fields of a line with its separator, blanks around them removed; with no separator the
// line's blank-separated words.
QStringList SplitFields(const QString& line, QChar separator) {
    if (separator.isNull())
        return SplitAtBlanks(line);
    QStringList fields = SplitCsvLine(line, separator);
    for (QString& field : fields) {
        if (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()))
            field = field.trimmed();
    }
    return fields;
}

// Digits only. Values beyond a billion are held as a billion: never a number of a draw.
bool ParseNumber(QStringView text, int& value) {
    if (text.isEmpty())
        return false;
    qint64 v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        v = std::min<qint64>(v * 10 + (c.unicode() - u'0'), 1000000000);
    }
    value = static_cast<int>(v);
    return true;
}

bool IsNumber(QStringView text) {
    int value = 0;
    return ParseNumber(text, value);
}

// "第1回", "第0001回", "1回", "第1回目".
bool ParseDrawMarker(QStringView text, int& value) {
    bool marked = false;
    if (text.startsWith(u'第')) {
        text = text.mid(1);
        marked = true;
    }
    if (text.endsWith(u"回目")) {
        text.chop(2);
        marked = true;
    } else if (text.endsWith(u'回')) {
        text.chop(1);
        marked = true;
    }
    return marked && ParseNumber(text, value) && value > 0;
}

// A draw-number cell: "1", "0001" or "第0001回".
bool ParseDrawNumberCell(QStringView text, int& value) {
    return (ParseNumber(text, value) && value > 0) || ParseDrawMarker(text, value);
}

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Reads one to maxDigits ASCII digits at text[i] on; false when there is none there.
bool ReadDigits(QStringView text, qsizetype& i, int maxDigits, int& value, int& digits) {
    value = 0;
    digits = 0;
    while (i < text.size() && digits < maxDigits && IsAsciiDigit(text[i])) {
        value = value * 10 + (text[i].unicode() - u'0');
        ++digits;
        ++i;
    }
    return digits > 0;
}

bool IsDateSeparator(QChar c) {
    return c == u'/' || c == u'.' || c == u'-';
}

// A date as files and pages write it, with anything after it that is not a digit ("(木)", a
// time):
//   2000/10/05, 2000-10-05, 2000.10.05, 2000年10月5日;
//   24/05/23: a year of two digits, 90 to 99 in the 1990s, the others in the 2000s;
//   R6.5.23, R06/05/23, 令和6年5月23日, 令和元年…, H12.10.5, 平成12年10月5日: the eras Reiwa
//   (2019 = 1) and Heisei (1989 = 1);
//   5月23日: no year, so the text is a date but date stays invalid.
// date is also invalid when the day does not exist. The text is normalized (NFKC): full-width
// digits and the era signs ㋿ and ㍻ have their ordinary forms.
bool ParseDate(QStringView text, QDate& date) {
    if (text.isEmpty())
        return false;
    qsizetype i = 0;
    int eraBase = -1;
    const QChar first = text[0];
    if (text.startsWith(u"令和")) {
        eraBase = 2018;
        i = 2;
    } else if (text.startsWith(u"平成")) {
        eraBase = 1988;
        i = 2;
    } else if (first == u'R' || first == u'r') {
        eraBase = 2018;
        i = 1;
    } else if (first == u'H' || first == u'h') {
        eraBase = 1988;
        i = 1;
    } else if (!IsAsciiDigit(first)) {
        return false;
    }
    int year = 0;
    int yearDigits = 0;
    if (eraBase >= 0 && i < text.size() && text[i] == u'元') {
        year = 1;
        yearDigits = 1;
        ++i;
    } else if (!ReadDigits(text, i, 4, year, yearDigits)) {
        return false;
    }
    if (i >= text.size())
        return false;
    int month = 0;
    int day = 0;
    int digits = 0;
    if (eraBase < 0 && yearDigits <= 2 && text[i] == u'月') {
        // Month and day only.
        month = year;
        ++i;
        if (!ReadDigits(text, i, 2, day, digits) || i >= text.size() || text[i] != u'日')
            return false;
        date = QDate();
        return month >= 1 && month <= 12 && day >= 1 && day <= 31;
    }
    const bool kanji = text[i] == u'年';
    if (!kanji && !IsDateSeparator(text[i]))
        return false;
    if (eraBase >= 0) {
        if (yearDigits > 2 || year < 1)
            return false;
        year += eraBase;
    } else if (yearDigits == 2) {
        year += year >= 90 ? 1900 : 2000;
    } else if (yearDigits != 4) {
        return false;
    }
    ++i;
    if (!ReadDigits(text, i, 2, month, digits) || i >= text.size())
        return false;
    if (text[i] != u'月' && !IsDateSeparator(text[i]))
        return false;
    ++i;
    if (!ReadDigits(text, i, 2, day, digits) || (i < text.size() && IsAsciiDigit(text[i])))
        return false;
    date = QDate(year, month, day);
    return true;
}

// A bonus number set apart from the main numbers: "(39)", "[39]", or a word "ボーナス" / "BONUS".
bool IsBonusMark(const QString& token) {
    if (token.size() >= 3 && (token.front() == u'(' || token.front() == u'[') &&
        (token.back() == u')' || token.back() == u']'))
        return IsNumber(QStringView(token).mid(1, token.size() - 2));
    return token.contains(QStringLiteral("ボーナス")) ||
           token.contains(QLatin1String("bonus"), Qt::CaseInsensitive);
}

QString Shortened(const QString& text) {
    return text.size() <= 20 ? text : text.left(20) + QStringLiteral("…");
}

QString NotANumberReason(const QString& token) {
    return QStringLiteral("「%1」は数字ではありません。").arg(Shortened(token));
}

// "数字が 4 個です。ロト６は 6 個、ミニロトは 5 個、ロト７は 7 個です。"
QString WrongCountReason(int count) {
    QStringList games;
    for (const TGame* game : TGame::All())
        games << QStringLiteral("%1は %2 個").arg(game->Name()).arg(game->Count());
    return QStringLiteral("数字が %1 個です。%2です。")
        .arg(count)
        .arg(games.join(QStringLiteral("、")));
}

// The game whose draws have count main numbers; null for none.
const TGame* GameOfCount(int count) {
    for (const TGame* game : TGame::All()) {
        if (game->Count() == count)
            return game;
    }
    return nullptr;
}

// The fewest main numbers of any game.
int FewestMainNumbers() {
    int fewest = TGame::MaxCount;
    for (const TGame* game : TGame::All())
        fewest = std::min(fewest, game->Count());
    return fewest;
}

// How many games have at most count main numbers.
int GamesUpToCount(int count) {
    const QVector<const TGame*> games = TGame::All();
    return static_cast<int>(std::count_if(games.begin(), games.end(),
                                          [&](const TGame* g) { return g->Count() <= count; }));
}

// The chance that the numbers of one draw of game `other` that stand where a draw of `game`
// gives its numbers all stay at or below the game's highest: C(h, w) / C(H, w).
double ChanceOfKeepingBelow(const TGame& game, const TGame& other) {
    const int w = std::min(game.DrawSize(), other.DrawSize());
    double chance = 1;
    for (int i = 0; i < w; ++i)
        chance *= std::max(0, game.Highest() - i) / double(other.Highest() - i);
    return chance;
}

// Why the game's main numbers break a rule; empty when they keep them all.
QString RuleBroken(const TGame& game, const int* numbers) {
    quint64 seen = 0;
    for (int i = 0; i < game.Count(); ++i) {
        const int n = numbers[i];
        if (n < 1 || n > game.Highest())
            return QStringLiteral("%1 は%2の数字（1～%3）ではありません。")
                .arg(n)
                .arg(game.Name())
                .arg(game.Highest());
        if ((seen >> n) & 1u)
            return QStringLiteral("%1 が重なっています。").arg(n);
        seen |= quint64(1) << n;
    }
    return QString();
}

// What a heading names.
enum class TColumn { Other, Draw, Date, Bonus, Main };

TColumn ColumnOf(const QString& heading, int& mainNumber) {
    QString name;
    for (QChar c : heading) {
        if (!c.isSpace())
            name += c.toLower();
    }
    if (name.contains(QStringLiteral("ボーナス")) || name.contains(QLatin1String("bonus")))
        return TColumn::Bonus;
    // 第1数字, 第1本数字, 本数字1, 数字1, 本数字(1), No1.
    static const QRegularExpression main(
        QStringLiteral("^(?:第([1-9])本?数字|本?数字第?\\(?([1-9])\\)?|no\\.?([1-9]))$"));
    const QRegularExpressionMatch match = main.match(name);
    if (match.hasMatch()) {
        for (int group = 1; group <= 3; ++group) {
            if (match.capturedLength(group) > 0)
                mainNumber = match.captured(group).toInt();
        }
        return TColumn::Main;
    }
    for (const char16_t* suffix : {u"回", u"回号", u"回別"}) {
        if (name.endsWith(QStringView(suffix)))
            return TColumn::Draw;
    }
    for (const char16_t* suffix : {u"日付", u"抽せん日", u"抽選日", u"開催日", u"年月日"}) {
        if (name.endsWith(QStringView(suffix)))
            return TColumn::Date;
    }
    return TColumn::Other;
}

// Whether a line may name main-number columns ("…数字…", "No1"): most lines do not, and are
// spared the look at their headings.
bool MayBeHeading(const QString& line) {
    const QChar* c = line.constData();
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        if ((c[i] == u'数' && c[i + 1] == u'字') ||
            ((c[i] == u'n' || c[i] == u'N') && (c[i + 1] == u'o' || c[i + 1] == u'O')))
            return true;
    }
    return false;
}

// The shape of a line: its separator and its count of fields.
int Shape(QChar separator, qsizetype fields) {
    return (separator.isNull()   ? 0
            : separator == u'\t' ? 1
                                 : 2)
               << 24 |
           static_cast<int>(std::min<qsizetype>(fields, 0xFFFFFF));
}

} // namespace

static_assert(sizeof(TDraw) <= 24, "a draw read is held in 24 bytes at most");

// The game is kept as its place in the game table, counted from 1; 0 is none.
const TGame* TDraw::Game() const {
    const QVector<const TGame*> games = TGame::All();
    return FGame >= 1 && FGame <= games.size() ? games[FGame - 1] : nullptr;
}

void TDraw::SetGame(const TGame* game) {
    FGame = game == nullptr ? 0 : static_cast<quint8>(TGame::All().indexOf(game) + 1);
}

bool TDraw::CanBe(const TGame& game) const {
    const int place = static_cast<int>(TGame::All().indexOf(&game));
    if (place < 0)
        return false;
    return FGame != 0 ? FGame == place + 1 : ((FChoices >> place) & 1u) != 0;
}

QVector<const TGame*> TDraw::Choices() const {
    QVector<const TGame*> games;
    const QVector<const TGame*> all = TGame::All();
    for (int i = 0; i < all.size() && i < 8; ++i) {
        if ((FChoices >> i) & 1u)
            games.append(all[i]);
    }
    return games;
}

void TDraw::SetChoices(const QVector<const TGame*>& games) {
    FChoices = 0;
    const QVector<const TGame*> all = TGame::All();
    for (const TGame* game : games) {
        const int place = static_cast<int>(all.indexOf(game));
        if (place >= 0 && place < 8)
            FChoices = static_cast<quint8>(FChoices | (1u << place));
    }
}

void TDraw::SetDate(const QDate& date) {
    FDay = date.isValid() ? static_cast<qint32>(date.toJulianDay()) : 0;
}

TDrawParser::TDrawParser(const TGame& shownGame) : FShownGame(shownGame) {
    for (const TGame* game : TGame::All())
        FHighestOfAll = std::max(FHighestOfAll, game->Highest());
}

QVector<const TGame*> TDrawParser::Candidates(const TShape& shape) const {
    // The games the window's game decides among are taken as they always were, on their range
    // alone; another game only when its draws fit every line.
    QVector<const TGame*> candidates;
    const QVector<const TGame*> games = TGame::All();
    for (int g = 0; g < games.size(); ++g) {
        const quint32 bit = quint32(1) << g;
        if ((shape.Excluded & bit) || (!games[g]->ShownGameDecides() && (shape.Unfit & bit)))
            continue;
        candidates.append(games[g]);
    }
    return candidates;
}

const TGame* TDrawParser::TellingGame(const TShape& shape,
                                      const QVector<const TGame*>& candidates) {
    if (candidates.size() == 1)
        return candidates.front();
    const TGame* lowest = candidates.front();
    for (const TGame* game : candidates) {
        if (game->Highest() < lowest->Highest())
            lowest = game;
    }
    for (const TGame* other : candidates) {
        if (other != lowest &&
            std::pow(ChanceOfKeepingBelow(*lowest, *other), shape.Lines) > ChanceOfAMisreadFile)
            return nullptr;
    }
    return lowest;
}

void TDrawParser::ParseLine(const QString& rawLine, int lineNumber) {
    QString line = Normalized(rawLine);
    JoinMarks(line);
    const QChar separator = CsvSeparator(line);
    const QStringList fields = SplitFields(line, separator);
    if (fields.isEmpty())
        return;

    // A heading line, at the top or between the parts of joined files: main numbers 1 to n named.
    if (MayBeHeading(line)) {
        THeader header;
        header.Separator = separator;
        QVector<int> mains(TGame::MaxCount + 3, -1);
        int named = 0;
        for (int col = 0; col < fields.size(); ++col) {
            int mainNumber = 0;
            switch (ColumnOf(fields[col], mainNumber)) {
            case TColumn::Draw:
                if (header.DrawCol < 0)
                    header.DrawCol = col;
                break;
            case TColumn::Date:
                if (header.DateCol < 0)
                    header.DateCol = col;
                break;
            case TColumn::Main:
                if (mainNumber - 1 < mains.size() && mains[mainNumber - 1] < 0) {
                    mains[mainNumber - 1] = col;
                    ++named;
                }
                break;
            default:
                break;
            }
        }
        int count = 0;
        while (count < mains.size() && mains[count] >= 0)
            ++count;
        if (count >= FewestMainNumbers() && count == named) {
            header.MainCols = mains.mid(0, count);
            FHeader = header;
            FHasHeader = true;
            return;
        }
    }

    if (FHasHeader)
        ParseWithHeader(separator == FHeader.Separator ? fields
                                                       : SplitFields(line, FHeader.Separator),
                        lineNumber);
    else
        ParseByPosition(fields, separator, lineNumber);
}

void TDrawParser::ParseWithHeader(const QStringList& cells, int lineNumber) {
    const auto cell = [&](int col) {
        return col >= 0 && col < cells.size() ? cells[col] : QString();
    };
    int drawNumber = 0;
    const QString drawCell = cell(FHeader.DrawCol);
    if (!drawCell.isEmpty() && !ParseDrawNumberCell(drawCell, drawNumber)) {
        // Words alone ("合計", "平均") make a line of totals or notes; a draw number written in
        // some other way leaves the draw without one.
        if (std::none_of(drawCell.begin(), drawCell.end(), [](QChar c) { return c.isDigit(); }))
            return PassOver(lineNumber,
                            QStringLiteral("「%1」は回ではありません。").arg(Shortened(drawCell)));
        drawNumber = 0;
    }
    QDate date;
    const bool dated = ParseDate(cell(FHeader.DateCol), date);

    QStringList mains;
    bool anyCell = false;
    bool anyNumber = false;
    for (int col : FHeader.MainCols) {
        mains.append(cell(col));
        anyCell = anyCell || !mains.back().isEmpty();
        anyNumber = anyNumber || IsNumber(mains.back());
    }
    if (!anyCell)
        return; // a blank line
    if (!anyNumber && drawNumber == 0 && !dated)
        return PassOver(lineNumber, QStringLiteral("本数字の列に数字がありません。"));

    int filled = 0;
    while (filled < mains.size() && !mains[filled].isEmpty())
        ++filled;
    for (int i = filled; i < mains.size(); ++i) {
        if (!mains[i].isEmpty())
            return Reject(lineNumber, QStringLiteral("第%1数字が空です。").arg(filled + 1));
    }
    int numbers[TGame::MaxCount + 3] = {};
    for (int i = 0; i < filled; ++i) {
        if (!ParseNumber(mains[i], numbers[i]))
            return Reject(lineNumber, NotANumberReason(mains[i]));
    }
    const TGame* game = GameOfCount(filled);
    if (!game)
        return Reject(lineNumber, WrongCountReason(filled));
    AddDraw(*game, numbers, drawNumber, date, lineNumber, -1);
}

void TDrawParser::ParseByPosition(const QStringList& fields, QChar separator, int lineNumber) {
    // A field may hold several numbers apart by blanks ("02 08 10 13 27 30" in one cell).
    QStringList tokens;
    for (const QString& field : fields) {
        if (!separator.isNull() && field.contains(u' '))
            tokens += SplitAtBlanks(field);
        else
            tokens.append(field);
    }

    // The anchor: the date, or else the draw number "第N回"; with neither, numbers only.
    int dateIndex = -1;
    int markerIndex = -1;
    int drawNumber = 0;
    QDate date;
    for (int i = 0; i < tokens.size() && dateIndex < 0; ++i) {
        int value = 0;
        if (ParseDate(tokens[i], date))
            dateIndex = i;
        else if (markerIndex < 0 && ParseDrawMarker(tokens[i], value)) {
            markerIndex = i;
            drawNumber = value;
        }
    }
    int start = 0;
    int drawNumberIndex = markerIndex;
    if (dateIndex >= 0) {
        start = dateIndex + 1;
        if (markerIndex < 0) {
            // A plain number before the date is the draw number.
            for (int i = 0; i < dateIndex && drawNumberIndex < 0; ++i) {
                if (ParseNumber(tokens[i], drawNumber) && drawNumber > 0)
                    drawNumberIndex = i;
            }
            if (drawNumberIndex < 0)
                drawNumber = 0;
        }
    } else if (markerIndex >= 0) {
        start = markerIndex + 1;
    } else {
        bool anyNumber = false;
        for (const QString& token : tokens) {
            if (token.isEmpty())
                continue;
            if (!IsNumber(token)) // a heading, a total, a title
                return PassOver(
                    lineNumber,
                    QStringLiteral("「%1」は数字でも日付でもありません。").arg(Shortened(token)));
            anyNumber = true;
        }
        if (!anyNumber)
            return;
    }

    // The run: the first numbers after the anchor, words between them passed over ("(木)").
    int i = start;
    for (; i < tokens.size() && !IsNumber(tokens[i]); ++i) {
        int value = 0;
        if (drawNumber == 0 && ParseDrawMarker(tokens[i], value))
            drawNumber = value;
    }
    // The run as far as a draw of any game goes (its main and bonus numbers).
    constexpr int RunKept = TGame::MaxCount + TGame::MaxBonus;
    std::array<int, RunKept> run{};
    int length = 0;
    for (; i < tokens.size(); ++i) {
        int value = 0;
        if (!ParseNumber(tokens[i], value))
            break;
        if (length < RunKept)
            run[length] = value;
        ++length;
    }
    const QString stop = i < tokens.size() ? tokens[i] : QString();
    const bool bonusApart = IsBonusMark(stop);

    if (length == 0) {
        // Nothing after the date: a title with a date, or a draw not yet held, is no draw; numbers
        // before the date are.
        for (int j = 0; j < tokens.size(); ++j) {
            if (j != drawNumberIndex && IsNumber(tokens[j]))
                return Reject(lineNumber, QStringLiteral("日付のあとに数字がありません。"));
        }
        return PassOver(lineNumber, QStringLiteral("日付のあとに数字がありません。"));
    }
    if (length < FewestMainNumbers()) {
        if (!stop.isEmpty() && !bonusApart)
            return Reject(lineNumber, NotANumberReason(stop));
        return Reject(lineNumber, WrongCountReason(length));
    }
    // The form of the line, for the doubt about forms that few lines have (see above).
    const int form = separator.isNull()
                         ? 3 << 24 | (bonusApart ? 1 << 16 : 0) | std::min(length, 0xFFFF)
                         : Shape(separator, fields.size());
    // A run that only one game's main numbers fit, and a run of main numbers set apart from the
    // bonus, say their game.
    if (GamesUpToCount(length) == 1)
        return AddDraw(*GameOfCount(FewestMainNumbers()), run.data(), drawNumber, date, lineNumber,
                       form);
    if (bonusApart) {
        if (const TGame* game = GameOfCount(length))
            return AddDraw(*game, run.data(), drawNumber, date, lineNumber, form);
        return Reject(lineNumber, WrongCountReason(length));
    }

    // More: the game waits for the other lines of this shape.
    const int shape = Shape(separator, fields.size());
    TShape& lines = FShapes[shape];
    ++lines.Lines;
    const QVector<const TGame*> games = TGame::All();
    for (int g = 0; g < games.size(); ++g) {
        const TGame& game = *games[g];
        const quint32 bit = quint32(1) << g;
        if (length < game.Count()) {
            lines.Excluded |= bit;
            continue;
        }
        // A run that stops within the game's bonus numbers while the line goes on gives no draw
        // of the game: its prizes would follow the bonus numbers.
        if (length < game.DrawSize() && (length > game.Count() || !stop.isEmpty()))
            lines.Unfit |= bit;
        const int given = std::min({length, game.DrawSize(), RunKept});
        quint64 seen = 0;
        for (int k = 0; k < given; ++k) {
            const int n = run[k];
            if (n > game.Highest() && n <= FHighestOfAll)
                lines.Excluded |= bit;
            if (n < 1 || n > game.Highest() || ((seen >> n) & 1u))
                lines.Unfit |= bit;
            else
                seen |= quint64(1) << n;
        }
    }
    TDraw draw;
    draw.Number = drawNumber;
    draw.SetDate(date);
    draw.Line = lineNumber;
    bool wide = false;
    std::array<int, TGame::MaxCount> kept{};
    for (int k = 0; k < TGame::MaxCount; ++k) {
        kept[k] = run[k];
        draw.Numbers[k] = static_cast<quint8>(std::min(run[k], 255));
        wide = wide || run[k] > 255;
    }
    const int index = static_cast<int>(FResult.Draws.size());
    if (wide)
        FWideRuns.insert(index, kept);
    FUndecided.append({index, shape});
    FResult.Draws.append(draw);
    FForms.append(form);
    ++FFormLines[form];
}

void TDrawParser::AddDraw(const TGame& game, const int* numbers, int drawNumber, const QDate& date,
                          int lineNumber, int form) {
    const QString broken = RuleBroken(game, numbers);
    if (!broken.isEmpty())
        return Reject(lineNumber, broken);
    TDraw draw;
    draw.SetGame(&game);
    draw.Number = drawNumber;
    draw.SetDate(date);
    draw.Line = lineNumber;
    for (int i = 0; i < game.Count(); ++i)
        draw.Numbers[i] = static_cast<quint8>(numbers[i]);
    FResult.Draws.append(draw);
    FForms.append(form);
    if (form >= 0)
        ++FFormLines[form];
}

void TDrawParser::Reject(int lineNumber, const QString& reason) {
    ++FResult.RejectedCount;
    if (FResult.Rejected.size() < TParsedDraws::MaxRejectedKept)
        FResult.Rejected.append({lineNumber, reason});
}

void TDrawParser::PassOver(int lineNumber, const QString& reason) {
    ++FResult.PassedOverCount;
    if (FResult.PassedOver.size() < TParsedDraws::MaxRejectedKept)
        FResult.PassedOver.append({lineNumber, reason});
}

TParsedDraws TDrawParser::Finish() {
    // Forms that few lines have beside one that many have (see above).
    int mostFormLines = 0;
    for (int lines : std::as_const(FFormLines))
        mostFormLines = std::max(mostFormLines, lines);
    const auto doubtful = [&](int drawIndex) {
        const int form = FForms[drawIndex];
        return form >= 0 && mostFormLines >= DominantFormLines &&
               FFormLines.value(form) <= DoubtfulFormLines;
    };

    // The rejections found here come after those of the lines read; each list is in line order
    // and holds at most the first MaxRejectedKept of its own, so the first of both together are
    // among them.
    QVector<TRejectedLine> streamed = std::move(FResult.Rejected);
    FResult.Rejected.clear();
    const auto numbersOf = [&](const TUndecided& undecided) {
        const TDraw& draw = FResult.Draws[undecided.DrawIndex];
        std::array<int, TGame::MaxCount> numbers{};
        const auto wide = FWideRuns.constFind(undecided.DrawIndex);
        for (int k = 0; k < TGame::MaxCount; ++k)
            numbers[k] = wide != FWideRuns.cend() ? (*wide)[k] : draw.Numbers[k];
        return numbers;
    };
    const auto settle = [&](const TUndecided& undecided, const TGame& game) {
        TDraw& draw = FResult.Draws[undecided.DrawIndex];
        const QString broken = RuleBroken(game, numbersOf(undecided).data());
        if (!broken.isEmpty())
            return Reject(draw.Line, broken);
        draw.SetGame(&game);
        for (int k = game.Count(); k < TGame::MaxCount; ++k)
            draw.Numbers[k] = 0;
    };
    // The player chooses among the games whose rules the numbers keep.
    const auto leaveOpen = [&](const TUndecided& undecided, const QVector<const TGame*>& games) {
        QVector<const TGame*> kept;
        QString firstBroken;
        for (const TGame* game : games) {
            const QString broken = RuleBroken(*game, numbersOf(undecided).data());
            if (broken.isEmpty())
                kept.append(game);
            else if (firstBroken.isEmpty())
                firstBroken = broken;
        }
        if (kept.isEmpty())
            return Reject(FResult.Draws[undecided.DrawIndex].Line, firstBroken);
        if (kept.size() == 1)
            return settle(undecided, *kept.front());
        FResult.Draws[undecided.DrawIndex].SetChoices(kept);
    };
    // The settled draws of each game, doubtful ones left out.
    const auto settledCounts = [&] {
        QHash<const TGame*, int> counts;
        for (int i = 0; i < FResult.Draws.size(); ++i) {
            const TGame* game = FResult.Draws[i].Game();
            if (game && !doubtful(i))
                ++counts[game];
        }
        return counts;
    };

    // First the lines whose shape tells their game, or that the game shown settles.
    QVector<TUndecided> doubtfulUndecided;
    QVector<QPair<TUndecided, QVector<const TGame*>>> open;
    for (const TUndecided& undecided : std::as_const(FUndecided)) {
        const TShape shape = FShapes.value(undecided.Shape);
        const QVector<const TGame*> candidates = Candidates(shape);
        if (candidates.isEmpty()) {
            settle(undecided, FShownGame);
            continue;
        }
        if (const TGame* game = TellingGame(shape, candidates)) {
            settle(undecided, *game);
            continue;
        }
        if (doubtful(undecided.DrawIndex)) {
            doubtfulUndecided.append(undecided);
            continue;
        }
        const bool shownDecides =
            candidates.contains(&FShownGame) &&
            std::all_of(candidates.begin(), candidates.end(),
                        [](const TGame* game) { return game->ShownGameDecides(); });
        if (shownDecides)
            settle(undecided, FShownGame);
        else
            open.append({undecided, candidates});
    }
    // Then the lines that could be several games: the other lines decide when they are all of one
    // of those games; else the player does.
    if (!open.isEmpty()) {
        const QHash<const TGame*, int> counts = settledCounts();
        const TGame* only = nullptr;
        if (counts.size() == 1) {
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                only = it.key();
        }
        for (const auto& [undecided, candidates] : std::as_const(open)) {
            if (only && candidates.contains(only))
                settle(undecided, *only);
            else
                leaveOpen(undecided, candidates);
        }
    }
    // Then the doubtful ones: the game of most of the other draws.
    if (!doubtfulUndecided.isEmpty()) {
        const QHash<const TGame*, int> counts = settledCounts();
        const TGame* most = &FShownGame;
        int mostCount = 0;
        bool tie = true;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > mostCount) {
                most = it.key();
                mostCount = it.value();
                tie = false;
            } else if (it.value() == mostCount) {
                tie = true;
            }
        }
        for (const TUndecided& undecided : std::as_const(doubtfulUndecided))
            settle(undecided, tie ? FShownGame : *most);
    }
    for (int i = 0; i < FResult.Draws.size(); ++i)
        FResult.Draws[i].Doubtful = doubtful(i);
    FResult.Draws.erase(
        std::remove_if(FResult.Draws.begin(), FResult.Draws.end(),
                       [](const TDraw& d) { return d.Game() == nullptr && !d.Ambiguous(); }),
        FResult.Draws.end());
    QVector<TRejectedLine> all = streamed + FResult.Rejected;
    std::stable_sort(all.begin(), all.end(), [](const TRejectedLine& a, const TRejectedLine& b) {
        return a.Line < b.Line;
    });
    if (all.size() > TParsedDraws::MaxRejectedKept)
        all.resize(TParsedDraws::MaxRejectedKept);
    FResult.Rejected = std::move(all);
    FUndecided.clear();
    FWideRuns.clear();
    FShapes.clear();
    FForms.clear();
    FFormLines.clear();
    return std::move(FResult);
}

TParsedDraws ParseDrawText(const QString& text, const TGame& shownGame) {
    TCsvReader reader;
    reader.Feed(text);
    reader.Finish();
    TDrawParser parser(shownGame);
    QString line;
    while (reader.NextLine(line))
        parser.ParseLine(line, reader.LineNumber());
    return parser.Finish();
}
