// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/StoreReadAhead.h"

#include "Exception.h"
#include "StoreTestSupport.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a read gave: the Loto 6 draws, or the failure's message.
struct TOutcome {
    TRecords Lt6;
    QString Failure;

    bool operator==(const TOutcome& o) const { return Lt6 == o.Lt6 && Failure == o.Failure; }
};

TOutcome Outcome(const std::function<std::unique_ptr<TPreservateData>()>& read) {
    TOutcome outcome;
    try {
        outcome.Lt6 = Lt6Records(*read());
    } catch (const Exception& e) {
        outcome.Failure = e.Message();
    }
    return outcome;
}

void WriteDraws(const QString& path, int draws, int first) {
    TPreservateData store;
    TRecords records;
    for (int i = 0; i < draws; ++i)
        records.push_back({first, 11, 17, 24, 38, 43});
    AddRecords(store, records, {});
    WriteStoreFile(path, store);
}

} // namespace

// The draws taken are what a read of the file at that moment gives, also when the file was
// replaced or removed after the read ahead started; a damaged file fails with the same message.
TEST(StoreReadAhead, TakesWhatAReadOfTheFileGivesWhenTaken) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Korobin.lst"));
    struct TCase {
        const char* Name;
        std::function<void()> Before;
        std::function<void()> While;
    };
    const auto nothing = [] {};
    const TCase cases[] = {
        {"unchanged", [&] { WriteDraws(path, 3, 5); }, nothing},
        {"damaged", [&] { PutFile(path, WorkedExampleFile().left(40)); }, nothing},
        {"not a data file", [&] { PutFile(path, QByteArray(300, 'x')); }, nothing},
        // A long file, so that its read is under way or over when the program's own writer
        // puts a new one in its place.
        {"replaced", [&] { WriteDraws(path, 200000, 5); }, [&] { WriteDraws(path, 2, 7); }},
        {"replaced by a damaged file", [&] { WriteDraws(path, 200000, 5); },
         [&] {
             PutFile(path + QStringLiteral(".new"), QByteArray(70, 'y'));
             QFile::remove(path);
             QFile::rename(path + QStringLiteral(".new"), path);
         }},
        {"removed", [&] { WriteDraws(path, 200000, 5); }, [&] { QFile::remove(path); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(path);
        c.Before();
        TOutcome taken;
        {
            TStoreReadAhead readAhead(path);
            EXPECT_EQ(readAhead.Path(), path);
            c.While();
            taken = Outcome([&] { return readAhead.Take(); });
        }
        const TOutcome now = Outcome([&] { return ReadStoreFile(path); });
        EXPECT_TRUE(taken == now) << "taken " << taken.Lt6.size() << " draws, "
                                  << taken.Failure.toStdString() << "; the file holds "
                                  << now.Lt6.size() << " draws, " << now.Failure.toStdString();
    }
}
