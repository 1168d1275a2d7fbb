// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/DataFileDraws.h"

#include "Exception.h"
#include "files/ShownPath.h"
#include "history/ImportMessages.h"
#include "history/ImportPlan.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Whether the row holds Count() distinct numbers from 1 to Highest().
bool IsDraw(const QVector<int>& row, const TGame& game) {
    quint64 seen = 0;
    for (const int number : row) {
        if (number < 1 || number > game.Highest() || (seen >> number) & 1u)
            return false;
        seen |= quint64(1) << number;
    }
    return row.size() == game.Count();
}

} // namespace

TParsedDraws ReadDataFileDraws(const QString& path) {
    const std::unique_ptr<TPreservateData> store = ReadStoreFile(path);
    TParsedDraws parsed;
    for (const TGame* game : TGame::All()) {
        const TPastRows rows = StoredRows(*store, *game);
        for (int i = 0; i < rows.size(); ++i) {
            const QVector<int>& row = rows.at(i);
            if (!IsDraw(row, *game)) {
                if (parsed.Rejected.size() < TParsedDraws::MaxRejectedKept)
                    parsed.Rejected.append(
                        {i + 1, QStringLiteral("%1の過去のデータの数字が 1〜%2 の異なる数字では"
                                               "ありません。")
                                    .arg(game->Name())
                                    .arg(game->Highest())});
                ++parsed.RejectedCount;
                continue;
            }
            TDraw draw;
            draw.SetGame(game);
            draw.Line = i + 1;
            for (int n = 0; n < game->Count(); ++n)
                draw.Numbers[n] = static_cast<quint8>(row.at(n));
            parsed.Draws.append(draw);
        }
    }
    if (parsed.Draws.isEmpty())
        throw Exception(
            QStringLiteral("ファイル %1 には抽せん結果がありません。").arg(ShownPath(path)) +
            RejectedLinesText(parsed.Rejected, parsed.RejectedCount));
    return parsed;
}
