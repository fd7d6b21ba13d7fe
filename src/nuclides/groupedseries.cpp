#include "nuclides/groupedseries.h"

#include "nuclides/pathsums.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kav {

namespace {

// Neighbouring decay constants closer than this over the time (in λt) form a group.
constexpr double kJoinedGap = 3.0;
// A group spread wider than this (in λt) is parted: its series would lose more than e^4 to
// cancellation.
constexpr double kWidestGroup = 8.0;
// Where a series is cut: the terms that follow add less than this times e^-s.
constexpr double kNegligibleTerm = 1e-17;
// Below exp(-745) a double's exponential is 0 (and the library's way there is slow).
constexpr double kLargestExponent = 745;

// How many terms of Σ_i s^i / i! a group's series takes at the scaled time s = σt: those up to
// where s^i / i! falls below kNegligibleTerm e^-s (a difference of exp(-sv) over points within ±1
// is at least e^-s times its first term).
std::size_t seriesTerms(double scaled)
{
    const double smallest = kNegligibleTerm * std::exp(-scaled);
    std::size_t count = 1;
    for (double term = scaled; term >= smallest; term *= scaled / static_cast<double>(count))
        ++count;
    return count;
}

// Where each member's term for a level or group stands in a list of terms.
class TermPlaces {
public:
    // The place of the member's term for the level or group; the next place, noted, for a new one.
    std::size_t placeOf(std::size_t member, std::size_t levelOrGroup, std::size_t next)
    {
        return m_places.try_emplace(key(member, levelOrGroup), next).first->second;
    }

private:
    // Members, levels and groups are counted in the nuclides of an index (an int), so a pair
    // packs into one 64-bit key.
    static_assert(sizeof(std::size_t) >= 8);
    static std::size_t key(std::size_t member, std::size_t levelOrGroup) { return member << 32 | levelOrGroup; }

    std::unordered_map<std::size_t, std::size_t> m_places;
};

// The levels first to last as one group or, too wide at the time, as the groups of its parts,
// parted at the largest gap until no part is.
void addGroups(const std::vector<double>& levels, std::size_t first, std::size_t last, double days,
               std::vector<ConstantGroup>& groups)
{
    if ((levels[last] - levels[first]) * days > kWidestGroup) {
        std::size_t widest = first;
        for (std::size_t l = first + 1; l < last; ++l)
            if (levels[l + 1] - levels[l] > levels[widest + 1] - levels[widest])
                widest = l;
        addGroups(levels, first, widest, days, groups);
        addGroups(levels, widest + 1, last, days, groups);
        return;
    }
    ConstantGroup group;
    group.firstLevel = first;
    group.lastLevel = last;
    group.centre = (levels[first] + levels[last]) / 2;
    group.halfWidth = (levels[last] - levels[first]) / 2;
    group.scale = group.halfWidth > 0 ? group.halfWidth : 1;
    groups.push_back(group);
}

// The series of one grouping, built step by step along the paths.
class SeriesBuilder {
public:
    SeriesBuilder(const DecayChains& chains, std::vector<ConstantGroup> groups, double latestDays);
    void addSeparateTerms(const std::vector<SeparateTerm>& separate);
    // The terms of a step's member for every group of several members its path meets.
    void addStep(const DecayChains::PathStep& step);
    GroupedSeries take() { return std::move(m_series); }

private:
    // A group of more than one member, with the members of the current path in it so far: the
    // depth and step, the scaled point v = (λ - c) / σ and h_i of the points up to it,
    // i < beyondTerms.
    struct SharedGroup {
        std::vector<std::size_t> depths;
        std::vector<const DecayChains::PathStep*> steps;
        std::vector<double> points;
        std::vector<double> homogeneous;
        // The last step that met the group.
        const DecayChains::PathStep* lastMet = nullptr;
        // By depth less 1, for the step of the current path there, the column of the rational
        // part's differences and Π (λ / σ) over its path: a step whose member is a pole of the
        // group takes its parent's (the parent met the group too, and the steps below it come
        // before any other of its depth), times its own factor.
        std::vector<std::vector<double>> columns;
        std::vector<double> scaledProducts;
    };
    // Forgets the points of steps no longer on the path of the step at a depth.
    void leaveOldPaths(SharedGroup& on, std::size_t beyond, std::size_t depth) const;
    // Adds the step's member to the group's points.
    void addPoint(SharedGroup& on, const ConstantGroup& group, const DecayChains::PathStep& step);
    // The rational part's column, and Π (λ / σ), for the step at depth d in the group at.
    std::vector<double>& rationalColumn(SharedGroup& on, const ConstantGroup& group, std::size_t d, std::size_t at);
    // Turns a column of differences by the pole of one more constant outside the group.
    void turnByPole(const SharedGroup& on, const ConstantGroup& group, std::vector<double>& column, double constant);
    void addGroupTerm(const DecayChains::PathStep& step, std::size_t at);

