// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/StoreFile.h"

#include "Exception.h"
#include "files/RegularFile.h"
#include "files/ShownPath.h"
#include "game/Game.h"
#include "store/PreservateData.h"
#include "store/SafeFile.h"
#include "store/StoreStream.h"

#include <QFile>
#include <QtEndian>

namespace {

const quint16 RawDataType = 10;
// Moveable, pure, discardable.
const quint16 MemoryFlags = 0x1030;
// The resource name is looked for within this many bytes from the start of the header.
const int HeaderSearchLength = 79;

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

QByteArray ResourceName() {
    // ASCII letters a to z become A to Z; nothing else changes.
    QByteArray name = TPreservateData::ClassName().toLatin1().left(63);
    for (char& c : name)
        c = AsciiUpper(c);
    return name;
}

// The start of the resource header as the program writes it: the marker, the type, the name and
// the NUL that ends it. Desktops know the data file by these bytes (its MIME type's magic).
QByteArray HeaderStart() {
    QByteArray bytes;
    bytes.append(static_cast<char>(0xFF));
    bytes.append(static_cast<char>(RawDataType & 0xFF));
    bytes.append(static_cast<char>(RawDataType >> 8));
    bytes.append(ResourceName());
    bytes.append('\0');
    return bytes;
}

// The whole resource header with a data size of 0: the start, the memory flags, the size.
QByteArray Header() {
    QByteArray bytes = HeaderStart();
    bytes.append(static_cast<char>(MemoryFlags & 0xFF));
    bytes.append(static_cast<char>(MemoryFlags >> 8));
    bytes.append(4, '\0');
    return bytes;
}

// Names compare without regard to the case of the ASCII letters; other bytes must be equal.
bool SameNameIgnoringCase(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    return true;
}

// A name read from a file as a message shows it: printable ASCII as it stands, every other byte as
// \xNN, and no more than NameShownLength characters of it. A crafted file cannot put control
// characters or screenfuls of text into a box this way.
constexpr int NameShownLength = 64;

QString PrintableName(const QByteArray& name) {
    QString shown;
    for (char c : name) {
        const auto byte = static_cast<quint8>(c);
        if (byte >= 0x20 && byte < 0x7F)
            shown += QLatin1Char(c);
        else
            shown += QStringLiteral("\\x") +
                     QString::number(byte, 16).rightJustified(2, QLatin1Char('0')).toUpper();
        if (shown.size() >= NameShownLength)
            return shown.left(NameShownLength) + QStringLiteral("…");
    }
    return shown;
}

bool IsIdentifier(const QByteArray& name) {
    auto isStart = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    auto isPart = [&](char c) { return isStart(c) || (c >= '0' && c <= '9'); };
    if (name.isEmpty() || !isStart(name[0]))
        return false;
    for (char c : name)
        if (!isPart(c))
            return false;
    return true;
}

void WriteComponent(TStoreWriter& writer, const TPreservateData& store) {
    writer.WriteSignature();
    // No flags prefix: the store is never inherited nor a child.
    writer.WriteShortString(TPreservateData::ClassName().toLatin1());
    writer.WriteShortString(store.objectName().toLatin1());
    // The games' lists in the order of the game table; a list that is written only when it holds
    // draws is left out when empty.
    for (const TGame* game : TGame::All()) {
        if (!game->ListAlwaysWritten() && store.Count(*game) == 0)
            continue;
        writer.WriteShortString(game->ListNameBytes());
        store.Write(*game, writer);
    }
    writer.WriteListEnd(); // end of the properties
    writer.WriteListEnd(); // end of the child components
}

// Checks the resource header and moves behind it. Only the marker and the type are checked;
// the memory flags and the data size are not.
void SkipResourceHeader(TStoreReader& reader) {
    const QByteArray head = reader.Peek(HeaderSearchLength);
    // A header cut before the end of its type counts as a wrong type.
    if (head.size() < 3 || static_cast<quint8>(head[0]) != 0xFF ||
        static_cast<quint8>(head[1]) != (RawDataType & 0xFF) ||
        static_cast<quint8>(head[2]) != (RawDataType >> 8))
        RaiseInvalidFormat();
    const int nul = head.indexOf('\0', 3);
    if (nul < 0) {
        // Bytes ran out within the name; a name that does not end within the search length is
        // no header at all.
        if (head.size() < HeaderSearchLength)
            RaiseReadError();
        RaiseInvalidFormat();
    }
    // The name and its NUL, the memory flags, the data size.
    reader.ReadBytes(nul + 1 + 2 + 4);
}

void ReadProperty(TStoreReader& reader, TPreservateData& store, const QByteArray& name) {
    if (const TGame* game = TGame::ByListName(name)) {
        store.Read(*game, reader);
    } else if (SameNameIgnoringCase(name, "Tag") || SameNameIgnoringCase(name, "Left") ||
               SameNameIgnoringCase(name, "Top")) {
        // The component base's own properties (its tag and its design position) are accepted
        // as integers and dropped: a store has no tag and no design position, and never writes
        // them.
        reader.ReadInteger();
    } else {
        throw Exception(QStringLiteral("プロパティが存在しません"));
    }
}
// The store of a file from its start: the resource header, then the component.
std::unique_ptr<TPreservateData> ReadStore(TStoreReader& reader) {
    SkipResourceHeader(reader);
    reader.ReadSignature();
    reader.SkipFlagsPrefix();

    const QByteArray className = reader.ReadShortString();
    if (!SameNameIgnoringCase(className, TPreservateData::ClassName().toLatin1()))
        throw Exception(QStringLiteral("クラス %1 が見つかりません").arg(PrintableName(className)));
    auto store = std::make_unique<TPreservateData>();

    const QByteArray name = reader.ReadShortString();
    if (!name.isEmpty() && !IsIdentifier(name))
        throw Exception(
            QStringLiteral("コンポーネント名に '%1' は使えません").arg(PrintableName(name)));
    store->setObjectName(QString::fromLatin1(name));

    while (!reader.EndOfList()) {
        // A property begins once its name is read; its failures name the store and the
        // property.
        const QByteArray propName = reader.ReadShortString();
        try {
            ReadProperty(reader, *store, propName);
        } catch (const Exception& e) {
            const QString owner =
                store->objectName().isEmpty() ? TPreservateData::ClassName() : store->objectName();
            throw Exception(
                QStringLiteral("%1%2%3 の読み込み中のエラー : %4")
                    .arg(owner, QStringLiteral("."), PrintableName(propName), e.Message()));
        }
    }
    reader.ReadListEnd(); // end of the properties

    // A store has no child components. Any entry other than the end marker here (a child's
    // class name, or a flags prefix) means the file was not written by this program, and it is
    // rejected as a whole rather than half-read.
    if (reader.ReadByte() != vaNull)
        RaiseInvalidFormat();
    // Bytes after the last end marker are ignored.
    return store;
}

} // namespace

