// SPDX-License-Identifier: GPL-3.0-or-later
// The buffered reader and writer against the file as it was first written, on stores large enough
// to cross the reader's and the writer's blocks many times, and through devices that hand out a
// few bytes at a time.
#include "ByteWiseStoreWriter.h"
#include "Exception.h"
#include "StoreTestSupport.h"
#include "game/Game.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QBuffer>
#include <QIODevice>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>

namespace {

// A sequential device that hands out at most `piece` bytes a read, as a pipe may.
class TPieceDevice : public QIODevice {
public:
    TPieceDevice(QByteArray bytes, qint64 piece) : FBytes(std::move(bytes)), FPiece(piece) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        return FBytes.size() - FPos + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // QIODevice asks with no buffer and no room (read(nullptr, 0)) once its own buffer is
        // empty; there is nothing to copy then.
        const qint64 n = std::min({maxSize, FPiece, FBytes.size() - FPos});
        if (n > 0)
            std::memcpy(data, FBytes.constData() + FPos, static_cast<std::size_t>(n));
        FPos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray FBytes;
    qint64 FPiece;
    qint64 FPos = 0;
};

// Draws of every game with numbers mostly of the lottery's range and some of every width and
// sign, the extremes included; the same store in every run.
std::unique_ptr<TPreservateData> RandomStore(int drawsPerGame, quint32 seed) {
    auto store = std::make_unique<TPreservateData>();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> kind(0, 19);
    std::uniform_int_distribution<qint32> any(std::numeric_limits<qint32>::min(),
                                              std::numeric_limits<qint32>::max());
    const qint32 edges[] = {127,
                            128,
                            -128,
                            -129,
                            32767,
                            32768,
                            -32768,
                            -32769,
                            0,
                            -1,
                            std::numeric_limits<qint32>::min(),
                            std::numeric_limits<qint32>::max()};
    for (const TGame* game : TGame::All()) {
        for (int i = 0; i < drawsPerGame; ++i) {
            int draw[TGame::MaxCount];
            for (int n = 0; n < game->Count(); ++n) {
                const int k = kind(random);
                if (k < 15)
                    draw[n] = 1 + static_cast<int>(random() % 43);
                else if (k < 17)
                    draw[n] = static_cast<int>(random() % 65536) - 32768;
                else if (k < 19)
                    draw[n] = any(random);
                else
                    draw[n] = edges[random() % std::size(edges)];
            }
            store->Add(*game, draw);
        }
    }
    return store;
}

// Every draw of every game, in order.
std::vector<qint32> AllNumbers(const TPreservateData& store) {
    std::vector<qint32> numbers;
    for (const TGame* game : TGame::All()) {
        numbers.push_back(store.Count(*game));
        for (int i = 0; i < store.Count(*game); ++i)
            numbers.insert(numbers.end(), store.Draw(*game, i),
                           store.Draw(*game, i) + game->Count());
    }
    return numbers;
}

} // namespace

TEST(StoreCodec, MillionDrawsGiveTheBytesOfTheByteWiseWriter) {
    const auto store = RandomStore(1000000, 21);
    store->setObjectName(QStringLiteral("Store1"));
    const QByteArray expected = TByteWiseStoreWriter::FileBytes(*store);
    ASSERT_GT(expected.size(), 10 * 1000 * 1000);

    const QByteArray bytes = WriteStoreBytes(*store);
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected)
        << "first difference at "
        << std::mismatch(bytes.cbegin(), bytes.cend(), expected.cbegin()).first - bytes.cbegin();
    EXPECT_TRUE(WriteStoreStream(*store) == expected.mid(StoreHeaderLength()));
    QByteArray throughDevice;
    QBuffer buffer(&throughDevice);
    buffer.open(QIODevice::WriteOnly);
    WriteStoreDevice(buffer, *store);
    EXPECT_TRUE(throughDevice == expected);

    const auto read = ReadStoreBytes(expected);
    EXPECT_EQ(read->objectName(), QStringLiteral("Store1"));
    EXPECT_TRUE(AllNumbers(*read) == AllNumbers(*store));
}

TEST(StoreCodec, DevicesReadInPiecesGiveTheSameStoreAndStopBehindIt) {
    const auto store = RandomStore(20000, 7);
    const QByteArray trailing = Hex("DE AD BE EF 00");
    const QByteArray file = WriteStoreBytes(*store) + trailing;
    const auto expected = AllNumbers(*store);
    // A buffer (random access) and sequential devices that give 1, 5 and 7 bytes a read.
    for (const qint64 piece : {qint64(0), qint64(1), qint64(5), qint64(7), qint64(70000)}) {
        SCOPED_TRACE(piece);
        QByteArray bytes = file;
        std::unique_ptr<QIODevice> device;
        if (piece == 0)
            device = std::make_unique<QBuffer>(&bytes);
        else
            device = std::make_unique<TPieceDevice>(bytes, piece);
        ASSERT_TRUE(device->open(QIODevice::ReadOnly));
        const auto read = ReadStoreDevice(*device);
        EXPECT_TRUE(AllNumbers(*read) == expected);
        EXPECT_EQ(device->bytesAvailable(), trailing.size()) << "bytes behind the store stay";
        EXPECT_EQ(device->readAll(), trailing);
    }
}

TEST(StoreCodec, CutsAndWrongValuesFailAlikeFromMemoryAndFromDevices) {
    // A file of a few blocks cut at places within its last draws, and with the type of its last
    // integer made a list start: every reader gives the same message.
    const auto store = RandomStore(3000, 9);
    // The last list of the file is the last game's of the table.
    const TGame& lastGame = *TGame::All().last();
    int last[TGame::MaxCount] = {};
    for (int i = 0; i < lastGame.Count(); ++i)
        last[i] = i + 1;
    store->Add(lastGame, last);
    const QByteArray file = WriteStoreBytes(*store);
    ASSERT_EQ(file.right(5), QByteArray("\x02") + char(lastGame.Count()) + QByteArray(3, '\0'));
    std::vector<QByteArray> inputs;
    for (int cut = 1; cut <= 40; ++cut)
        inputs.push_back(file.left(file.size() - cut));
    QByteArray wrong = file;
    wrong[wrong.size() - 5] = char(0x01);
    inputs.push_back(wrong);
    const auto failure = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("<read>");
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        QByteArray bytes = inputs[i];
        const QString fromMemory = failure([&] { ReadStoreBytes(bytes); });
        EXPECT_NE(fromMemory, QStringLiteral("<read>"));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(failure([&] { ReadStoreDevice(buffer); }), fromMemory);
        TPieceDevice pieces(bytes, 3);
        pieces.open(QIODevice::ReadOnly);
        EXPECT_EQ(failure([&] { ReadStoreDevice(pieces); }), fromMemory);
    }
}
