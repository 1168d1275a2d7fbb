// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/StoreStream.h"

#include "Exception.h"
#include "store/LargeBlocks.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <utility>

namespace {

const char Signature[4] = {'T', 'P', 'F', '0'};

// A device is read in blocks of this size; a long run of integers is handed to a device in
// blocks of about this size.
constexpr qint64 BlockSize = qint64(64) * 1024;
// The widest form of an integer: the type byte and four bytes.
constexpr std::size_t WidestInteger = 5;
constexpr int MaxGroupSize = 64;
// The most integers for which room is taken ahead when reading from a device.
constexpr qint64 MaxDeviceReserve = qint64(16) * 1024 * 1024;

// Puts value at out in the narrowest form; answers the end of what it put.
char* EncodeInteger(char* out, qint32 value) {
    const quint32 bits = static_cast<quint32>(value);
    if (value >= -128 && value <= 127) {
        out[0] = static_cast<char>(vaInt8);
        out[1] = static_cast<char>(bits & 0xFF);
        return out + 2;
    }
    if (value >= -32768 && value <= 32767) {
        out[0] = static_cast<char>(vaInt16);
        out[1] = static_cast<char>(bits & 0xFF);
        out[2] = static_cast<char>((bits >> 8) & 0xFF);
        return out + 3;
    }
    out[0] = static_cast<char>(vaInt32);
    for (int i = 0; i < 4; ++i)
        out[1 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return out + 5;
}

// The number of bytes behind the type byte of an integer, 0 when the type is no integer's.
int IntegerSize(quint8 type) {
    switch (type) {
    case vaInt8:
        return 1;
    case vaInt16:
        return 2;
    case vaInt32:
        return 4;
    default:
        return 0;
    }
}

qint32 DecodeInteger(const char* in, int size) {
    const auto byte = [in](int i) { return static_cast<quint32>(static_cast<quint8>(in[i])); };
    switch (size) {
    case 1:
        return static_cast<qint8>(byte(0));
    case 2:
        return static_cast<qint16>(byte(0) | (byte(1) << 8));
    default:
        return static_cast<qint32>(byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24));
    }
}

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

TStoreWriter::TStoreWriter(QByteArray& bytes) : FBytes(bytes) {}

TStoreWriter::TStoreWriter(QIODevice& device) : FBytes(FGathered), FDevice(&device) {}

void TStoreWriter::HandOver() {
    if (!FDevice || FGathered.isEmpty())
        return;
    const qint64 size = FGathered.size();
    const qint64 written = FDevice->write(FGathered);
    FGathered.clear();
    if (written != size)
        RaiseWriteError();
}

void TStoreWriter::WriteBytes(const QByteArray& bytes) {
    FBytes.append(bytes);
    HandOver();
}

void TStoreWriter::WriteByte(quint8 value) {
    FBytes.append(static_cast<char>(value));
    HandOver();
}

void TStoreWriter::WriteListBegin() {
    WriteByte(vaList);
}

void TStoreWriter::WriteListEnd() {
    WriteByte(vaNull);
}

void TStoreWriter::WriteInteger(qint32 value) {
    WriteIntegers(&value, 1);
}

void TStoreWriter::WriteIntegers(const qint32* values, std::size_t count) {
    constexpr std::size_t Chunk = BlockSize / WidestInteger;
    while (count > 0) {
        const std::size_t n = std::min(count, Chunk);
        // Room for the widest form of each, cut to what was used.
        const qsizetype start = FBytes.size();
        FBytes.resize(start + static_cast<qsizetype>(n * WidestInteger));
        char* out = FBytes.data() + start;
        for (std::size_t i = 0; i < n; ++i)
            out = EncodeInteger(out, values[i]);
        FBytes.resize(out - FBytes.constData());
        HandOver();
        values += n;
        count -= n;
    }
}

void TStoreWriter::WriteSignature() {
    WriteBytes(QByteArray(Signature, sizeof Signature));
}

void TStoreWriter::WriteShortString(const QByteArray& text) {
    const QByteArray cut = text.left(255);
    FBytes.append(static_cast<char>(cut.size()));
    FBytes.append(cut);
    HandOver();
}

// --- TStoreReader -------------------------------------------------------------------------------

// Commits when a call of the reader ends, also by an exception.
class TStoreReader::TCommit {
public:
    explicit TCommit(TStoreReader& reader) : FReader(reader) {}
    ~TCommit() { FReader.Commit(); }
    TCommit(const TCommit&) = delete;
    TCommit& operator=(const TCommit&) = delete;

private:
    TStoreReader& FReader;
};

TStoreReader::TStoreReader(const QByteArray& bytes)
    : FCurrent(bytes.constData()), FEnd(bytes.constData() + bytes.size()) {}

TStoreReader::TStoreReader(QIODevice& device) : FDevice(&device) {}

void TStoreReader::Commit() {
    if (!FDevice || FCurrent == FCommitted)
        return;
    FDevice->skip(FCurrent - FCommitted);
    FCommitted = FCurrent;
}

bool TStoreReader::Available(std::ptrdiff_t count) {
    if (FEnd - FCurrent >= count)
        return true;
    if (!FDevice)
        return false;
    Commit();
    const qint64 block = std::max<qint64>(BlockSize, count);
    FBlock = FDevice->peek(block);
    // A device may hand out less than it holds (a sequential one, piece by piece): it is asked
    // again as long as it gives more.
    while (FBlock.size() < count) {
        QByteArray more = FDevice->peek(block);
        if (more.size() <= FBlock.size())
            break;
        FBlock = std::move(more);
    }
    FCommitted = FCurrent = FBlock.constData();
    FEnd = FCurrent + FBlock.size();
    return FEnd - FCurrent >= count;
}

quint8 TStoreReader::NextByte() {
    if (!Available(1))
        RaiseReadError();
    return static_cast<quint8>(*FCurrent++);
}

qint32 TStoreReader::NextInteger() {
    const int size = IntegerSize(NextByte());
    if (size == 0)
        RaiseInvalidValue();
    if (!Available(size)) {
        FCurrent = FEnd;
        RaiseReadError();
    }
    const qint32 value = DecodeInteger(FCurrent, size);
    FCurrent += size;
    return value;
}

quint8 TStoreReader::ReadByte() {
    TCommit commit(*this);
    return NextByte();
}

quint8 TStoreReader::PeekByte() {
    if (!Available(1))
        RaiseReadError();
    return static_cast<quint8>(*FCurrent);
}

QByteArray TStoreReader::ReadBytes(int count) {
    TCommit commit(*this);
    if (!Available(count)) {
        FCurrent = FEnd;
        RaiseReadError();
    }
    QByteArray bytes(FCurrent, count);
    FCurrent += count;
    return bytes;
}

QByteArray TStoreReader::Peek(int count) {
    Available(count);
    return QByteArray(FCurrent, std::min<qsizetype>(count, FEnd - FCurrent));
}

void TStoreReader::ReadListBegin() {
    TCommit commit(*this);
    if (NextByte() != vaList)
        RaiseInvalidValue();
}

bool TStoreReader::EndOfList() {
    return PeekByte() == vaNull;
}

void TStoreReader::ReadListEnd() {
    TCommit commit(*this);
    if (NextByte() != vaNull)
        RaiseInvalidValue();
}

qint32 TStoreReader::ReadInteger() {
    TCommit commit(*this);
    return NextInteger();
}

void TStoreReader::ReadIntegerGroups(int groupSize, std::vector<qint32>& values) {
    Q_ASSERT(groupSize >= 1 && groupSize <= MaxGroupSize);
    TCommit commit(*this);
    if (NextByte() != vaList)
        RaiseInvalidValue();
    // The bytes there are bound the number of integers (two bytes at least each): room for them
    // all is taken at once. A device that knows its size is trusted with no more than
    // MaxDeviceReserve integers; what a sequential device holds is not known, and its values grow
    // as they come.
    std::size_t ahead = static_cast<std::size_t>(FEnd - FCurrent);
    if (FDevice)
        ahead = FDevice->isSequential() ? 0
                                        : static_cast<std::size_t>(std::min<qint64>(
                                              FDevice->bytesAvailable(), 2 * MaxDeviceReserve));
    values.reserve(values.size() + ahead / 2);
    AdviseLargeBlock(values.data() + values.size(),
                     (values.capacity() - values.size()) * sizeof(qint32));
    const std::ptrdiff_t wholeGroup = groupSize * static_cast<std::ptrdiff_t>(WidestInteger) + 1;
    std::array<qint32, MaxGroupSize> group;
    for (;;) {
        if (FEnd - FCurrent < wholeGroup && !Available(wholeGroup)) {
            // Near the end of the bytes: every byte is checked for.
            if (!Available(1))
                RaiseReadError();
            if (static_cast<quint8>(*FCurrent) == vaNull)
                break;
            for (int i = 0; i < groupSize; ++i)
                group[static_cast<std::size_t>(i)] = NextInteger();
        } else {
            // The group and the byte behind it are in the buffer, whatever the forms of its
            // integers: only their types are checked.
            const char* in = FCurrent;
            if (static_cast<quint8>(*in) == vaNull)
                break;
            // What this program writes for numbers of a game: each integer in its one-byte form.
            const std::ptrdiff_t count = groupSize;
            std::ptrdiff_t small = 0;
            while (small < count && static_cast<quint8>(in[2 * small]) == vaInt8)
                ++small;
            if (small == count) {
                for (std::ptrdiff_t i = 0; i < count; ++i)
                    values.push_back(static_cast<qint8>(in[2 * i + 1]));
                FCurrent = in + 2 * count;
                continue;
            }
            for (int i = 0; i < groupSize; ++i) {
                const int size = IntegerSize(static_cast<quint8>(*in++));
                if (size == 0) {
                    FCurrent = in;
                    RaiseInvalidValue();
                }
                group[static_cast<std::size_t>(i)] = DecodeInteger(in, size);
                in += size;
            }
            FCurrent = in;
        }
        for (int i = 0; i < groupSize; ++i)
            values.push_back(group[static_cast<std::size_t>(i)]);
    }
    ++FCurrent; // the end marker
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
