// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/PreservateData.h"
#include "Exception.h"
#include "StoreTestSupport.h"
#include "store/StoreStream.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The message Get throws for an index outside its list; every failure below is compared with it.
const QString IndexError = QStringLiteral("Index がデータの範囲を超えています。");

// The two lists behave alike; each case runs on both through this table.
struct TListAccess {
    const char* Name;
    // How many numbers one record of the list holds: 6 for Lt6 and 5 for Min.
    int Width;
    std::function<int(const TPreservateData&)> Count;
    std::function<void(const TPreservateData&, int, int*)> Get;
    std::function<void(TPreservateData&, const int*)> Add;
    std::function<void(TPreservateData&)> Clear;
    std::function<void(TPreservateData&, TStoreReader&)> Read;
    // Reads the count of the other list, so each case can check that the other list was left
    // alone.
    std::function<int(const TPreservateData&)> OtherCount;
};

// Both entries bind member functions of TPreservateData, so every test runs the same loop body
// over the two lists.
const TListAccess Lists[] = {
    {"Lt6", 6, &TPreservateData::Lt6Count, &TPreservateData::GetLt6, &TPreservateData::AddLt6,
     &TPreservateData::ClearLt6, &TPreservateData::ReadLt6, &TPreservateData::MinCount},
    {"Min", 5, &TPreservateData::MinCount, &TPreservateData::GetMin, &TPreservateData::AddMin,
     &TPreservateData::ClearMin, &TPreservateData::ReadMin, &TPreservateData::Lt6Count},
};

// Reads the record into a vector sized to the list's width, so records compare element by element.
std::vector<int> Get(const TListAccess& list, const TPreservateData& store, int index) {
    std::vector<int> r(static_cast<std::size_t>(list.Width));
    list.Get(store, index, r.data());
    return r;
}

QString IndexFailure(const TListAccess& list, const TPreservateData& store, int index) {
    // The destination is six ints wide, enough for either list, and filled with -7 beforehand, so
    // the loop below can show that a failed Get wrote nothing.
    int dest[6] = {-7, -7, -7, -7, -7, -7};
    try {
        list.Get(store, index, dest);
    } catch (const Exception& e) {
        for (int v : dest)
            EXPECT_EQ(v, -7) << "the destination is written on failure";
        return e.Message();
    }
    // A Get that does not throw returns this text, which never equals IndexError, so the
    // expectation fails.
    return QStringLiteral("<no failure>");
}

} // namespace

TEST(PreservateData, NewStoreIsEmptyWithEmptyNameAndItsClassName) {
    TPreservateData store;
    EXPECT_EQ(store.Lt6Count(), 0);
    EXPECT_EQ(store.MinCount(), 0);
    EXPECT_TRUE(store.objectName().isEmpty());
    EXPECT_EQ(TPreservateData::ClassName(), QStringLiteral("TPreservateData"));
    EXPECT_STREQ(store.metaObject()->className(), "TPreservateData");
}

TEST(PreservateData, OwnerReleasesTheStore) {
    auto* owner = new QObject;
    // QPointer turns null when its object is deleted, so deleting the owner must delete the store
    // it owns.
    QPointer<TPreservateData> store = new TPreservateData(owner);
    int six[6] = {1, 2, 3, 4, 5, 6};
    store->AddLt6(six);
    delete owner;
    EXPECT_TRUE(store.isNull());
}

TEST(PreservateData, IndexOutsideTheListFails) {
    for (const auto& list : Lists) {
        SCOPED_TRACE(list.Name);
        TPreservateData store;
        EXPECT_EQ(IndexFailure(list, store, 0), IndexError) << "empty list";
        const int a[6] = {1, 2, 3, 4, 5, 6};
        const int b[6] = {7, 8, 9, 10, 11, 12};
        list.Add(store, a);
        list.Add(store, b);
        // Indexes below 0, INT_MIN (written as -2147483647 - 1 because 2147483648 is no int), the
        // count 2 and above, and INT_MAX must all fail.
        for (int index : {-1, -2147483647 - 1, 2, 3, 2147483647})
            EXPECT_EQ(IndexFailure(list, store, index), IndexError) << "index " << index;
        // count - 1 is the last record added.
        EXPECT_EQ(Get(list, store, 1), std::vector<int>(b, b + list.Width));
        EXPECT_EQ(list.Count(store), 2);
    }
}

