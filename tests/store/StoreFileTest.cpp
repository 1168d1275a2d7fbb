// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/StoreFile.h"
#include "Exception.h"
#include "StoreTestSupport.h"
#include "game/Game.h"
#include "store/PreservateData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// The messages the reader and the writer throw; the tests compare whole messages against these
// texts.
const QString Format = QStringLiteral("不正なストリーム フォーマット");
const QString ReadError = QStringLiteral("ストリームからの読み込みエラー");
const QString InvalidValue = QStringLiteral("不正なプロパティの値です");
const QString NoProperty = QStringLiteral("プロパティが存在しません");
const QString WriteError = QStringLiteral("ストリームへの書き込みエラー");

// The message of a failure inside property `prop` of the store named `owner`.
QString Wrapped(const QString& prop, const QString& inner,
                const QString& owner = QStringLiteral("TPreservateData")) {
    // A failure inside a property is reported as owner.prop, a fixed text and the inner message;
    // the owner is the component name when the file gives one, and the class name otherwise.
    return owner + QStringLiteral(".") + prop + QStringLiteral(" の読み込み中のエラー : ") + inner;
}

// The single Loto 6 draw of the worked example file.
const TRecords WorkedLt6 = {{5, 11, 17, 24, 38, 43}};

struct TReadOutcome {
    // Store is null when the read failed, and Failure then holds the message.
    std::unique_ptr<TPreservateData> Store;
    QString Failure;
};

TReadOutcome Read(QByteArray bytes) {
    // The buffer reads this function's own copy of the bytes, so the caller's array is not
    // touched.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TReadOutcome outcome;
    try {
        outcome.Store = ReadStoreDevice(buffer);
    } catch (const Exception& e) {
        outcome.Failure = e.Message();
    }
    return outcome;
}

QString ReadFailure(const QByteArray& bytes) {
    const TReadOutcome outcome = Read(bytes);
    // "<read>" stands for success, so a read that was expected to fail makes the comparison fail.
    return outcome.Store ? QStringLiteral("<read>") : outcome.Failure;
}

QByteArray WriteToBuffer(const TPreservateData& store) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Goes through the device writer, which puts the 25-byte header in front of the stream and
    // fills in its size field.
    WriteStoreDevice(buffer, store);
    return bytes;
}

QString Fixture(const char* name) {
    // KOROBIN_TEST_DATA is the test data folder given to the build; the fixtures lie in its store
    // subfolder.
    return QStringLiteral(KOROBIN_TEST_DATA "/store/") + QLatin1String(name);
}

QString NativeAbsolute(const QString& path) {
    // Messages name files by their absolute path with native separators, so a relative path is
    // compared in that form too.
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

std::unique_ptr<TPreservateData> WorkedExampleStore() {
    // One Loto 6 draw and no Mini Loto draw.
    auto store = std::make_unique<TPreservateData>();
    AddRecords(*store, WorkedLt6, {});
    return store;
}

// The same file with its bytes from `offset` replaced.
QByteArray Patched(QByteArray bytes, int offset, const char* hex) {
    // Replaces exactly patch.size() bytes, so the file keeps its length.
    const QByteArray patch = Hex(hex);
    bytes.replace(offset, patch.size(), patch);
    return bytes;
}

} // namespace

TEST(StoreFile, WorkedExampleIsWrittenByteForByte) {
    const QByteArray expected = Hex("FF 0A 00"
                                    "54 50 52 45 53 45 52 56 41 54 45 44 41 54 41 00"
                                    "30 10"
                                    "2F 00 00 00"
                                    "54 50 46 30"
                                    "0F 54 50 72 65 73 65 72 76 61 74 65 44 61 74 61"
                                    "00"
                                    "03 4C 74 36"
                                    "01"
                                    "02 05 02 0B 02 11 02 18 02 26 02 2B"
                                    "00"
                                    "03 4D 69 6E"
                                    "01"
                                    "00"
                                    "00"
                                    "00");
    // 72 bytes: the first 25 are the header that only the device writer adds, and the remaining 47
    // are what WriteStoreStream gives, which is also the value of the size field at offset 21.
    ASSERT_EQ(expected.size(), 72);
    const auto store = WorkedExampleStore();
    EXPECT_EQ(WriteStoreStream(*store).toHex(' '), expected.mid(25).toHex(' '));
    EXPECT_EQ(WriteToBuffer(*store).toHex(' '), expected.toHex(' '));
    // The fixture on disk must hold these same bytes, so the tests that read fixtures read this
    // example.
    EXPECT_EQ(FileBytes(Fixture("worked_example.lst")), expected) << "fixture out of date";
}

