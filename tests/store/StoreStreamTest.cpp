// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/StoreStream.h"
#include "Exception.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Writes one integer through a TStoreWriter into an in-memory buffer and returns the bytes it
// produced, so a case can compare them with an expected hex string.
QByteArray WriteInteger(qint32 value) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TStoreWriter writer(buffer);
    writer.WriteInteger(value);
    return bytes;
}

// The value read and the bytes left unread, or the failure's message.
struct TReadResult {
    qint32 Value = 0;
    // Counted after the read, whether it succeeded or failed, so a case can check how many bytes
    // the reader consumed.
    qint64 Left = 0;
    QString Failure;
};

// Takes the bytes by value because QBuffer wraps a non-const array. Catching the failure lets good
// and broken input both yield a result that a case can compare.
TReadResult ReadInteger(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TStoreReader reader(buffer);
    TReadResult result;
    try {
        result.Value = reader.ReadInteger();
    } catch (const Exception& e) {
        result.Failure = e.Message();
    }
    result.Left = buffer.bytesAvailable();
    return result;
}

// These are the exact messages the reader raises for running out of bytes and for an unknown tag.
// Cases compare them verbatim with Exception::Message().
const QString ReadError = QStringLiteral("ストリームからの読み込みエラー");
const QString InvalidValue = QStringLiteral("不正なプロパティの値です");

} // namespace

