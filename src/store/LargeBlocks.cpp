// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/LargeBlocks.h"

#include <QtGlobal>
#include <cstdint>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace {

// Below this the page faults of the block cost less than a millisecond.
constexpr std::size_t SmallestAdvisedBlock = std::size_t(4) << 20;

} // namespace

void AdviseLargeBlock(void* data, std::size_t bytes) {
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    if (data == nullptr || bytes < SmallestAdvisedBlock)
        return;
    // The advice is given for whole pages inside the block.
    constexpr std::uintptr_t page = 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}