// Loto 7's list follows the other two only while it holds draws: with one draw the file reads
// back and writes the same bytes again; emptied, the file is the two-list file once more, and a
// file with an empty Loto 7 list reads as one without it.
TEST(StoreFile, Loto7ListIsWrittenOnlyWithDraws) {
    const QByteArray withLoto7 = Hex("FF 0A 00"
                                     "54 50 52 45 53 45 52 56 41 54 45 44 41 54 41 00"
                                     "30 10"
                                     "43 00 00 00"
                                     "54 50 46 30"
                                     "0F 54 50 72 65 73 65 72 76 61 74 65 44 61 74 61"
                                     "00"
                                     "03 4C 74 36"
                                     "01"
                                     "02 05 02 0B 02 11 02 18 02 26 02 2B"
                                     "00"
                                     "03 4D 69 6E"
                                     "01"
                                     "00"
                                     "03 4C 74 37"
                                     "01"
                                     "02 01 02 05 02 0C 02 14 02 1C 02 21 02 25"
                                     "00"
                                     "00"
                                     "00");
    // The Loto 7 list adds 20 bytes to the 72 of the worked example.
    ASSERT_EQ(withLoto7.size(), 92);
    const auto store = WorkedExampleStore();
    const int loto7[] = {1, 5, 12, 20, 28, 33, 37};
    store->Add(TGame::Loto7(), loto7);
    EXPECT_EQ(WriteToBuffer(*store).toHex(' '), withLoto7.toHex(' '));

    const TReadOutcome read = Read(withLoto7);
    ASSERT_TRUE(read.Store) << read.Failure.toStdString();
    EXPECT_EQ(read.Store->Count(TGame::Loto7()), 1);
    EXPECT_EQ(read.Store->Count(TGame::Loto6()), 1);
    // The store read back writes the same 92 bytes again, so the Loto 7 draw survives the round
    // trip.
    EXPECT_EQ(WriteToBuffer(*read.Store).toHex(' '), withLoto7.toHex(' '));

    const QByteArray twoLists = WriteToBuffer(*WorkedExampleStore());
    store->Clear(TGame::Loto7());
    // With its list emptied, the store writes exactly the file of a store that never held a Loto 7
    // draw.
    EXPECT_EQ(WriteToBuffer(*store).toHex(' '), twoLists.toHex(' '));
    // "03 4C 74 37 01 00": the list without a draw.
    QByteArray emptyLoto7 = twoLists;
    // The empty list goes in front of the last two bytes, the two end markers, and byte 21, the
    // lowest byte of the size field, grows by the 6 inserted bytes.
    emptyLoto7.insert(twoLists.size() - 2, Hex("03 4C 74 37 01 00"));
    emptyLoto7[21] = static_cast<char>(twoLists[21] + 6);
    const TReadOutcome empty = Read(emptyLoto7);
    ASSERT_TRUE(empty.Store) << empty.Failure.toStdString();
    EXPECT_EQ(empty.Store->Count(TGame::Loto7()), 0);
    // An empty Loto 7 list read from a file is not written back.
    EXPECT_EQ(WriteToBuffer(*empty.Store).toHex(' '), twoLists.toHex(' '));
}

