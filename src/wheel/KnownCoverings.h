// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wheel/CoveringSearch.h"

#include <functional>
#include <vector>

// Coverings made from known designs, for the cells where a local search rarely finds them.
//
// The 759 octads of the extended binary Golay code form the Steiner system S(5, 8, 24): every 5
// of its 24 points lie in exactly one octad. The code is the span of the 23 cyclic shifts of the
// quadratic residues modulo 23 (the binary quadratic residue code of length 23), each word
// extended by a parity bit; its words of weight 8 are the octads. Fixing m points and keeping
// the octads through all of them, without those points, gives S(5 - m, 8 - m, 24 - m): for
// k - t = 3 and 5 <= k <= 8 a covering of 16 + k points with k-point lines that guarantees t,
// among them S(4, 7, 23) (253 lines), S(3, 6, 22) (77) and S(2, 5, 21) (21), each as small as
// any can be. Fewer points are reached by deleting points: in each line a deleted point gives
// way to a point the line lacks, which keeps every t-set of the remaining points covered.
//
// The octads are counted and checked when they are made (759 words of weight 8 in a code of 4,096
// words); should that ever fail, no covering is offered. Every covering from here is proven like
// any other before it is handed out.

// A covering of the indices 0 to v - 1 by k-index lines guaranteeing t, made from a known design,
// or nothing when no design fits.
std::vector<TLineMask> KnownCovering(int v, int k, int t);

// Coverings of a smaller kind for DesignCovering: a covering of the indices 0 to v - 1 by k-index
// lines guaranteeing t, for 2 <= t < k < v.
using TSubCovering = std::function<std::vector<TLineMask>(int v, int k, int t)>;

// A covering of more points than a design has, a point at a time: a covering of v points is
// one of v - 1 points together with the lines of a covering of those v - 1 points by (k - 1)-index
// lines guaranteeing t - 1, each with the new point added. A t-set without the new point lies in
// a line of the first part; one with it has its other t - 1 indices in a line of the second.
// The covering of v - 1 points is KnownCovering's, or made the same way; the second part comes
// from `sub`, or for t - 1 = 1 from lines that simply hold every point. Nothing when no design
// lies below.
std::vector<TLineMask> DesignCovering(int v, int k, int t, const TSubCovering& sub);
