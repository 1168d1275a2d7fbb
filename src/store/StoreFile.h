// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;
class TPreservateData;

// The data file: a 25-byte resource header of the raw-data type whose name is the store's class
// name in capitals, followed by the component stream of the store (signature, class name, empty
// component name, the "Lt6" and "Min" list properties, two end markers).

// The component stream alone, from the signature to the last end marker.
QByteArray WriteStoreStream(const TPreservateData& store);

// The whole file as it is written: the header with its data size filled in, then the stream. The
// store is serialized once into memory; the room check, the comparison with the file on disk and
// the write all take these bytes.
QByteArray WriteStoreBytes(const TPreservateData& store);

// The length of the resource header in front of the stream.
int StoreHeaderLength();

// Header and stream at the device's current position; the header's data size is filled in
// once the stream is written. A write that falls short (or a device that cannot go back to the
// size field) throws "ストリームへの書き込みエラー".
void WriteStoreDevice(QIODevice& device, const TPreservateData& store);

// Writes the file (WriteStoreBytes) through a temporary file in the same folder that replaces the
// old file only once it is complete and on the disk, so a failed write leaves the previous file as
// it was (WriteFileSafely). Throws "ファイル %s を作成できません" (full path) when the file cannot
// be created, and "ストリームへの書き込みエラー" when a write, the flush to the disk or the final
// replacement fails.
void WriteStoreFile(const QString& path, const TPreservateData& store);

// A new store without owner read from the device's current position; on failure it throws the
// reader's message and leaves no store behind. The device is read in blocks and left behind the
// last byte of the store.
std::unique_ptr<TPreservateData> ReadStoreDevice(QIODevice& device);

// As ReadStoreDevice from a file's bytes in memory.
std::unique_ptr<TPreservateData> ReadStoreBytes(const QByteArray& bytes);

// As ReadStoreDevice from the file at path, read through the reader's buffer; "ファイル %s は開け
// ません" (full path) when it cannot be opened or a read of the system fails.
std::unique_ptr<TPreservateData> ReadStoreFile(const QString& path);

// Whether the file at path begins as every data file the program writes begins: the resource
// header's marker, type and name (the bytes its MIME type is known by, application/x-korobin).
// False for a file that cannot be read.
bool IsDataFile(const QString& path);