TEST(StoreFile, EmptyStoreGivesSixtyBytes) {
    const QByteArray expected = Hex("FF 0A 00 54 50 52 45 53 45 52 56 41 54 45 44 41 54 41 00 30 10"
                                    "23 00 00 00"
                                    "54 50 46 30 0F 54 50 72 65 73 65 72 76 61 74 65 44 61 74 61 00"
                                    "03 4C 74 36 01 00"
                                    "03 4D 69 6E 01 00"
                                    "00 00");
    // 60 bytes: the 25-byte header and a 35-byte stream.
    ASSERT_EQ(expected.size(), 60);
    TPreservateData store;
    EXPECT_EQ(WriteStoreStream(store).size(), 35);
    EXPECT_EQ(WriteToBuffer(store).toHex(' '), expected.toHex(' '));
}

TEST(StoreFile, DataSizeIsPatchedRelativeToWhereTheDeviceStood) {
    // A device that already holds bytes: the size field lies 21 bytes behind the start.
    QByteArray bytes("abc");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    // The writer starts where the device stands, so the header begins at offset 3 and the size
    // field at 3 + 21.
    buffer.seek(3);
    const auto store = WorkedExampleStore();
    WriteStoreDevice(buffer, *store);
    EXPECT_EQ(buffer.pos(), 3 + 72) << "the device is left at the end";
    EXPECT_EQ(bytes.left(3), QByteArray("abc"));
    EXPECT_EQ(bytes.mid(3), WorkedExampleFile());

    // Reading from offset 3 finds the file as it was written.
    buffer.seek(3);
    auto read = ReadStoreDevice(buffer);
    EXPECT_EQ(Lt6Records(*read), WorkedLt6);
}

TEST(StoreFile, WriteThenReadKeepsBothGames) {
    // The records include a repeated draw and numbers outside the lottery ranges, down to INT_MIN
    // and up to INT_MAX, and all of them must survive the round trip.
    const TRecords lt6 = {{1, 2, 3, 4, 5, 6},
                          {43, 42, 41, 40, 39, 38},
                          {1, 2, 3, 4, 5, 6},
                          {-1, 128, -129, 32768, -32769, 2147483647}};
    const TRecords min = {{31, 1, 15, 2, 30}, {-2147483647 - 1, 200, -128, 127, 40000}};
    const struct {
        const char* Name;
        TRecords Lt6;
        TRecords Min;
    } cases[] = {{"both", lt6, min},
                 {"Loto 6 only", lt6, {}},
                 {"Mini Loto only", {}, min},
                 {"none", {}, {}}};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPreservateData store;
        AddRecords(store, c.Lt6, c.Min);

        const QByteArray written = WriteToBuffer(store);
        const QByteArray stream = WriteStoreStream(store);
        // The device form is the 25-byte header followed by the stream.
        EXPECT_EQ(written.mid(25), stream);
        // The size field at offset 21 holds the stream length as a little-endian 32-bit value.
        EXPECT_EQ(qFromLittleEndian<quint32>(written.constData() + 21),
                  static_cast<quint32>(stream.size()))
            << "data size field";

        const TReadOutcome fromBuffer = Read(written);
        ASSERT_TRUE(fromBuffer.Store) << fromBuffer.Failure.toStdString();
        EXPECT_EQ(Lt6Records(*fromBuffer.Store), c.Lt6);
        EXPECT_EQ(MinRecords(*fromBuffer.Store), c.Min);
        // The store read has no parent, so only the returned unique_ptr owns it.
        EXPECT_EQ(fromBuffer.Store->parent(), nullptr);

        const QString path = dir.filePath(QStringLiteral("Korobin.lst"));
        // Writing to a file must give the same bytes as writing to a buffer.
        WriteStoreFile(path, store);
        EXPECT_EQ(FileBytes(path), written);
        const auto fromFile = ReadStoreFile(path);
        EXPECT_EQ(Lt6Records(*fromFile), c.Lt6);
        EXPECT_EQ(MinRecords(*fromFile), c.Min);
    }
}

