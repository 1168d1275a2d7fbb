// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hand-overs between threads that Qt orders, told to ThreadSanitizer.
//
// Qt orders what one thread hands to another with locks of its own: a queued signal's event
// passes through the receiving thread's event queue, and QThread::wait() returns only once the
// thread's run has ended. A Qt that is not built with ThreadSanitizer (Debian's) shows it none
// of those locks, so each such hand-over would read as a race. The sending side calls
// ReleaseHandOver(key) as the last thing before the hand-over (before it emits the queued
// signal, as the last step of its run()), the receiving side AcquireHandOver(key) as the first
// thing after it (at the start of the slot, right after wait() returns): whatever the sender did
// before the release then counts as done before whatever the receiver does after the acquire.
// key names the hand-over on both sides: the thread object, or the buffer handed over. A null
// key does nothing.
//
// A pair stands only where Qt does give that order: an acquire with no such order behind it
// would hide a real race. Outside a ThreadSanitizer build both compile to nothing.

#if defined(__SANITIZE_THREAD__)
#define KOROBIN_HAND_OVER_ANNOTATED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KOROBIN_HAND_OVER_ANNOTATED 1
#endif
#endif

#ifdef KOROBIN_HAND_OVER_ANNOTATED
#include <sanitizer/tsan_interface.h>
#endif

inline void ReleaseHandOver([[maybe_unused]] const void* key) {
#ifdef KOROBIN_HAND_OVER_ANNOTATED
    if (key)
        __tsan_release(const_cast<void*>(key));
#endif
}

inline void AcquireHandOver([[maybe_unused]] const void* key) {
#ifdef KOROBIN_HAND_OVER_ANNOTATED
    if (key)
        __tsan_acquire(const_cast<void*>(key));
#endif
}
