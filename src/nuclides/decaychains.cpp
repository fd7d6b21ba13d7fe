#include "nuclides/decaychains.h"

#include "nuclides/nuclide.h"
#include "units/units.h"

#include <algorithm>
#include <numbers>

namespace kav {

double decayConstantPerDay(const Nuclide& nuclide)
{
    const double halfLifeDays = static_cast<double>(nuclide.halfLife) / timeUnitsPerDayA(nuclide.halfLifeUnit);
    return halfLifeDays > 0 ? std::numbers::ln2 / halfLifeDays : 0;
}

DecayChains::DecayChains(const std::vector<DecaySource>& sources)
{
    for (const DecaySource& source : sources)
        if (source.nuclide)
            memberIndex(source.nuclide);
    for (const DecaySource& source : sources)
        if (source.nuclide)
            addPaths(source);
    for (const Nuclide* member : members)
        levels.push_back(decayConstantPerDay(*member));
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    levelMembers.assign(levels.size(), 0);
    for (const Nuclide* member : members)
        memberLevel.push_back(static_cast<std::size_t>(
            std::lower_bound(levels.begin(), levels.end(), decayConstantPerDay(*member)) - levels.begin()));
    for (const std::size_t level : memberLevel)
        ++levelMembers[level];
}

std::size_t DecayChains::memberIndex(const Nuclide* nuclide)
{
    const auto [found, added] = m_memberPlaces.try_emplace(nuclide, members.size());
    if (added)
        members.push_back(nuclide);
    return found->second;
}

void DecayChains::addPaths(const DecaySource& source)
{
    // Depth first, on an explicit stack: each step with the slot of its next daughter to visit.
    struct Visit {
        int step;
        int nextSlot;
    };
    PathStep first;
    first.member = memberIndex(source.nuclide);
    first.decayConstant = decayConstantPerDay(*source.nuclide);
    first.weight = source.activity;
    first.sortedMembers = {first.member};
    steps.push_back(first);
    std::vector<Visit> stack{{static_cast<int>(steps.size()) - 1, 0}};
    while (!stack.empty()) {
        Visit& visit = stack.back();
        const PathStep& step = steps[static_cast<std::size_t>(visit.step)];
        const Nuclide* node = members[step.member];
        if (visit.nextSlot >= node->daughterCount || stack.size() >= kLongestPath) {
            stack.pop_back();
            continue;
        }
        const int slot = visit.nextSlot++;
        const Nuclide* daughter = node->daughterNode(slot);
        const double fraction = node->daughters[static_cast<std::size_t>(slot)].yield;
        if (!daughter || !(fraction > 0) || decayConstantPerDay(*daughter) <= 0)
            continue;
        PathStep next;
        next.member = memberIndex(daughter);
        next.decayConstant = decayConstantPerDay(*daughter);
        next.previous = visit.step;
        next.weight = step.weight * fraction;
        next.sortedMembers = step.sortedMembers;
        const auto at = std::upper_bound(
            next.sortedMembers.begin(), next.sortedMembers.end(), next.decayConstant,
            [this](double constant, std::size_t member) { return constant < decayConstantPerDay(*members[member]); });
        next.insertedAt = static_cast<std::size_t>(at - next.sortedMembers.begin());
        next.sortedMembers.insert(at, next.member);
        next.depth = step.depth + 1;
        steps.push_back(std::move(next));
        stack.push_back({static_cast<int>(steps.size()) - 1, 0});
    }
}

} // namespace kav