TEST(StoreFile, AcceptedVariationsRead) {
    const QByteArray worked = WorkedExampleFile();
    // The Lt6 piece without its first four bytes, so another spelling of the name can be put in
    // front of the same list.
    const QByteArray lt6Body = Piece::Lt6().mid(4);
    // A Min list with the one draw 1..5, for the cases that also need Mini Loto numbers.
    const QByteArray minOne = Hex("01 02 01 02 02 02 03 02 04 02 05 00");
    // A 60-byte resource name, which the reader accepts; a 90-byte name with no end within 79
    // bytes is refused in the broken-input cases.
    const QByteArray longName(60, 'N');
    const struct {
        const char* Name;
        QByteArray Bytes;
        TRecords Lt6;
        TRecords Min;
        QString ObjectName;
    } cases[] = {
        {"worked example", worked, WorkedLt6, {}, {}},
        {"wrong data size", Patched(worked, 21, "FF FF FF FF"), WorkedLt6, {}, {}},
        {"data size 0 and trailing bytes",
         Patched(worked, 21, "00000000") + Hex("DEADBEEF 00"),
         WorkedLt6,
         {},
         {}},
        {"other memory flags", Patched(worked, 19, "00 00"), WorkedLt6, {}, {}},
        {"resource name of 60 bytes",
         Hex("FF 0A 00") + longName + Hex("00 3010 00000000") + worked.mid(25),
         WorkedLt6,
         {},
         {}},
        {"property names in other case",
         FileWith(Piece::EmptyName() + Short("lt6") + lt6Body + Short("MIN") + minOne +
                  Piece::Ends()),
         WorkedLt6,
         {{1, 2, 3, 4, 5}},
         {}},
        {"class name in other case",
         Piece::Header() + Piece::Signature() + Short("tpreservateDATA") + worked.mid(45),
         WorkedLt6,
         {},
         {}},
        {"repeated property appends",
         FileWith(Piece::EmptyName() + Piece::Lt6() + Piece::Lt6() + Piece::Ends()),
         {WorkedLt6[0], WorkedLt6[0]},
         {},
         {}},
        {"Min before Lt6",
         FileWith(Piece::EmptyName() + Short("Min") + minOne + Piece::Lt6() + Piece::Ends()),
         WorkedLt6,
         {{1, 2, 3, 4, 5}},
         {}},
        {"no properties", FileWith(Piece::EmptyName() + Piece::Ends()), {}, {}, {}},
        {"integers in wider forms",
         FileWith(Piece::EmptyName() + Short("Lt6") +
                  Hex("01 03 05 00 04 0B 00 00 00 02 11 03 18 00 04 26 00 00 00 02 2B 00") +
                  Piece::Min() + Piece::Ends()),
         WorkedLt6,
         {},
         {}},
        {"values out of the lottery ranges",
         FileWith(Piece::EmptyName() + Short("Min") +
                  Hex("01 02 00 02 FF 03 C8 00 04 40 9C 00 00 04 00 00 00 80 00") + Piece::Ends()),
         {},
         {{0, -1, 200, 40000, -2147483647 - 1}},
         {}},
        {"flags prefix without position",
         Piece::Header() + Piece::Signature() + Hex("F0") + worked.mid(29),
         WorkedLt6,
         {},
         {}},
        {"flags prefix, bit 1 clear",
         Piece::Header() + Piece::Signature() + Hex("F5") + worked.mid(29),
         WorkedLt6,
         {},
         {}},
        {"flags prefix with 8-bit position",
         Piece::Header() + Piece::Signature() + Hex("F2 02 07") + worked.mid(29),
         WorkedLt6,
         {},
         {}},
        {"flags prefix with 32-bit position",
         Piece::Header() + Piece::Signature() + Hex("FF 04 01 02 03 04") + worked.mid(29),
         WorkedLt6,
         {},
         {}},
        {"named store",
         FileWith(Short("_Store1") + Piece::Lt6() + Piece::Min() + Piece::Ends()),
         WorkedLt6,
         {},
         QStringLiteral("_Store1")},
        // The component base's own properties are taken and dropped.
        {"tag and design position",
         FileWith(Piece::EmptyName() + Short("Tag") + Hex("02 05") + Short("Left") +
                  Hex("03 10 01") + Short("TOP") + Hex("04 00 00 01 00") + Piece::Lt6() +
                  Piece::Ends()),
         WorkedLt6,
         {},
         {}},
    };
    // Each accepted variation must read with exactly its Lt6 and Min records and its component
    // name. The data size field, the memory flags, the case of names and the order of properties
    // do not change what is read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TReadOutcome outcome = Read(c.Bytes);
        ASSERT_TRUE(outcome.Store) << outcome.Failure.toStdString();
        EXPECT_EQ(Lt6Records(*outcome.Store), c.Lt6);
        EXPECT_EQ(MinRecords(*outcome.Store), c.Min);
        EXPECT_EQ(outcome.Store->objectName(), c.ObjectName);
    }
}

