// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// The component stream of the data file: a signature, short strings (a length byte and that
// many bytes) and values, each beginning with one type byte. Numbers are little-endian.
enum TValueType : quint8 {
    vaNull = 0x00,  // end marker: ends a list, the properties or the child components
    vaList = 0x01,  // list start
    vaInt8 = 0x02,  // signed integer in 1 byte
    vaInt16 = 0x03, // signed integer in 2 bytes
    vaInt32 = 0x04, // signed integer in 4 bytes
};

// The failures of the stream reader and writer, each with its message.
[[noreturn]] void RaiseReadError();     // the bytes ran out
[[noreturn]] void RaiseWriteError();    // a write fell short
[[noreturn]] void RaiseInvalidFormat(); // not a stream of ours (header, signature)
[[noreturn]] void RaiseInvalidValue();  // a value of the wrong kind

// Writes a component stream to a device. A write that falls short throws
// "ストリームへの書き込みエラー".
class TStoreWriter {
public:
    explicit TStoreWriter(QIODevice& device);

    void WriteListBegin();
    // In the narrowest form that holds the value: vaInt8, vaInt16 or vaInt32.
    void WriteInteger(qint32 value);
    void WriteListEnd();

    void WriteSignature();
    // A text longer than 255 bytes is cut to its first 255.
    void WriteShortString(const QByteArray& text);
    void WriteByte(quint8 value);
    void WriteBytes(const QByteArray& bytes);

    QIODevice& Device() const { return FDevice; }

private:
    QIODevice& FDevice;
};

// Reads a component stream from a device. It never reads past the end of the device: whenever
// it needs a byte that is not there it throws "ストリームからの読み込みエラー". A value of the
// wrong kind throws "不正なプロパティの値です".
class TStoreReader {
public:
    explicit TStoreReader(QIODevice& device);

    void ReadListBegin();
    // Whether the next value is an end marker; consumes nothing.
    bool EndOfList();
    // Any of the three integer forms, sign-extended.
    qint32 ReadInteger();
    void ReadListEnd();

    // "TPF0", otherwise "不正なストリーム フォーマット".
    void ReadSignature();
    // Skips an optional flags prefix (a byte 0xF0 to 0xFF) and the child position that follows
    // it when flag bit 1 is set.
    void SkipFlagsPrefix();
    QByteArray ReadShortString();
    quint8 ReadByte();
    quint8 PeekByte();
    QByteArray ReadBytes(int count);

    QIODevice& Device() const { return FDevice; }

private:
    QIODevice& FDevice;
};
