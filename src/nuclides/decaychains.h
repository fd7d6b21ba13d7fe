#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace kav {

class Nuclide;

// The decay constant of a nuclide per day, from its half-life in double precision (a year of
// 365.25 days); 0 for a nuclide without a half-life.
double decayConstantPerDay(const Nuclide& nuclide);

// One nuclide of a source with its activity at the reference time, in any unit.
struct DecaySource {
    const Nuclide* nuclide = nullptr;
    double activity = 0;
};

// No real chain is longer; a damaged index that links in a circle stops here.
inline constexpr std::size_t kLongestPath = 64;

// Every path of decays from the nuclides of a source, walked once: the members the paths reach and
// the steps of the paths. A spontaneous-fission branch and stable daughters end a path.
//
// The steps come depth first: a step comes right after its parent or after the last step below
// an earlier sibling, so that reading them in order, the current path is the steps of depth 1 to
// the step's depth met last. Everything that walks the paths relies on this: a path's tables and
// products are kept by depth and overwritten by the next path of the same depth.
struct DecayChains {
    // One step of a path from a source: the member it reaches, its decay constant, the step
    // before it (-1 at a source), the source's activity times the branching fractions so far,
    // the path's members in ascending order of their constants, where the step's member stands
    // among them, and how many steps the path has so far.
    struct PathStep {
        std::size_t member = 0;
        double decayConstant = 0;
        int previous = -1;
        double weight = 0;
        std::vector<std::size_t> sortedMembers;
        std::size_t insertedAt = 0;
        std::size_t depth = 1;
    };

    // The sources must be radioactive nuclides of one index, which outlives the chains.
    explicit DecayChains(const std::vector<DecaySource>& sources);

    // The members in chain order: each source, then its descendants as they are first reached,
    // each once.
    std::vector<const Nuclide*> members;
    // Depth first (see above); never changed once walked, so a step's address names it.
    std::vector<PathStep> steps;
    // The members' decay constants in ascending order, each value once (the levels), each
    // member's level and how many members each level has.
    std::vector<double> levels;
    std::vector<std::size_t> memberLevel;
    std::vector<std::size_t> levelMembers;

private:
    std::size_t memberIndex(const Nuclide* nuclide);
    void addPaths(const DecaySource& source);

    std::unordered_map<const Nuclide*, std::size_t> m_memberPlaces;
};

} // namespace kav