// Forty draws whose integers take every form, in every place of a group: each reads as the same
// value, whether its group lies wholly in the reader's buffer or near the end of the bytes.
TEST(StoreFile, IntegersOfEveryFormReadAlikeAcrossALongList) {
    TRecords lt6;
    QByteArray list = Hex("01");
    for (int draw = 0; draw < 40; ++draw) {
        std::vector<int> numbers;
        for (int i = 0; i < 6; ++i) {
            // The numbers run 1 + (draw * 6 + i) % 43, so all 240 of them lie in 1..43.
            const int n = 1 + (draw * 6 + i) % 43;
            numbers.push_back(n);
            // (draw * 7 + i) % 5 picks the form: 3 gives a two-byte form, 4 a four-byte form and
            // anything else a one-byte form, so two fifths of the integers are wide. For example,
            // number 3 of draw 0 is 4 in the two-byte form.
            switch ((draw * 7 + i) % 5) {
            case 3:
                list += Hex("03") + char(n) + char(0);
                break;
            case 4:
                list += Hex("04") + char(n) + QByteArray(3, '\0');
                break;
            default:
                list += Hex("02") + char(n);
            }
        }
        lt6.push_back(numbers);
    }
    // The list's end marker.
    list += Hex("00");
    const TReadOutcome outcome =
        Read(FileWith(Piece::EmptyName() + Short("Lt6") + list + Piece::Min() + Piece::Ends()));
    ASSERT_TRUE(outcome.Store) << outcome.Failure.toStdString();
    EXPECT_EQ(Lt6Records(*outcome.Store), lt6);
}

