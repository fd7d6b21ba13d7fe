#include "nuclides/pathsums.h"

#include "nuclides/nuclide.h"

#include <algorithm>
#include <cmath>

namespace kav {

namespace {

// Ends of a range closer than this (in λt) take the Taylor series: the recurrence would divide
// a difference of nearly equal numbers by a small gap and lose the digits the gap does not have.
constexpr double kCloseEnds = 1.0;
// Enough terms of the series for ranges up to kCloseEnds wide: 1/19! is below 1E-17.
constexpr int kMostTaylorTerms = 20;
// Where a series is cut: the terms that follow add less than this, relatively.
constexpr double kNegligibleTerm = 1e-17;

// The terms a series needs for points spread over a width: the first k with width^k / k! below
// kNegligibleTerm.
int taylorTerms(double width)
{
    double term = 1;
    for (int k = 1; k < kMostTaylorTerms; ++k) {
        term *= width / k;
        if (term < kNegligibleTerm)
            return k;
    }
    return kMostTaylorTerms;
}

// The table of the divided differences of exp(-x) over ascending points, every range's made
// positive ((-1)^m times the difference of m + 1 points), built from the table of the same points
// without the one at k (of n - 1 points): the ranges without it are the smaller table's, those
// with it are worked out. Both tables are n × n (and (n-1) × (n-1)), row a, column b holding the
// range of points a to b.
//
// A range whose ends lie within kCloseEnds takes the Taylor series about its first point a:
// exp(-a) Σ_j (-1)^j H_j(y) / (m + j)!, y the points less a, H_j the complete homogeneous
// symmetric polynomials, which grow by one point at a time along the ranges starting at a. A
// wider range takes the recurrence, whose ends then lie apart; its two parts, one point shorter,
// are in the table before it.
void extendTable(const std::vector<double>& points, const std::vector<double>& exponentials, std::size_t k,
                 const std::vector<double>& smaller, std::vector<double>& table)
{
    const std::size_t n = points.size();
    const std::size_t m = n - 1;
    table.resize(n * n);
    auto at = [&table, n](std::size_t a, std::size_t b) -> double& { return table[a * n + b]; };
    for (std::size_t a = 0; a < k; ++a)
        std::copy(smaller.begin() + static_cast<std::ptrdiff_t>(a * m + a),
                  smaller.begin() + static_cast<std::ptrdiff_t>(a * m + k), &at(a, a));
    for (std::size_t a = k + 1; a < n; ++a)
        std::copy(smaller.begin() + static_cast<std::ptrdiff_t>((a - 1) * m + (a - 1)),
                  smaller.begin() + static_cast<std::ptrdiff_t>((a - 1) * m + m), &at(a, a));
    at(k, k) = exponentials[k];
    const auto& inverse = inverseFactorials();
    for (std::size_t a = 0; a <= k; ++a) {
        if (points[k] - points[a] >= kCloseEnds)
            continue;
        std::size_t last = k;
        while (last + 1 < n && points[last + 1] - points[a] < kCloseEnds)
            ++last;
        const int terms = taylorTerms(points[last] - points[a]);
        double homogeneous[kMostTaylorTerms + 1] = {1};
        for (std::size_t b = a; b <= last; ++b) {
            const double y = points[b] - points[a];
            for (int j = 1; j <= terms; ++j)
                homogeneous[j] += y * homogeneous[j - 1];
            if (b < k || b == a)
                continue;
            double sum = 0;
            for (int j = terms; j >= 0; --j)
                sum += ((j & 1) ? -homogeneous[j] : homogeneous[j]) * inverse[b - a + static_cast<std::size_t>(j)];
            at(a, b) = exponentials[a] * std::max(0.0, sum);
        }
    }
    // Shorter ranges first: a range's two parts are in the table before it.
    for (std::size_t length = 1; length < n; ++length)
        for (std::size_t a = (k >= length ? k - length : 0); a <= k && a + length < n; ++a) {
            const std::size_t b = a + length;
            if (points[b] - points[a] >= kCloseEnds)
                at(a, b) = std::max(0.0, (at(a, b - 1) - at(a + 1, b)) / (points[b] - points[a]));
        }
}

} // namespace

const std::array<double, kMostFactorials>& inverseFactorials()
{
    static const std::array<double, kMostFactorials> table = [] {
        std::array<double, kMostFactorials> t{};
        t[0] = 1;
        for (std::size_t i = 1; i < kMostFactorials; ++i)
            t[i] = t[i - 1] / static_cast<double>(i);
        return t;
    }();
    return table;
}

double pathActivityRatio(const std::vector<double>& decayConstants, double days)
{
    if (decayConstants.empty())
        return 0;
    std::vector<double> points;
    double product = 1;
    for (std::size_t i = 0; i < decayConstants.size(); ++i) {
        points.push_back(decayConstants[i] * days);
        if (i > 0)
            product *= points.back();
    }
    if (decayConstants.size() > 1 && product == 0)
        return 0;
    std::sort(points.begin(), points.end());
    // The table grown by one point at a time, each the largest so far.
    std::vector<double> prefix;
    std::vector<double> exponentials;
    std::vector<double> smaller;
    std::vector<double> table;
    for (const double point : points) {
        prefix.push_back(point);
        exponentials.push_back(std::exp(-point));
        std::swap(smaller, table);
        extendTable(prefix, exponentials, prefix.size() - 1, smaller, table);
    }
    return product * table[points.size() - 1];
}

std::vector<double> pathSumsAt(const DecayChains& chains, double days)
{
    const std::size_t memberCount = chains.members.size();
    std::vector<double> activities(memberCount, 0);
    // λt and exp(-λt) of each member, once for every path through it.
    std::vector<double> memberTimes(memberCount);
    std::vector<double> memberExponentials(memberCount);
    for (std::size_t m = 0; m < memberCount; ++m) {
        memberTimes[m] = decayConstantPerDay(*chains.members[m]) * days;
        memberExponentials[m] = std::exp(-memberTimes[m]);
    }
    // The product of λt over each path's members after its source, step by step.
    std::vector<double> products(chains.steps.size(), 1);
    // The table of divided differences of the current path up to each depth: a step's table is
    // its parent's, the one of the depth above (the steps come depth first), grown by its new
    // constant.
    std::vector<std::vector<double>> tables(1);
    std::vector<double> points;
    std::vector<double> exponentials;
    for (std::size_t s = 0; s < chains.steps.size(); ++s) {
        const DecayChains::PathStep& step = chains.steps[s];
        if (step.previous >= 0) {
            products[s] = products[static_cast<std::size_t>(step.previous)] * memberTimes[step.member];
            if (products[s] == 0)
                continue;
        }
        if (tables.size() <= step.depth)
            tables.resize(step.depth + 1);
        points.clear();
        exponentials.clear();
        for (const std::size_t member : step.sortedMembers) {
            points.push_back(memberTimes[member]);
            exponentials.push_back(memberExponentials[member]);
        }
        std::vector<double>& table = tables[step.depth];
        extendTable(points, exponentials, step.insertedAt, tables[step.depth - 1], table);
        // The whole path's range, from its first point to its last.
        const double activity = step.weight * products[s] * table[points.size() - 1];
        if (std::isfinite(activity) && activity > 0)
            activities[step.member] += activity;
    }
    return activities;
}

} // namespace kav
