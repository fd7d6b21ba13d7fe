#pragma once

#include "nuclides/decaychains.h"

#include <array>
#include <cstddef>
#include <vector>

namespace kav {

// The exact evaluation of the decay: path by path, each path's Bateman solution as a divided
// difference of exp(-λt) over its constants, from a table of the divided differences that mixes
// the recurrence (ends apart) with Taylor series (ends close). It is the reference the grouped
// series are tested against and serves where they overflow. The mathematics is in
// docs/decay-method.md.

// Along one path of decays, every step taken in full: the activity of its last member at a time
// after the reference, per unit activity of its first member at the reference, from the path's
// decay constants per day (any order of the constants but the first).
double pathActivityRatio(const std::vector<double>& decayConstants, double days);

// Every member's activity at a time, in days, summed path by path.
std::vector<double> pathSumsAt(const DecayChains& chains, double days);

// The factorials a series may need: a path's points (up to kLongestPath) and up to 36 terms of
// a grouped series beyond them (4^36 / 36! is below 1E-17 e^-4), with room to spare.
inline constexpr std::size_t kMostFactorials = kLongestPath + 42;
// 1 / k! for k below kMostFactorials.
const std::array<double, kMostFactorials>& inverseFactorials();

} // namespace kav
