// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/CombinationIndex.h"

#include "calc/Random.h"

#include <QHash>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Random inserts, replacements and erasures over a small key space, so that probe runs form,
// wrap around the end of the slots and are cut by erasures; the index must answer like a
// plain hash after every step.
TEST(CombinationIndexTest, AnswersLikeAPlainHashThroughInsertsAndErasures) {
    TCombinationIndex index;
    QHash<quint64, int> expected;
    TRandomSource random;
    random.RandomSeed = 31337;
    for (int step = 0; step < 20000; ++step) {
        // Keys shaped like packed combinations.
        const quint64 key =
            (quint64(random.RandomInt(43) + 1) << 40) | quint64(random.RandomInt(700));
        if (random.RandomInt(3) == 0) {
            EXPECT_EQ(index.Erase(key), expected.remove(key) > 0);
        } else {
            index.Insert(key, step);
            expected.insert(key, step);
        }
        ASSERT_EQ(index.Size(), expected.size()) << step;
        if (step % 97 == 0) {
            for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                ASSERT_EQ(index.Value(it.key()), it.value()) << step;
        }
        ASSERT_EQ(index.Value(key), expected.value(key, -1)) << step;
    }

    QVector<quint64> late = index.KeysWithRowsFrom(15000);
    QVector<quint64> expectedLate;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (it.value() >= 15000)
            expectedLate.append(it.key());
    }
    std::sort(late.begin(), late.end());
    std::sort(expectedLate.begin(), expectedLate.end());
    EXPECT_EQ(late, expectedLate);

    index.Clear();
    EXPECT_EQ(index.Size(), 0);
    EXPECT_EQ(index.Value(expected.cbegin().key()), -1);
}

} // namespace