    const DecayChains& m_chains;
    GroupedSeries m_series;
    std::vector<std::size_t> m_levelGroup;
    std::vector<SharedGroup> m_shared;
    TermPlaces m_places;
    // The current path: its steps and their groups, by depth less 1.
    std::vector<const DecayChains::PathStep*> m_pathSteps;
    std::vector<std::size_t> m_pathGroups;
    std::vector<double> m_reciprocals;
    std::vector<double> m_sums;
};

SeriesBuilder::SeriesBuilder(const DecayChains& chains, std::vector<ConstantGroup> groups, double latestDays)
    : m_chains(chains)
    , m_levelGroup(chains.levels.size())
{
    m_series.groups = std::move(groups);
    m_shared.resize(m_series.groups.size());
    for (std::size_t g = 0; g < m_series.groups.size(); ++g) {
        ConstantGroup& group = m_series.groups[g];
        for (std::size_t l = group.firstLevel; l <= group.lastLevel; ++l)
            m_levelGroup[l] = g;
        // A path's divided difference over j + 1 points of exp(-sv), s = σt and the points within
        // ±1, is Σ_i (-s)^(j+i) / (j+i)! h_i: its terms fall as s^i / i! from the first's
        // s^j / j!, and it is at least e^-s times that. So the group needs the coefficients of the
        // powers up to j, j + 1 at most the members a path can pass there, and beyond them those
        // up to where s^i / i! at the latest time falls below 1E-17 e^-s (none for a single level,
        // whose points all lie at 0).
        std::size_t members = 0;
        for (std::size_t l = group.firstLevel; l <= group.lastLevel; ++l)
            members += chains.levelMembers[l];
        group.beyondTerms = group.halfWidth > 0 ? seriesTerms(group.halfWidth * latestDays) : 1;
        group.coefficientCount = std::min(members, kLongestPath) - 1 + group.beyondTerms;
        group.oneMember = members == 1;
    }
}

void SeriesBuilder::addSeparateTerms(const std::vector<SeparateTerm>& separate)
{
    for (const SeparateTerm& term : separate) {
        const std::size_t g = m_levelGroup[term.level];
        if (m_series.groups[g].oneMember) {
            m_series.terms.push_back({term.member, g, m_series.coefficients.size()});
            m_series.coefficients.push_back(term.coefficient);
        }
    }
}

void SeriesBuilder::addStep(const DecayChains::PathStep& step)
{
    const std::size_t d = step.depth - 1;
    m_pathSteps.resize(d + 1);
    m_pathGroups.resize(d + 1);
    m_pathSteps[d] = &step;
    m_pathGroups[d] = m_levelGroup[m_chains.memberLevel[step.member]];
    for (std::size_t at = 0; at <= d; ++at) {
        SharedGroup& on = m_shared[m_pathGroups[at]];
        if (m_series.groups[m_pathGroups[at]].oneMember || on.lastMet == &step)
            continue; // among the separate terms, or done
        on.lastMet = &step;
        addGroupTerm(step, at);
    }
}

void SeriesBuilder::leaveOldPaths(SharedGroup& on, std::size_t beyond, std::size_t depth) const
{
    // The steps come depth first, so the points no longer on the path are the last ones.
    while (!on.depths.empty() && (on.depths.back() > depth || m_pathSteps[on.depths.back() - 1] != on.steps.back())) {
        on.depths.pop_back();
        on.steps.pop_back();
        on.points.pop_back();
        on.homogeneous.resize(on.homogeneous.size() - beyond);
    }
}

void SeriesBuilder::addPoint(SharedGroup& on, const ConstantGroup& group, const DecayChains::PathStep& step)
{
    const std::size_t beyond = group.beyondTerms;
    const double v = (step.decayConstant - group.centre) / group.scale;
    on.depths.push_back(step.depth);
    on.steps.push_back(&step);
    on.points.push_back(v);
    on.homogeneous.resize(on.homogeneous.size() + beyond, 0);
    double* row = &on.homogeneous[on.homogeneous.size() - beyond];
    row[0] = 1;
    for (std::size_t i = 1; i < beyond; ++i)
        row[i] = (on.points.size() > 1 ? row[i - beyond] : 0) + v * row[i - 1];
}

// The Leibniz rule for the differences of exp(-sv) q(v), q = Π 1/(v + D) over the poles D (the
// path's other constants, scaled the same way), over the inside points 0 to r:
// Σ_j exp(-sv)[0..j] q[j..r]. The tables of differences multiply as upper triangular matrices
// under that rule (and commute, as the functions do), and the factor 1/(v + D) has the
// differences (-1)^(b-a) / Π_(i=a..b) (v_i + D), so each pole turns the column q[j..r] of the
// product so far by one division a point.
void SeriesBuilder::turnByPole(const SharedGroup& on, const ConstantGroup& group, std::vector<double>& column,
                               double constant)
{
    const std::size_t n = on.points.size();
    const double pole = (group.centre - constant) / group.scale;
    m_reciprocals.resize(n);
    for (std::size_t a = 0; a < n; ++a)
        m_reciprocals[a] = 1 / (on.points[a] + pole);
    column[n - 1] *= m_reciprocals[n - 1];
    for (std::size_t a = n - 1; a-- > 0;)
        column[a] = (column[a] - column[a + 1]) * m_reciprocals[a];
}

std::vector<double>& SeriesBuilder::rationalColumn(SharedGroup& on, const ConstantGroup& group, std::size_t d,
                                                   std::size_t at)
{
    on.columns.resize(std::max(on.columns.size(), d + 1));
    on.scaledProducts.resize(std::max(on.scaledProducts.size(), d + 1));
    std::vector<double>& column = on.columns[d];
    const DecayChains::PathStep& step = *m_pathSteps[d];
    if (m_pathGroups[d] != m_pathGroups[at]) {
        // A pole: the parent's column turned once more.
        column = on.columns[d - 1];
        turnByPole(on, group, column, step.decayConstant);
        on.scaledProducts[d] = on.scaledProducts[d - 1] * (step.decayConstant / group.scale);
        return column;
    }
    // A new point in the group: the column made afresh from every pole of the path. The source's
    // constant takes no part in the product of the others.
    column.assign(on.points.size(), 0);
    column.back() = 1;
    on.scaledProducts[d] = 1;
    for (std::size_t q = 0; q <= d; ++q) {
        if (q > 0)
            on.scaledProducts[d] *= m_pathSteps[q]->decayConstant / group.scale;
        if (m_pathGroups[q] != m_pathGroups[at])
            turnByPole(on, group, column, m_pathSteps[q]->decayConstant);
    }
    return column;
}

void SeriesBuilder::addGroupTerm(const DecayChains::PathStep& step, std::size_t at)
{
    const std::size_t d = step.depth - 1;
    const std::size_t g = m_pathGroups[at];
    const ConstantGroup& group = m_series.groups[g];
    SharedGroup& on = m_shared[g];
    const std::size_t beyond = group.beyondTerms;
    leaveOldPaths(on, beyond, step.depth);
    if (m_pathGroups[d] == g)
        addPoint(on, group, step);
    const std::size_t n = on.points.size();
    const std::vector<double>& column = rationalColumn(on, group, d, at);
    const double weight = step.weight * (d % 2 ? -1 : 1) * on.scaledProducts[d];
    // exp(-sv)[0..j] = Σ_i (-s)^(j+i) / (j+i)! h_i(v_0..v_j); so the coefficient of (-s)^m / m!
    // gathers h_(m-j)(v_0..v_j) q[j..r] over j.
    m_sums.assign(n - 1 + beyond, 0);
    for (std::size_t j = 0; j < n; ++j) {
        const double* row = &on.homogeneous[j * beyond];
        for (std::size_t i = 0; i < beyond; ++i)
            m_sums[j + i] += row[i] * column[j];
    }
    const std::size_t term = m_places.placeOf(step.member, g, m_series.terms.size());
    if (term == m_series.terms.size()) {
        m_series.terms.push_back({step.member, g, m_series.coefficients.size()});
        m_series.coefficients.resize(m_series.coefficients.size() + group.coefficientCount, 0);
    }
    const auto& inverse = inverseFactorials();
    double* coefficients = &m_series.coefficients[m_series.terms[term].firstCoefficient];
    for (std::size_t m = 0; m < m_sums.size(); ++m)
        coefficients[m] += weight * ((m & 1) ? -inverse[m] : inverse[m]) * m_sums[m];
}

} // namespace