TEST(StoreFile, BrokenInputsFailWithTheirMessage) {
    const QByteArray worked = WorkedExampleFile();
    // Offset 46 lies after the header (25 bytes), the signature (4), the class name (16) and the
    // one byte of the empty component name, so afterName can follow any other component name.
    const QByteArray afterName = worked.mid(46); // the properties and the two end markers
    // The body of the Min piece without its four-byte name, used as the value after other property
    // names.
    const QByteArray minBody = Piece::Min().mid(4);
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Failure;
    } cases[] = {
        {"zero bytes", QByteArray(), Format},
        {"first byte not FF", Patched(worked, 0, "FE"), Format},
        {"type 11", Patched(worked, 1, "0B"), Format},
        {"type with a high byte", Patched(worked, 2, "01"), Format},
        {"one byte", Hex("FF"), Format},
        {"type cut", Hex("FF 0A"), Format},
        {"header only", Piece::Header(), ReadError},
        {"cut inside the resource name", worked.left(10), ReadError},
        {"resource name without NUL within 79 bytes", Hex("FF 0A 00") + QByteArray(90, 'A'),
         Format},
        {"signature TPF1", Patched(worked, 28, "31"), Format},
        {"signature in lower case", Patched(worked, 25, "74 70 66"), Format},
        {"flags prefix with a position of the wrong type",
         Piece::Header() + Piece::Signature() + Hex("F2") + worked.mid(29), InvalidValue},
        {"flags prefix cut", Piece::Header() + Piece::Signature() + Hex("F2"), ReadError},
        {"flags prefix position cut", Piece::Header() + Piece::Signature() + Hex("F2 03 01"),
         ReadError},
        {"other class", Piece::Header() + Piece::Signature() + Short("TForm1") + worked.mid(45),
         QStringLiteral("クラス TForm1 が見つかりません")},
        {"class name with a suffix",
         Piece::Header() + Piece::Signature() + Short("TPreservateData2") + worked.mid(45),
         QStringLiteral("クラス TPreservateData2 が見つかりません")},
        // Names from the file are shown with other bytes than printable ASCII escaped, and cut.
        {"class name with markup and control bytes",
         Piece::Header() + Piece::Signature() + Short("<a href=x>T</a>\x01\n\xff") + worked.mid(45),
         QStringLiteral("クラス <a href=x>T</a>\\x01\\x0A\\xFF が見つかりません")},
        {"long class name",
         Piece::Header() + Piece::Signature() + Short(QByteArray(200, 'T')) + worked.mid(45),
         QStringLiteral("クラス %1… が見つかりません").arg(QString(64, QLatin1Char('T')))},
        {"component name with a line break", FileWith(Short("a\nb") + afterName),
         QStringLiteral("コンポーネント名に 'a\\x0Ab' は使えません")},
        {"property name with a control byte",
         FileWith(Piece::EmptyName() + Short("L\x07t6") + minBody + Piece::Ends()),
         Wrapped(QStringLiteral("L\\x07t6"), NoProperty)},
        {"component name beginning with a digit", FileWith(Short("1st") + afterName),
         QStringLiteral("コンポーネント名に '1st' は使えません")},
        {"component name with a hyphen", FileWith(Short("a-b") + afterName),
         QStringLiteral("コンポーネント名に 'a-b' は使えません")},
        {"unknown property", FileWith(Piece::EmptyName() + Short("Foo") + minBody + Piece::Ends()),
         Wrapped(QStringLiteral("Foo"), NoProperty)},
        {"DesignInfo is no property of the store",
         FileWith(Piece::EmptyName() + Short("DesignInfo") + Hex("02 00") + Piece::Ends()),
         Wrapped(QStringLiteral("DesignInfo"), NoProperty)},
        {"tag with a list value",
         FileWith(Piece::EmptyName() + Short("Tag") + Hex("01 00") + Piece::Ends()),
         Wrapped(QStringLiteral("Tag"), InvalidValue)},
        {"Lt6 value is no list",
         FileWith(Piece::EmptyName() + Short("Lt6") + Hex("02 05") + Piece::Ends()),
         Wrapped(QStringLiteral("Lt6"), InvalidValue)},
        {"Lt6 list of seven integers",
         FileWith(Piece::EmptyName() + Short("Lt6") +
                  Hex("01 02 01 02 02 02 03 02 04 02 05 02 06 02 07 00") + Piece::Min() +
                  Piece::Ends()),
         Wrapped(QStringLiteral("Lt6"), InvalidValue)},
        {"Lt6 list with an unknown value type",
         FileWith(Piece::EmptyName() + Short("Lt6") + Hex("01 02 01 05 00") + Piece::Ends()),
         Wrapped(QStringLiteral("Lt6"), InvalidValue)},
        {"Lt6 list holding a list",
         FileWith(Piece::EmptyName() + Short("Lt6") + Hex("01 01 00 00") + Piece::Ends()),
         Wrapped(QStringLiteral("Lt6"), InvalidValue)},
        {"Min list of six integers, name as read",
         FileWith(Piece::EmptyName() + Short("mIN") +
                  Hex("01 02 01 02 02 02 03 02 04 02 05 02 06 00") + Piece::Ends()),
         Wrapped(QStringLiteral("mIN"), InvalidValue)},
        {"failure in a named store",
         FileWith(Short("Store1") + Short("Lt6") + Hex("00") + Piece::Ends()),
         Wrapped(QStringLiteral("Lt6"), InvalidValue, QStringLiteral("Store1"))},
        {"ends inside a property value", FileWith(Piece::EmptyName() + Short("Min") + Hex("01 02")),
         Wrapped(QStringLiteral("Min"), ReadError)},
        // A store has no child components: an entry before the last end marker is refused.
        {"child component",
         FileWith(Piece::EmptyName() + Piece::Lt6() + Piece::Min() + Hex("00") +
                  Piece::ClassName() + Hex("00 00 00") + Hex("00")),
         Format},
        {"child component with a flags prefix",
         FileWith(Piece::EmptyName() + Piece::Lt6() + Piece::Min() + Hex("00 F0") +
                  Piece::ClassName() + Hex("00 00 00 00")),
         Format},
    };
    // Each broken input must fail with exactly its message; ReadFailure gives "<read>" for an
    // input that reads.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ReadFailure(c.Bytes), c.Failure);
    }
}

