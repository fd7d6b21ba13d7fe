#pragma once

#include "nuclides/decaychains.h"

#include <cstddef>
#include <vector>

namespace kav {

// The fast evaluation of the decay: every member's activity as a sum over groups of neighbouring
// decay constants of exp(-ct) times a power series in σt, c and σ the group's centre and
// half-width. The series' coefficients depend on the grouping alone, so all the times that share
// a grouping share them. The mathematics is in docs/decay-method.md.

// A group of neighbouring levels: the first and the last, the centre and half-width of their
// constants, the scale its series runs in (the half-width, or 1 for a single level) and the
// coefficients each of its terms has.
struct ConstantGroup {
    std::size_t firstLevel = 0;
    std::size_t lastLevel = 0;
    double centre = 0;
    double halfWidth = 0;
    double scale = 1;
    std::size_t coefficientCount = 1;
    // How many terms a difference over a path's points in the group takes beyond its first.
    std::size_t beyondTerms = 1;
    // A single level of a single member: its terms are the separate ones.
    bool oneMember = false;
};

// The groups that serve a time, in days, in ascending order (the list is refilled, so that
// its storage serves time after time). One grouping serves the octave of times [T, 2T) the time
// lies in, so that neighbouring times share their series.
void groupsAt(const DecayChains& chains, double days, std::vector<ConstantGroup>& groups);
// Whether two groupings, of the same chains, are the same.
bool sameGrouping(const std::vector<ConstantGroup>& a, const std::vector<ConstantGroup>& b);

// A member's term at a level of one member, a group of its own at any time it stands apart: the
// sum over the member's paths of the Bateman coefficient of exp(-λt) at the level. These terms do
// not depend on the time, so they are worked out once for every grouping.
struct SeparateTerm {
    std::size_t member = 0;
    std::size_t level = 0;
    double coefficient = 0;
};
std::vector<SeparateTerm> separateTerms(const DecayChains& chains);

// Every member's activity as Σ over groups g of exp(-c_g t) Σ_n a_n (σ_g t)^n, one term (its
// coefficients a_n) for each member and group its paths meet.
struct GroupedSeries {
    struct Term {
        std::size_t member = 0;
        std::size_t group = 0;
        std::size_t firstCoefficient = 0;
    };
    std::vector<ConstantGroup> groups;
    std::vector<Term> terms;
    std::vector<double> coefficients;
};

// The series of a grouping, with enough terms for times up to latestDays.
GroupedSeries groupedSeries(const DecayChains& chains, std::vector<ConstantGroup> groups, double latestDays,
                            const std::vector<SeparateTerm>& separate);

// The members' activities from the series of a grouping, time after time.
class SeriesEvaluation {
public:
    explicit SeriesEvaluation(const GroupedSeries& series)
        : m_series(series)
    {
    }
    // The activities at a time no later than the series were made for, one a member, none below
    // 0; false where one is not finite (the series of a long chain of constants a few parts in
    // 1E8 apart can overflow), for the exact path sums to take over.
    bool activitiesAt(double days, std::vector<double>& activities);

private:
    const GroupedSeries& m_series;
    // Each group's exponential and the terms its series takes at the time.
    std::vector<double> m_exponentials;
    std::vector<std::size_t> m_counts;
};

} // namespace kav
