// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Why the system refused a file operation, as a sentence for the player: a full disk, access
// refused, a read-only disk, a failing disk, a missing folder. errorNumber is the system's error
// number (errno) taken right after the failure; 0 when none is known, which gives fallback, or a
// general sentence when fallback is empty.
QString SystemErrorReason(int errorNumber, const QString& fallback = QString());