TEST(StoreFile, FileCutAtAnyOffsetFails) {
    const QByteArray worked = WorkedExampleFile();
    // Where the worked example is cut decides the message: inside a property value the failure
    // is wrapped with the property's name.
    const struct {
        int From;
        int To; // inclusive lengths of the cut file
        QString Failure;
    } ranges[] = {
        {0, 2, Format},                                      // the type is incomplete
        {3, 49, ReadError},                                  // header .. "Lt6" name
        {50, 63, Wrapped(QStringLiteral("Lt6"), ReadError)}, // list value of "Lt6"
        {64, 67, ReadError},                                 // "Min" name
        {68, 69, Wrapped(QStringLiteral("Min"), ReadError)}, // list value of "Min"
        {70, 71, ReadError},                                 // the two end markers
    };
    // Counts the cut lengths tried. The ranges cover lengths 0..71, that is 3 + 47 + 14 + 4 + 2 +
    // 2 = 72, one for each byte of the worked example.
    int checked = 0;
    for (const auto& range : ranges) {
        for (int length = range.From; length <= range.To; ++length, ++checked) {
            SCOPED_TRACE(length);
            EXPECT_EQ(ReadFailure(worked.left(length)), range.Failure);
        }
    }
    EXPECT_EQ(checked, worked.size()) << "every cut below the full length is covered";
    // The uncut file reads.
    EXPECT_EQ(ReadFailure(worked), QStringLiteral("<read>"));
}

TEST(StoreFile, WriteFailsWhenTheDeviceTakesTooFewBytes) {
    const auto store = WorkedExampleStore();
    // 72 bytes of file and the 4 bytes of the data size written a second time.
    const qint64 needed = 72 + 4;
    // Every limit from 0 to 75 bytes must end in the write error, including a limit that falls
    // short only at the second write of the size field.
    for (qint64 limit = 0; limit < needed; ++limit) {
        SCOPED_TRACE(limit);
        TFailingBuffer device(limit);
        device.open(QIODevice::WriteOnly);
        QString failure;
        try {
            WriteStoreDevice(device, *store);
        } catch (const Exception& e) {
            failure = e.Message();
        }
        EXPECT_EQ(failure, WriteError);
    }
    // With room for all 76 bytes the write succeeds, and since the repeated size field lands on
    // its first copy, the device holds the 72-byte file.
    TFailingBuffer device(needed);
    device.open(QIODevice::WriteOnly);
    WriteStoreDevice(device, *store);
    EXPECT_EQ(device.data(), WorkedExampleFile());
}

TEST(StoreFile, WriteFileReplacesTheOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Korobin.lst"));
    // The old file is longer than the new one, so the new file must not keep its tail.
    PutFile(path, QByteArray(500, 'x'));
    WriteStoreFile(path, *WorkedExampleStore());
    EXPECT_EQ(FileBytes(path), WorkedExampleFile());
    // No temporary file is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Korobin.lst")});
}

