// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A prize tier's rule: how many of the draw's main numbers a line must hold, and how many of its
// bonus numbers at least among the rest.
struct TPrizeRule {
    int MainMatches = 0;
    int BonusMatches = 0;
};

// One game that コロビン plays, and every fact of it: the count of numbers of a draw, the highest
// number, the bonus numbers, how many numbers may be switched off, the name of its list in the
// data file, the captions, the prize tiers, the price of a line. The games form a table (All()):
// every rule that depends on the game is read from its entry, so that no other file names a game
// or tells games apart by a count of columns. A game is compared by address or with ==.
class TGame final {
public:
    // The structural limits of any game: numbers up to MaxNumber (the exclusion page has a button
    // for each), at most MaxCount main and MaxBonus bonus numbers a draw, at most MaxTiers tiers.
    static constexpr int MaxNumber = 43;
    static constexpr int MaxCount = 8;
    static constexpr int MaxBonus = 2;
    static constexpr int MaxTiers = 6;

    struct TFacts {
        int Count = 0;
        int Highest = 0;
        int BonusCount = 0;
        // The price of one line in yen.
        int PriceYen = 0;
        // The name of the game's list in the data file, and whether the list is written when it
        // holds no draw.
        QByteArray ListName;
        bool ListAlwaysWritten = false;
        // The caption of the toolbar's switch while the game is shown, and the game's name in the
        // player's words.
        QString Caption;
        QString Name;
        // Whether the exclusion page draws the coloured frames of its buttons.
        bool FramedButtons = false;
        // The tiers, best first: tier n is Tiers[n - 1].
        QVector<TPrizeRule> Tiers;
        // The game's name on the command line ("loto6"): lower-case ASCII letters and digits.
        QString CommandName;
        // Whether lines of a result file that could be this game's or another's, and that
        // nothing else tells apart, are read as this game's while the window shows it. Games
        // without it are asked about instead.
        bool ShownGameDecides = false;
    };

    // A game of the caller's own (a test's); it takes part in All() only once registered.
    explicit TGame(TFacts facts);

    static const TGame& Loto6();
    static const TGame& MiniLoto();
    static const TGame& Loto7();
    // The game shown at every start.
    static const TGame& First() { return Loto6(); }
    // The games of the table, in their order (the data file writes its lists in this order).
    static QVector<const TGame*> All();
    // Adds a game to the table, or takes one added away (tests).
    static void Register(const TGame& game);
    static void Unregister(const TGame& game);
    // The game whose list the data file names so, its ASCII letters in either case; nullptr for
    // none.
    static const TGame* ByListName(const QByteArray& name);
    // The game of the table that the command line names so, in either case; nullptr for none.
    static const TGame* ByCommandName(const QString& name);

    // The game the toolbar's switch goes to from this one: Loto 6 and Mini Loto in turn; any other
    // game (Loto 7) goes to Loto 6.
    const TGame& Other() const;

    // k, the numbers of a draw or a combination.
    int Count() const { return FFacts.Count; }
    // The highest number. Numbers run from 1 to Highest().
    int Highest() const { return FFacts.Highest; }
    // The bonus numbers of a draw.
    int BonusCount() const { return FFacts.BonusCount; }
    // How many of the game's numbers may be switched off at once, so that one full combination
    // always remains: Highest() - Count().
    int ExclusionLimit() const { return Highest() - Count(); }
    // Columns of the past-data table (the row numbers and k numbers), and of the result table (the
    // row numbers, k numbers and the count).
    int LotoCols() const { return Count() + 1; }
    int ResultCols() const { return Count() + 2; }
    QString ListName() const { return QString::fromLatin1(FFacts.ListName); }
    QByteArray ListNameBytes() const { return FFacts.ListName; }
    bool ListAlwaysWritten() const { return FFacts.ListAlwaysWritten; }
    QString Caption() const { return FFacts.Caption; }
    QString Name() const { return FFacts.Name; }
    bool FramedButtons() const { return FFacts.FramedButtons; }
    int PriceYen() const { return FFacts.PriceYen; }
    QString CommandName() const { return FFacts.CommandName; }
    // How many tiers the game pays, and the rule of tier 1 to TierCount().
    int TierCount() const { return FFacts.Tiers.size(); }
    bool ShownGameDecides() const { return FFacts.ShownGameDecides; }
    // The numbers a draw gives, main and bonus.
    int DrawSize() const { return Count() + BonusCount(); }
    TPrizeRule Tier(int tier) const { return FFacts.Tiers.value(tier - 1); }

    bool operator==(const TGame& other) const { return this == &other; }
    bool operator!=(const TGame& other) const { return this != &other; }

    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

private:
    TFacts FFacts;
};
