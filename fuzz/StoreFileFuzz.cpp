// Feeds arbitrary bytes to the data-file reader. Whatever it reads must survive a write and a
// second read unchanged.

#include "Exception.h"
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
    std::unique_ptr<TPreservateData> store;
    try {
        store = ReadBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    } catch (const Exception&) {
        return 0; // a broken file is refused, which is all that is asked of it
    }

    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    WriteStoreDevice(out, *store);
    out.close();

    std::unique_ptr<TPreservateData> again;
    try {
        again = ReadBytes(written);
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