void groupsAt(const DecayChains& chains, double days, std::vector<ConstantGroup>& groups)
{
    // Runs of levels whose gaps, times T, are below kJoinedGap (gaps between groups then stay at
    // least that over the octave), a run wider than kWidestGroup at 2T parted.
    int exponent = 0;
    std::frexp(days, &exponent);
    const double octave = days > 0 ? std::ldexp(1.0, exponent - 1) : 0;
    const std::vector<double>& levels = chains.levels;
    groups.clear();
    std::size_t first = 0;
    for (std::size_t l = 1; l <= levels.size(); ++l)
        if (l == levels.size() || (levels[l] - levels[l - 1]) * octave >= kJoinedGap) {
            addGroups(levels, first, l - 1, 2 * octave, groups);
            first = l;
        }
}

bool sameGrouping(const std::vector<ConstantGroup>& a, const std::vector<ConstantGroup>& b)
{
    // Groups are runs of the same ascending levels: their first levels tell them apart.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ConstantGroup& x, const ConstantGroup& y) { return x.firstLevel == y.firstLevel; });
}

std::vector<SeparateTerm> separateTerms(const DecayChains& chains)
{
    std::vector<SeparateTerm> separate;
    // Along the current path (the steps come depth first), each member's constant, the product of
    // the constants after the source, and each member's Π 1/(λ_p - λ_q) over the others, one
    // path length after another.
    std::vector<double> constants;
    std::vector<std::size_t> levels;
    std::vector<double> products;
    std::vector<std::vector<double>> factors;
    TermPlaces places;
    for (const DecayChains::PathStep& step : chains.steps) {
        const std::size_t d = step.depth - 1;
        const double constant = step.decayConstant;
        constants.resize(d + 1);
        levels.resize(d + 1);
        products.resize(d + 1);
        factors.resize(std::max(factors.size(), d + 1));
        constants[d] = constant;
        levels[d] = chains.memberLevel[step.member];
        products[d] = d > 0 ? products[d - 1] * constant : 1;
        std::vector<double>& here = factors[d];
        here.assign(d + 1, 1);
        for (std::size_t p = 0; p < d; ++p) {
            here[p] = factors[d - 1][p] / (constants[p] - constant);
            here[d] /= constant - constants[p];
        }
        const double weight = step.weight * (d % 2 ? -1 : 1) * products[d];
        for (std::size_t p = 0; p <= d; ++p) {
            const std::size_t level = levels[p];
            if (chains.levelMembers[level] != 1)
                continue;
            const std::size_t term = places.placeOf(step.member, level, separate.size());
            if (term == separate.size())
                separate.push_back({step.member, level, 0});
            separate[term].coefficient += weight * here[p];
        }
    }
    return separate;
}

