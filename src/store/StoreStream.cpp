// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/StoreStream.h"

#include "Exception.h"

#include <QIODevice>

namespace {

const char Signature[4] = {'T', 'P', 'F', '0'};

} // namespace

void RaiseReadError() {
    throw Exception(QStringLiteral("ストリームからの読み込みエラー"));
}

void RaiseWriteError() {
    throw Exception(QStringLiteral("ストリームへの書き込みエラー"));
}

void RaiseInvalidFormat() {
    throw Exception(QStringLiteral("不正なストリーム フォーマット"));
}

void RaiseInvalidValue() {
    throw Exception(QStringLiteral("不正なプロパティの値です"));
}

// --- TStoreWriter -------------------------------------------------------------------------------

TStoreWriter::TStoreWriter(QIODevice& device) : FDevice(device) {}

void TStoreWriter::WriteBytes(const QByteArray& bytes) {
    if (FDevice.write(bytes) != bytes.size())
        RaiseWriteError();
}

void TStoreWriter::WriteByte(quint8 value) {
    WriteBytes(QByteArray(1, static_cast<char>(value)));
}

void TStoreWriter::WriteListBegin() {
    WriteByte(vaList);
}

void TStoreWriter::WriteListEnd() {
    WriteByte(vaNull);
}

void TStoreWriter::WriteInteger(qint32 value) {
    const quint32 bits = static_cast<quint32>(value);
    QByteArray bytes;
    if (value >= -128 && value <= 127) {
        bytes.append(static_cast<char>(vaInt8));
        bytes.append(static_cast<char>(bits & 0xFF));
    } else if (value >= -32768 && value <= 32767) {
        bytes.append(static_cast<char>(vaInt16));
        bytes.append(static_cast<char>(bits & 0xFF));
        bytes.append(static_cast<char>((bits >> 8) & 0xFF));
    } else {
        bytes.append(static_cast<char>(vaInt32));
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(static_cast<char>((bits >> shift) & 0xFF));
    }
    WriteBytes(bytes);
}

void TStoreWriter::WriteSignature() {
    WriteBytes(QByteArray(Signature, sizeof Signature));
}

void TStoreWriter::WriteShortString(const QByteArray& text) {
    const QByteArray cut = text.left(255);
    WriteByte(static_cast<quint8>(cut.size()));
    WriteBytes(cut);
}

// --- TStoreReader -------------------------------------------------------------------------------

TStoreReader::TStoreReader(QIODevice& device) : FDevice(device) {}

quint8 TStoreReader::ReadByte() {
    char c;
    if (!FDevice.getChar(&c))
        RaiseReadError();
    return static_cast<quint8>(c);
}

quint8 TStoreReader::PeekByte() {
    char c;
    if (FDevice.peek(&c, 1) != 1)
        RaiseReadError();
    return static_cast<quint8>(c);
}

QByteArray TStoreReader::ReadBytes(int count) {
    // count is at most 255 here (short strings, the signature, integers), so the buffer never
    // grows beyond what a short string can hold, whatever the file says.
    QByteArray bytes = FDevice.read(count);
    if (bytes.size() != count)
        RaiseReadError();
    return bytes;
}

void TStoreReader::ReadListBegin() {
    if (ReadByte() != vaList)
        RaiseInvalidValue();
}

bool TStoreReader::EndOfList() {
    return PeekByte() == vaNull;
}

void TStoreReader::ReadListEnd() {
    if (ReadByte() != vaNull)
        RaiseInvalidValue();
}

qint32 TStoreReader::ReadInteger() {
    int size;
    switch (ReadByte()) {
    case vaInt8:
        size = 1;
        break;
    case vaInt16:
        size = 2;
        break;
    case vaInt32:
        size = 4;
        break;
    default:
        RaiseInvalidValue();
    }
    const QByteArray bytes = ReadBytes(size);
    quint32 bits = 0;
    for (int i = size - 1; i >= 0; --i)
        bits = (bits << 8) | static_cast<quint8>(bytes[i]);
    switch (size) {
    case 1:
        return static_cast<qint8>(bits);
    case 2:
        return static_cast<qint16>(bits);
    default:
        return static_cast<qint32>(bits);
    }
}

void TStoreReader::ReadSignature() {
    if (ReadBytes(sizeof Signature) != QByteArray(Signature, sizeof Signature))
        RaiseInvalidFormat();
}

void TStoreReader::SkipFlagsPrefix() {
    const quint8 prefix = PeekByte();
    if ((prefix & 0xF0) != 0xF0)
        return;
    ReadByte();
    if (prefix & 0x02)
        ReadInteger(); // the child position, of no use to a store
}

QByteArray TStoreReader::ReadShortString() {
    return ReadBytes(ReadByte());
}
