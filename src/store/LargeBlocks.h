// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Asks the system to back a large block of memory about to be filled (a list's room reserved for
// a whole data file) with large pages where it can: a million draws then cost a few dozen page
// faults instead of thousands. Blocks smaller than a few large pages are left alone; a system
// that does not know the request ignores it, and so does this call. The block's contents and
// size are not changed.
void AdviseLargeBlock(void* data, std::size_t bytes);