TEST(PreservateData, AddKeepsOrderDuplicatesAndCopies) {
    for (const auto& list : Lists) {
        SCOPED_TRACE(list.Name);
        TPreservateData store;
        // A repeated number, a negative and INT_MAX are kept as given; Min reads only the first
        // five of the six.
        int numbers[6] = {43, 1, 17, 17, -5, 2147483647};
        list.Add(store, numbers);
        list.Add(store, numbers); // the same draw again
        numbers[0] = 99;          // the store holds its own copy
        list.Add(store, numbers);
        ASSERT_EQ(list.Count(store), 3);
        EXPECT_EQ(Get(list, store, 0), Get(list, store, 1));
        EXPECT_EQ(Get(list, store, 0)[0], 43);
        EXPECT_EQ(Get(list, store, 2), std::vector<int>(numbers, numbers + list.Width));
        EXPECT_EQ(list.OtherCount(store), 0) << "the other list is not touched";
    }
}

TEST(PreservateData, ClearEmptiesOnlyItsList) {
    for (const auto& list : Lists) {
        SCOPED_TRACE(list.Name);
        TPreservateData store;
        const int six[6] = {1, 2, 3, 4, 5, 6};
        // Both lists get a record directly, so clearing one of them must leave the other's count
        // at 1.
        store.AddLt6(six);
        store.AddMin(six);
        list.Clear(store);
        EXPECT_EQ(list.Count(store), 0);
        EXPECT_EQ(list.OtherCount(store), 1);
        EXPECT_EQ(IndexFailure(list, store, 0), IndexError);
        list.Add(store, six); // usable again after clearing
        EXPECT_EQ(list.Count(store), 1);
    }
}

TEST(PreservateData, ReadingAListAppendsAfterExistingRecords) {
    for (const auto& list : Lists) {
        SCOPED_TRACE(list.Name);
        TPreservateData store;
        const int first[6] = {9, 9, 9, 9, 9, 9};
        list.Add(store, first);
        // Two records: 1..w and w+1..2w, then the bytes of what follows the list.
        QByteArray bytes = Hex("01");
        // Values 1..2*width each go in as 02 followed by one byte, so record 1 starts with 1 and
        // record 2 ends with 2*width.
        for (int v = 1; v <= 2 * list.Width; ++v)
            bytes += Hex("02") + QByteArray(1, static_cast<char>(v));
        bytes += Hex("00 7E");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TStoreReader reader(buffer);
        list.Read(store, reader);
        // The record added before the read stays first, and the two records read follow it.
        ASSERT_EQ(list.Count(store), 3);
        EXPECT_EQ(Get(list, store, 0), std::vector<int>(first, first + list.Width));
        EXPECT_EQ(Get(list, store, 1)[0], 1);
        EXPECT_EQ(Get(list, store, 2)[list.Width - 1], 2 * list.Width);
        EXPECT_EQ(buffer.pos(), bytes.size() - 1) << "the list's end marker is consumed, no more";
    }
}

TEST(PreservateData, FailedReadKeepsTheRecordsBeforeTheFailure) {
    for (const auto& list : Lists) {
        SCOPED_TRACE(list.Name);
        TPreservateData store;
        // One whole record, then half a record closed by the end marker.
        QByteArray bytes = Hex("01");
        // Width + 2 values make one whole record and two values of the next before the end marker.
        for (int v = 0; v < list.Width + 2; ++v)
            bytes += Hex("02 01");
        bytes += Hex("00");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TStoreReader reader(buffer);
        try {
            list.Read(store, reader);
            ADD_FAILURE() << "an end marker inside a record must fail";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("不正なプロパティの値です"));
        }
        // The whole record read before the failure stays; the cut-short record is not added.
        EXPECT_EQ(list.Count(store), 1);
    }
}
