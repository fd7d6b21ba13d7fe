#pragma once

#include "nuclides/decaychains.h"

#include <vector>

namespace kav {

// The longest time a calculation takes: 1E12 years, in days.
constexpr double LongestDecayDays = 1e12 * 365.25;
// The most nuclides a source may hold.
constexpr int MaxDecaySources = 1000;

// What a source becomes: the activity of every radioactive member of its chains at any time
// after the reference, in the sources' unit. The amounts follow the chains' decay exactly: each
// member's activity is the sum, over every path from a source nuclide to it, of the Bateman
// solution along the path, written as a divided difference of exp(-λt) over the path's decay
// constants.
//
// The grouped series (groupedseries.h) give every time; the times that share a grouping of the
// constants share their series, so many times cost little more than one. Where a series
// overflows, the exact path sums (pathsums.h) serve that time. docs/decay-method.md has the
// mathematics.
class DecayCalculation {
public:
    // The sources must be radioactive nuclides of one index, which outlives the calculation.
    explicit DecayCalculation(const std::vector<DecaySource>& sources);

    // The members in chain order: each source, then its descendants as they are first reached,
    // each once.
    const std::vector<const Nuclide*>& members() const { return m_chains.members; }
    // The members' activities at a time after the reference, in days (0 and above).
    std::vector<double> activitiesAt(double days) const;
    // The same at many times, one list a time; many times in one call share the work of their
    // groupings.
    std::vector<std::vector<double>> activitiesAt(const std::vector<double>& times) const;

private:
    DecayChains m_chains;
};

} // namespace kav