// The first byte tags the width: 02 for one byte, 03 for two, 04 for four, with little-endian
// two's complement after it. The writer picks the narrowest form that holds the value, so 127 is
// 02 7F, 128 exceeds the one-byte range and becomes 03 80 00, and -32769 is below the two-byte
// range and needs 04 FF 7F FF FF.
TEST(StoreStream, IntegersTakeTheNarrowestFormAndReadBack) {
    const struct {
        qint32 Value;
        const char* Bytes;
    } cases[] = {
        {0, "02 00"},
        {5, "02 05"},
        {43, "02 2B"},
        {-1, "02 FF"},
        {127, "02 7F"},
        {-128, "02 80"},
        {128, "03 80 00"},
        {-129, "03 7F FF"},
        {200, "03 C8 00"},
        {32767, "03 FF 7F"},
        {-32768, "03 00 80"},
        {32768, "04 00 80 00 00"},
        {-32769, "04 FF 7F FF FF"},
        {40000, "04 40 9C 00 00"},
        {std::numeric_limits<qint32>::max(), "04 FF FF FF 7F"},
        {std::numeric_limits<qint32>::min(), "04 00 00 00 80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(WriteInteger(c.Value).toHex(' '), Hex(c.Bytes).toHex(' '));
        const TReadResult read = ReadInteger(Hex(c.Bytes));
        EXPECT_EQ(read.Failure, QString());
        EXPECT_EQ(read.Value, c.Value);
        EXPECT_EQ(read.Left, 0);
    }
}

// A reader accepts a wider tag than needed: 03 80 FF is the two-byte 0xFF80, which is -128. Bytes
// after the integer stay in the buffer, so 02 F0 00 00 reads -16 and leaves 2.
TEST(StoreStream, WiderFormsReadAsTheSameNumberSignExtended) {
    const struct {
        const char* Bytes;
        qint32 Value;
        qint64 Left; // bytes after the integer stay unread
    } cases[] = {
        {"03 05 00", 5, 0},         {"04 05 00 00 00", 5, 0}, {"03 FF FF", -1, 0},
        {"04 FF FF FF FF", -1, 0},  {"03 80 FF", -128, 0},    {"04 2B 00 00 00", 43, 0},
        {"03 00 80 7E", -32768, 1}, {"02 F0 00 00", -16, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        const TReadResult read = ReadInteger(Hex(c.Bytes));
        EXPECT_EQ(read.Failure, QString());
        EXPECT_EQ(read.Value, c.Value);
        EXPECT_EQ(read.Left, c.Left);
    }
}

// Tags 02 to 04 followed by too few bytes fail with ReadError, as does empty input with no tag at
// all. Tags outside 02 to 04, such as 00, 01, 05 and FF, fail with InvalidValue even when bytes
// follow.
TEST(StoreStream, BrokenIntegersFail) {
    const struct {
        const char* Bytes;
        QString Failure;
    } cases[] = {
        {"", ReadError},
        {"02", ReadError},
        {"03 01", ReadError},
        {"04 01 02 03", ReadError},
        {"00", InvalidValue},
        {"01 00", InvalidValue},
        {"05 00 00 00 00 00 00 00 00", InvalidValue},
        {"FF 00", InvalidValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        EXPECT_EQ(ReadInteger(Hex(c.Bytes)).Failure, c.Failure);
    }
}

// Here 01 opens a list, 02 07 is the integer 7, and 00 closes it. EndOfList only looks at the next
// byte, so repeated calls agree and only ReadListEnd consumes the 00. Once the buffer is empty,
// EndOfList has no byte to look at and fails.
TEST(StoreStream, EndOfListPeeksWithoutConsuming) {
    QByteArray bytes = Hex("01 02 07 00");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TStoreReader reader(buffer);
    reader.ReadListBegin();
    EXPECT_FALSE(reader.EndOfList());
    EXPECT_FALSE(reader.EndOfList());
    EXPECT_EQ(reader.ReadInteger(), 7);
    EXPECT_TRUE(reader.EndOfList());
    EXPECT_TRUE(reader.EndOfList());
    reader.ReadListEnd();
    EXPECT_EQ(buffer.bytesAvailable(), 0);
    try {
        reader.EndOfList();
        ADD_FAILURE() << "EndOfList past the end must fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ReadError);
    }
}

// ReadListBegin accepts only 01 and ReadListEnd only 00. Any other byte is InvalidValue, and no
// byte at all is ReadError.
TEST(StoreStream, ListMarkersOfTheWrongKindFail) {
    const struct {
        const char* Bytes;
        bool Begin;
        QString Failure;
    } cases[] = {
        {"02", true, InvalidValue},  {"00", true, InvalidValue},  {"", true, ReadError},
        {"01", false, InvalidValue}, {"02", false, InvalidValue}, {"", false, ReadError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        QByteArray bytes = Hex(c.Bytes);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TStoreReader reader(buffer);
        QString failure;
        try {
            if (c.Begin)
                reader.ReadListBegin();
            else
                reader.ReadListEnd();
        } catch (const Exception& e) {
            failure = e.Message();
        }
        EXPECT_EQ(failure, c.Failure);
    }
}

// A short string is one length byte followed by its bytes, so 300 bytes are cut to 255. That gives
// 256 bytes for the cut string, 1 for the empty one and 4 for Lt6.
TEST(StoreStream, ShortStringsAreCutAt255Bytes) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    TStoreWriter writer(buffer);
    writer.WriteShortString(QByteArray(300, 'x'));
    writer.WriteShortString(QByteArray());
    writer.WriteShortString("Lt6");
    ASSERT_EQ(bytes.size(), 1 + 255 + 1 + 1 + 3);
    EXPECT_EQ(static_cast<quint8>(bytes[0]), 255);

    // ReadWrite mode lets the same buffer be rewound and read back.
    buffer.seek(0);
    TStoreReader reader(buffer);
    EXPECT_EQ(reader.ReadShortString(), QByteArray(255, 'x'));
    EXPECT_EQ(reader.ReadShortString(), QByteArray());
    EXPECT_EQ(reader.ReadShortString(), QByteArray("Lt6"));
}

TEST(StoreStream, WriterFailsWhenTheDeviceTakesTooFewBytes) {
    // Each limit is below the 5 bytes that 40000 needs (tag 04 plus four), so every write comes up
    // short and must raise the write error.
    for (qint64 limit : {0, 1, 2}) {
        SCOPED_TRACE(limit);
        TFailingBuffer device(limit);
        device.open(QIODevice::WriteOnly);
        TStoreWriter writer(device);
        QString failure;
        try {
            writer.WriteInteger(40000); // 5 bytes
        } catch (const Exception& e) {
            failure = e.Message();
        }
        EXPECT_EQ(failure, QStringLiteral("ストリームへの書き込みエラー"));
    }
}
