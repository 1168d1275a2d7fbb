// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Game.h"
#include "store/PreservateData.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>

// The data file as the first writer of this program made it: every byte, integer and string
// handed to a QIODevice on its own, the data size patched in behind the stream. Kept as the
// reference of the file's bytes that the buffered writer must give, and for the benchmark beside
// it. It fails nowhere: the device is a buffer in memory.
class TByteWiseStoreWriter {
public:
    static QByteArray FileBytes(const TPreservateData& store) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TByteWiseStoreWriter writer(buffer);
        writer.WriteFile(store);
        return bytes;
    }

private:
    explicit TByteWiseStoreWriter(QIODevice& device) : FDevice(device) {}

    void Bytes(const QByteArray& bytes) { FDevice.write(bytes); }
    void Byte(quint8 value) { Bytes(QByteArray(1, static_cast<char>(value))); }

    void Integer(qint32 value) {
        const quint32 bits = static_cast<quint32>(value);
        QByteArray bytes;
        if (value >= -128 && value <= 127) {
            bytes.append(char(0x02));
            bytes.append(static_cast<char>(bits & 0xFF));
        } else if (value >= -32768 && value <= 32767) {
            bytes.append(char(0x03));
            bytes.append(static_cast<char>(bits & 0xFF));
            bytes.append(static_cast<char>((bits >> 8) & 0xFF));
        } else {
            bytes.append(char(0x04));
            for (int shift = 0; shift < 32; shift += 8)
                bytes.append(static_cast<char>((bits >> shift) & 0xFF));
        }
        Bytes(bytes);
    }

    void ShortString(const QByteArray& text) {
        const QByteArray cut = text.left(255);
        Byte(static_cast<quint8>(cut.size()));
        Bytes(cut);
    }

    void WriteFile(const TPreservateData& store) {
        Byte(0xFF);
        Byte(10);
        Byte(0);
        Bytes(TPreservateData::ClassName().toLatin1().toUpper());
        Byte(0);
        Byte(0x30);
        Byte(0x10);
        Bytes(QByteArray(4, '\0'));
        const qint64 streamStart = FDevice.pos();

        Bytes("TPF0");
        ShortString(TPreservateData::ClassName().toLatin1());
        ShortString(store.objectName().toLatin1());
        for (const TGame* game : TGame::All()) {
            const int count = store.Count(*game);
            if (!game->ListAlwaysWritten() && count == 0)
                continue;
            ShortString(game->ListNameBytes());
            Byte(0x01);
            for (int i = 0; i < count; ++i) {
                const qint32* draw = store.Draw(*game, i);
                for (int n = 0; n < game->Count(); ++n)
                    Integer(draw[n]);
            }
            Byte(0x00);
        }
        Byte(0x00);
        Byte(0x00);

        const qint64 streamEnd = FDevice.pos();
        const auto size = static_cast<quint32>(streamEnd - streamStart);
        FDevice.seek(streamStart - 4);
        for (int shift = 0; shift < 32; shift += 8)
            Byte(static_cast<quint8>((size >> shift) & 0xFF));
        FDevice.seek(streamEnd);
    }

    QIODevice& FDevice;
};
