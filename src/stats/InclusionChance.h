// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chance that an entry of the weighted list is among the k numbers of one weighted draw.
//
// The weighted selection takes k entries one after another, each time an entry of the remaining
// ones with the probability weight / (sum of the remaining weights), and removes it. Drawn in
// this way, the k entries are those that arrive first in a race of independent exponential
// times T_j with rate w_j, so entry i is among them exactly when fewer than k of the others
// arrive before it:
//
//   P_i = integral over t from 0 to infinity of w_i e^(-w_i t) Pr[fewer than k of the others
//         have T_j < t] dt.
//
// The inner probability is the lower tail of a sum of independent Bernoulli variables (one per
// other entry), worked out by a running distribution over the entries from either end, so that
// each entry can be left out in O(k). The integral is taken in u = 1 - e^(-ct), which maps the
// whole time axis onto [0, 1), by adaptive Gauss-Kronrod quadrature to an estimated error
// below 1e-7 for every chance asked for (the true error is far smaller).

// The weights must be positive; count <= TGame::MaxNumber. With no more entries than k, every
// entry is drawn: each chance is 1.
//
// chances[i] receives P_i for each i in 0 .. count - 1 for which wanted is null or wanted[i] is
// true; the other chances are set to 0 and cost nothing to skip.
void WeightedInclusionChances(const int* weights, int count, int k, double* chances,
                              const bool* wanted = nullptr);
