// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheel/CoveringSearch.h"

#include <vector>

// Coverings that are unions of orbits of a group of symmetries (the method of Kramer and
// Mesner): for v = q + 1 with q a prime of at least 5, the points are those of the projective line
// over the integers modulo q (0 to q - 1 and the point at infinity, index q), and the group is
// PSL(2, q), the maps x -> (ax + b) / (cx + d) with ad - bc a non-zero square. The group carries
// k-sets to k-sets and t-sets to t-sets in orbits; whether a k-set orbit covers a t-set orbit
// depends only on the orbits, so a covering of the few t-set orbits by k-set orbits, as few lines
// as possible, is found by a small exhaustive search. Among them is the Steiner system S(5, 6, 24)
// (7,084 lines, q = 23), which no local search comes near.
//
// A covering of the indices 0 to v - 1 by k-index lines guaranteeing t as a union of orbits, the
// smallest such, or nothing when v - 1 is not such a prime, the work would be too large, or the
// search for the smallest union gives up.
std::vector<TLineMask> OrbitCovering(int v, int k, int t);
