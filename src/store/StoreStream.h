// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <vector>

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

// Writes a component stream, either appended to bytes in memory (the data file is made so, whole,
// and written in one piece) or to a device. A device gets each call's bytes in one write before
// the call returns (a long run of integers in blocks), so a write that falls short fails the call
// that made the bytes: it throws "ストリームへの書き込みエラー".
class TStoreWriter {
public:
    explicit TStoreWriter(QByteArray& bytes);
    explicit TStoreWriter(QIODevice& device);
    TStoreWriter(const TStoreWriter&) = delete;
    TStoreWriter& operator=(const TStoreWriter&) = delete;

    void WriteListBegin();
    // In the narrowest form that holds the value: vaInt8, vaInt16 or vaInt32.
    void WriteInteger(qint32 value);
    // The values one after the other, each as WriteInteger writes it.
    void WriteIntegers(const qint32* values, std::size_t count);
    void WriteListEnd();

    void WriteSignature();
    // A text longer than 255 bytes is cut to its first 255.
    void WriteShortString(const QByteArray& text);
    void WriteByte(quint8 value);
    void WriteBytes(const QByteArray& bytes);

private:
    // Hands what the calls gathered to the device; nothing to do in memory.
    void HandOver();

    QByteArray FGathered;
    QByteArray& FBytes; // the caller's bytes, or FGathered for a device
    QIODevice* FDevice = nullptr;
};

// Reads a component stream from bytes in memory or from a device. It never reads past the end:
// whenever it needs a byte that is not there it throws "ストリームからの読み込みエラー". A value of
// the wrong kind throws "不正なプロパティの値です".
//
// From a device it reads blocks into a buffer of its own, without consuming them, and after each
// call moves the device on by exactly the bytes that call used: the device stands where a reader
// of one byte at a time would have left it. While the reader lives, nothing else reads the device.
class TStoreReader {
public:
    // The bytes are read where they are; they must outlive the reader and stay unchanged.
    explicit TStoreReader(const QByteArray& bytes);
    explicit TStoreReader(QIODevice& device);
    TStoreReader(const TStoreReader&) = delete;
    TStoreReader& operator=(const TStoreReader&) = delete;

    void ReadListBegin();
    // Whether the next value is an end marker; consumes nothing.
    bool EndOfList();
    // Any of the three integer forms, sign-extended.
    qint32 ReadInteger();
    void ReadListEnd();
    // A list of integers taken in groups of groupSize (1 to 64), appended to values a whole group
    // at a time: the list start, the groups, the end marker. An end marker inside a group is a
    // value of the wrong kind. A failure leaves the groups read before it in values.
    void ReadIntegerGroups(int groupSize, std::vector<qint32>& values);

    // "TPF0", otherwise "不正なストリーム フォーマット".
    void ReadSignature();
    // Skips an optional flags prefix (a byte 0xF0 to 0xFF) and the child position that follows
    // it when flag bit 1 is set.
    void SkipFlagsPrefix();
    QByteArray ReadShortString();
    quint8 ReadByte();
    quint8 PeekByte();
    // count is at most 255 (short strings, the signature, the header), so nothing the reader holds
    // grows with what a file says. Too few bytes: those there are consumed, and it throws.
    QByteArray ReadBytes(int count);
    // The next count bytes, or as many as there are; consumes nothing.
    QByteArray Peek(int count);

private:
    class TCommit;

    // Whether count bytes lie ahead; from a device a new block is peeked when they are not in the
    // buffer.
    bool Available(std::ptrdiff_t count);
    // Moves the device on by the bytes used since the last commit.
    void Commit();
    quint8 NextByte();
    qint32 NextInteger();

    QIODevice* FDevice = nullptr;
    QByteArray FBlock;                // from a device: the bytes peeked last
    const char* FCommitted = nullptr; // from a device: where the device stands
    const char* FCurrent = nullptr;
    const char* FEnd = nullptr;
};