GroupedSeries groupedSeries(const DecayChains& chains, std::vector<ConstantGroup> groups, double latestDays,
                            const std::vector<SeparateTerm>& separate)
{
    SeriesBuilder builder(chains, std::move(groups), latestDays);
    builder.addSeparateTerms(separate);
    for (const DecayChains::PathStep& step : chains.steps)
        builder.addStep(step);
    return builder.take();
}

bool SeriesEvaluation::activitiesAt(double days, std::vector<double>& activities)
{
    // Each group's exponential, and the terms its series takes at this time: those of the latest
    // time less the ones of its tail that have fallen below 1E-17 e^-s by now.
    m_exponentials.clear();
    m_counts.clear();
    for (const ConstantGroup& group : m_series.groups) {
        m_exponentials.push_back(group.centre * days < kLargestExponent ? std::exp(-group.centre * days) : 0);
        const std::size_t beyond = std::min(group.beyondTerms, seriesTerms(group.halfWidth * days));
        m_counts.push_back(group.coefficientCount - (group.beyondTerms - beyond));
    }
    std::fill(activities.begin(), activities.end(), 0.0);
    for (const GroupedSeries::Term& term : m_series.terms) {
        if (m_exponentials[term.group] == 0)
            continue;
        const double* coefficients = &m_series.coefficients[term.firstCoefficient];
        const double scaled = m_series.groups[term.group].scale * days;
        double sum = 0;
        for (std::size_t m = m_counts[term.group]; m-- > 0;)
            sum = sum * scaled + coefficients[m];
        activities[term.member] += m_exponentials[term.group] * sum;
    }
    bool sound = true;
    for (double& activity : activities) {
        sound = sound && std::isfinite(activity);
        activity = std::max(0.0, activity);
    }
    return sound;
}

} // namespace kav
