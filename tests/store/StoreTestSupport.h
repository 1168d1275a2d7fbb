// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/PreservateData.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The bytes of a file, or "<cannot open>".
inline QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot open>");
    return file.readAll();
}

inline void PutFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Bytes written as hex pairs; spaces and other separators are skipped.
inline QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(QByteArray(hex));
}

// The pieces of the worked example: one Loto 6 draw 5, 11, 17, 24, 38, 43 and no Mini Loto draw.
namespace Piece {
inline QByteArray Header() {
    return Hex("FF 0A00 54 50 52 45 53 45 52 56 41 54 45 44 41 54 41 00 3010 2F000000");
}
inline QByteArray Signature() {
    return Hex("54 50 46 30");
}
inline QByteArray ClassName() {
    return Hex("0F 54 50 72 65 73 65 72 76 61 74 65 44 61 74 61");
}
inline QByteArray EmptyName() {
    return Hex("00");
}
inline QByteArray Lt6() {
    return Hex("03 4C 74 36  01 02 05 02 0B 02 11 02 18 02 26 02 2B 00");
}
inline QByteArray Min() {
    return Hex("03 4D 69 6E  01 00");
}
inline QByteArray Ends() {
    return Hex("00 00");
}
} // namespace Piece

inline QByteArray WorkedExampleFile() {
    return Piece::Header() + Piece::Signature() + Piece::ClassName() + Piece::EmptyName() +
           Piece::Lt6() + Piece::Min() + Piece::Ends();
}

// A file whose stream after the class name is `afterClassName`.
inline QByteArray FileWith(const QByteArray& afterClassName) {
    return Piece::Header() + Piece::Signature() + Piece::ClassName() + afterClassName;
}

// A short string of plain ASCII text.
inline QByteArray Short(const char* text) {
    const QByteArray bytes(text);
    return QByteArray(1, static_cast<char>(bytes.size())) + bytes;
}

using TRecords = std::vector<std::vector<int>>;

inline TRecords Lt6Records(const TPreservateData& store) {
    TRecords records;
    for (int i = 0; i < store.Lt6Count(); ++i) {
        std::vector<int> r(6);
        store.GetLt6(i, r.data());
        records.push_back(r);
    }
    return records;
}

inline TRecords MinRecords(const TPreservateData& store) {
    TRecords records;
    for (int i = 0; i < store.MinCount(); ++i) {
        std::vector<int> r(5);
        store.GetMin(i, r.data());
        records.push_back(r);
    }
    return records;
}

inline void AddRecords(TPreservateData& store, const TRecords& lt6, const TRecords& min) {
    for (const auto& r : lt6)
        store.AddLt6(r.data());
    for (const auto& r : min)
        store.AddMin(r.data());
}

// A QBuffer that takes at most `limit` bytes in all; the write that goes beyond fails.
class TFailingBuffer : public QBuffer {
public:
    explicit TFailingBuffer(qint64 limit) : FLimit(limit) {}

protected:
    qint64 writeData(const char* data, qint64 len) override {
        const qint64 room = FLimit - FWritten;
        if (room <= 0)
            return -1;
        const qint64 taken = QBuffer::writeData(data, qMin(len, room));
        if (taken > 0)
            FWritten += taken;
        return taken;
    }

private:
    qint64 FLimit;
    qint64 FWritten = 0;
};
