// SPDX-License-Identifier: GPL-3.0-or-later
// The data file's type in the shared MIME database (packaging/mime/korobin.xml) against the
// bytes the program writes: if its magic stopped matching them, or matched less than the whole
// header, desktops would take the data file for a JPEG XL image again, whose magic is FF 0A.
#include "store/DataTransfer.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

const QString DataFileType = QStringLiteral("application/x-korobin");

// What the MIME package says of the data file's type.
struct TMimeType {
    bool Found = false;
    int Priority = 50; // the database's default
    QStringList MatchTypes;
    QStringList Offsets;
    QStringList Values;
    QStringList Globs;
};

TMimeType ReadMimeType(const QString& path, const QString& type) {
    TMimeType result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return result;
    }
    QXmlStreamReader xml(&file);
    bool inType = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("mime-type"))
            inType = false;
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("mime-type")) {
            inType = attributes.value(QLatin1String("type")) == type;
            result.Found = result.Found || inType;
        } else if (inType && xml.name() == QLatin1String("magic")) {
            if (attributes.hasAttribute(QLatin1String("priority")))
                result.Priority = attributes.value(QLatin1String("priority")).toInt();
        } else if (inType && xml.name() == QLatin1String("match")) {
            result.MatchTypes << attributes.value(QLatin1String("type")).toString();
            result.Offsets << attributes.value(QLatin1String("offset")).toString();
            result.Values << attributes.value(QLatin1String("value")).toString();
        } else if (inType && xml.name() == QLatin1String("glob")) {
            result.Globs << attributes.value(QLatin1String("pattern")).toString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return result;
}

// The bytes of a string match: printable ASCII as it stands, \xNN for any byte, \\ for a
// backslash. The package uses no other escape; one would fail the test rather than be misread.
QByteArray MatchBytes(const QString& value) {
    QByteArray bytes;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\')) {
            EXPECT_LT(c.unicode(), 0x80) << "not ASCII in " << value.toStdString();
            bytes.append(static_cast<char>(c.unicode()));
        } else if (value.mid(i + 1, 1) == QStringLiteral("\\")) {
            bytes.append('\\');
            ++i;
        } else if (value.mid(i + 1, 1) == QStringLiteral("x")) {
            bool ok = false;
            bytes.append(static_cast<char>(value.mid(i + 2, 2).toInt(&ok, 16)));
            EXPECT_TRUE(ok) << value.toStdString();
            i += 3;
        } else {
            ADD_FAILURE() << "an escape this test does not read in " << value.toStdString();
        }
    }
    return bytes;
}

QByteArray WrittenFile(const TPreservateData& store) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteStoreDevice(buffer, store);
    return bytes;
}

TEST(MimeTypeTest, MagicIsTheWholeHeaderOfEveryDataFile) {
    const TMimeType mimeType = ReadMimeType(QStringLiteral(KOROBIN_MIME_PACKAGE), DataFileType);
    ASSERT_TRUE(mimeType.Found);
    ASSERT_EQ(mimeType.Values.size(), 1);
    EXPECT_EQ(mimeType.MatchTypes, QStringList{QStringLiteral("string")});
    EXPECT_EQ(mimeType.Offsets, QStringList{QStringLiteral("0")});
    // Above image/jxl, whose FF 0A has the default priority.
    EXPECT_GT(mimeType.Priority, 50);
    const QByteArray magic = MatchBytes(mimeType.Values.first());

    TPreservateData empty;
    TPreservateData full;
    const int six[] = {5, 11, 17, 24, 38, 43};
    const int five[] = {1, 9, 14, 22, 31};
    for (int i = 0; i < 300; ++i) {
        full.AddLt6(six);
        full.AddMin(five);
    }
    for (const TPreservateData* store : {&empty, &full}) {
        const QByteArray bytes = WrittenFile(*store);
        // The resource header's marker, type and name, to the NUL that ends the name.
        const int nameEnd = bytes.indexOf('\0', 3);
        ASSERT_GT(nameEnd, 3);
        EXPECT_EQ(magic, bytes.left(nameEnd + 1));
    }
}

TEST(MimeTypeTest, GlobIsTheDataFilesName) {
    const TMimeType mimeType = ReadMimeType(QStringLiteral(KOROBIN_MIME_PACKAGE), DataFileType);
    ASSERT_TRUE(mimeType.Found);
    EXPECT_EQ(mimeType.Globs,
              QStringList{QFileInfo(DataFilePath(QStringLiteral("/d"))).fileName()});
}

// The program knows a data file by the same bytes: a file it is handed (on the command line, by a
// drop) is read as a data file exactly when the desktop would name it application/x-korobin.
TEST(MimeTypeTest, ProgramKnowsItsDataFileByTheSameBytes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QByteArray written = WrittenFile(TPreservateData());
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        bool DataFile;
    };
    const TCase cases[] = {
        {"Korobin.lst", written, true},
        {"draws", written, true},
        {"header.lst", written.left(19), true},
        {"cut.lst", written.left(18), false},
        {"image.jxl", QByteArray("\xFF\x0A\xFA\x7F\x01", 5), false},
        {"lowercase.lst", QByteArray(written).replace("TPRESERVATEDATA", "tpreservatedata"), false},
        {"draws.csv", QByteArray("1,2,3,4,5,6\r\n"), false},
        {"empty", QByteArray(), false},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Name);
        EXPECT_EQ(IsDataFile(write(tc.Name, tc.Bytes)), tc.DataFile);
    }
    EXPECT_FALSE(IsDataFile(dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(IsDataFile(dir.path()));
}

} // namespace