QByteArray WriteStoreStream(const TPreservateData& store) {
    QByteArray bytes;
    TStoreWriter writer(bytes);
    WriteComponent(writer, store);
    return bytes;
}

int StoreHeaderLength() {
    return static_cast<int>(Header().size());
}

QByteArray WriteStoreBytes(const TPreservateData& store) {
    QByteArray bytes = Header();
    const qsizetype streamStart = bytes.size();
    TStoreWriter writer(bytes);
    WriteComponent(writer, store);
    qToLittleEndian(static_cast<quint32>(bytes.size() - streamStart),
                    bytes.data() + streamStart - 4);
    return bytes;
}

void WriteStoreDevice(QIODevice& device, const TPreservateData& store) {
    // The file with its data size still 0, then the size in its place: a device that cannot go
    // back fails as it always has.
    QByteArray bytes = WriteStoreBytes(store);
    const qsizetype sizeAt = StoreHeaderLength() - 4;
    const QByteArray size = bytes.mid(sizeAt, 4);
    bytes.replace(sizeAt, 4, QByteArray(4, '\0'));
    const qint64 start = device.pos();
    TStoreWriter writer(device);
    writer.WriteBytes(bytes);
    const qint64 end = device.pos();
    if (!device.seek(start + sizeAt))
        RaiseWriteError();
    writer.WriteBytes(size);
    if (!device.seek(end))
        RaiseWriteError();
}

void WriteStoreFile(const QString& path, const TPreservateData& store) {
    WriteFileSafely(path, WriteStoreBytes(store));
}

std::unique_ptr<TPreservateData> ReadStoreBytes(const QByteArray& bytes) {
    TStoreReader reader(bytes);
    return ReadStore(reader);
}

std::unique_ptr<TPreservateData> ReadStoreDevice(QIODevice& device) {
    TStoreReader reader(device);
    return ReadStore(reader);
}

std::unique_ptr<TPreservateData> ReadStoreFile(const QString& path) {
    // Only a regular file is read, and never by waiting on a pipe.
    QFile file;
    if (OpenRegularFile(file, path) != TOpenOutcome::Opened)
        throw Exception(QStringLiteral("ファイル %1 は開けません").arg(ShownPath(path)));
    // Read through the reader's own buffer, not as one array of the whole file: the file's bytes
    // are never held twice. A failure of the system while reading is the file that cannot be
    // opened, not a file whose bytes ran out.
    try {
        return ReadStoreDevice(file);
    } catch (const Exception&) {
        if (file.error() != QFileDevice::NoError)
            throw Exception(QStringLiteral("ファイル %1 は開けません").arg(ShownPath(path)));
        throw;
    }
}

bool IsDataFile(const QString& path) {
    QFile file;
    if (OpenRegularFile(file, path) != TOpenOutcome::Opened)
        return false;
    const QByteArray start = HeaderStart();
    return file.read(start.size()) == start;
}