TEST(StoreFile, FileThatCannotBeCreatedNamesItsFullPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missingFolder = dir.filePath(QStringLiteral("missing/Korobin.lst"));
    const QString relative = QStringLiteral("no-such-folder-of-korobin/Korobin.lst");
    // A path inside a missing folder, a relative path inside a missing folder, and a path that is
    // itself a folder.
    for (const QString& path : {missingFolder, relative, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        QString failure;
        try {
            WriteStoreFile(path, *WorkedExampleStore());
        } catch (const Exception& e) {
            failure = e.Message();
        }
        // The first line names the file; the second says why (the folder for the new file
        // beside it, or the folder in the file's place).
        EXPECT_EQ(failure.section(QLatin1Char('\n'), 0, 0),
                  QStringLiteral("ファイル %1 を作成できません").arg(NativeAbsolute(path)));
        EXPECT_TRUE(failure.contains(QStringLiteral("一時ファイル")) ||
                    failure.contains(QStringLiteral("フォルダーがあります")))
            << failure.toStdString();
    }
    EXPECT_TRUE(QFileInfo(dir.path()).isDir()) << "a folder in the way stays";
}

#ifdef Q_OS_UNIX
TEST(StoreFile, FailedWriteLeavesThePreviousFile) {
    // The file size limit makes the write of the new file fall short (as a full disk would),
    // also for root.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Korobin.lst"));
    const QByteArray previous = WorkedExampleFile();
    PutFile(path, previous);

    TPreservateData store;
    // Forty draws make a stream of more than 200 bytes, beyond the 100-byte file size limit set
    // below.
    const TRecords many(40, {1, 2, 3, 4, 5, 6});
    AddRecords(store, many, {});
    ASSERT_GT(WriteStoreStream(store).size(), 200);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 100;
    // With SIGXFSZ ignored, a write past the limit fails instead of ending the process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString failure;
    try {
        WriteStoreFile(path, store);
    } catch (const Exception& e) {
        failure = e.Message();
    }
    // The old limit and handler are restored right after the write, so the reads below and the
    // later tests run without the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(failure, WriteError);
    // The failed write leaves the previous file in place.
    EXPECT_EQ(FileBytes(path), previous);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Korobin.lst")})
        << "no temporary file is left behind";
}
#endif

TEST(StoreFile, ReadFileThatCannotBeOpenedNamesItsFullPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString relative = QStringLiteral("no-such-folder-of-korobin/Korobin.lst");
    // A missing file, a relative path inside a missing folder, and a folder.
    for (const QString& path :
         {dir.filePath(QStringLiteral("Korobin.lst")), relative, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        QString failure;
        try {
            ReadStoreFile(path);
        } catch (const Exception& e) {
            failure = e.Message();
        }
        // In each case the open failure names the file by its absolute native path.
        EXPECT_EQ(failure, QStringLiteral("ファイル %1 は開けません").arg(NativeAbsolute(path)));
    }
}

TEST(StoreFile, FixtureFilesRead) {
    const struct {
        const char* File;
        QString Failure; // empty: reads as the worked example
    } cases[] = {
        {"worked_example.lst", {}},
        {"wrong_size_trailing_bytes.lst", {}},
        {"damaged_first_byte.lst", Format},
        {"header_only.lst", ReadError},
        {"lt6_seven_integers.lst", Wrapped(QStringLiteral("Lt6"), InvalidValue)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        QString failure;
        std::unique_ptr<TPreservateData> store;
        try {
            store = ReadStoreFile(Fixture(c.File));
        } catch (const Exception& e) {
            failure = e.Message();
        }
        EXPECT_EQ(failure, c.Failure);
        // On success the store holds the worked example's draw and no Mini Loto draw; on failure
        // no store is returned.
        if (c.Failure.isEmpty()) {
            ASSERT_TRUE(store);
            EXPECT_EQ(Lt6Records(*store), WorkedLt6);
            EXPECT_EQ(store->MinCount(), 0);
        } else {
            EXPECT_FALSE(store);
        }
    }
}
