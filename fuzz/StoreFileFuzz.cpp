// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the data-file reader, from memory and from a real file. Whatever it
// reads must survive a write (through the safe writer, into a file of a temporary folder) and a
// second read unchanged, and both ways of reading must agree.

#include "Exception.h"
#include "FuzzFiles.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<int> Records(const TPreservateData& store) {
    std::vector<int> all;
    int record[6];
    for (int i = 0; i < store.Lt6Count(); ++i) {
        store.GetLt6(i, record);
        all.insert(all.end(), record, record + 6);
    }
    all.push_back(-1); // keeps the two lists apart in the comparison below
    for (int i = 0; i < store.MinCount(); ++i) {
        store.GetMin(i, record);
        all.insert(all.end(), record, record + 5);
    }
    return all;
}

std::unique_ptr<TPreservateData> ReadBytes(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadStoreDevice(buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QString inputPath = Folder().filePath(QStringLiteral("Korobin.lst"));
    WriteFile(inputPath, input);

    std::unique_ptr<TPreservateData> store;
    QString memoryError;
    try {
        store = ReadBytes(input);
    } catch (const Exception& e) {
        memoryError = e.Message();
    }
    std::unique_ptr<TPreservateData> fromFile;
    QString fileError;
    try {
        fromFile = ReadStoreFile(inputPath);
    } catch (const Exception& e) {
        fileError = e.Message();
    }
    if (memoryError != fileError || (store && Records(*store) != Records(*fromFile))) {
        std::fprintf(stderr, "the file and the memory reader disagree: '%s' / '%s'\n",
                     qPrintable(memoryError), qPrintable(fileError));
        std::abort();
    }
    if (!store)
        return 0; // a broken file is refused, which is all that is asked of it

    // The safe writer replaces the file read above; reading it back gives the same store.
    WriteStoreFile(inputPath, *store);
    std::unique_ptr<TPreservateData> again;
    try {
        again = ReadStoreFile(inputPath);
    } catch (const Exception& e) {
        std::fprintf(stderr, "re-reading a written store failed: %s\n", e.what());
        std::abort();
    }
    if (Records(*again) != Records(*store) || again->objectName() != store->objectName()) {
        std::fprintf(stderr, "the store changed on its way through a file\n");
        std::abort();
    }
    return 0;
}
