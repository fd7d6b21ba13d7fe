#include "nuclides/decaycalculation.h"

#include "nuclides/groupedseries.h"
#include "nuclides/pathsums.h"

#include <algorithm>

namespace kav {

DecayCalculation::DecayCalculation(const std::vector<DecaySource>& sources)
    : m_chains(sources)
{
}

std::vector<double> DecayCalculation::activitiesAt(double days) const
{
    return activitiesAt(std::vector<double>{days}).front();
}

std::vector<std::vector<double>> DecayCalculation::activitiesAt(const std::vector<double>& times) const
{
    // The distinct groupings of the times, each with the latest time that has it, and each time's.
    std::vector<std::vector<ConstantGroup>> groupings;
    std::vector<double> latest;
    std::vector<std::size_t> timeGrouping;
    std::vector<ConstantGroup> groups;
    for (const double days : times) {
        groupsAt(m_chains, days, groups);
        // Neighbouring times mostly share theirs: the last one met is looked at first.
        std::size_t g = timeGrouping.empty() ? 0 : timeGrouping.back();
        if (g >= groupings.size() || !sameGrouping(groups, groupings[g])) {
            g = 0;
            while (g < groupings.size() && !sameGrouping(groups, groupings[g]))
                ++g;
        }
        if (g == groupings.size()) {
            groupings.push_back(groups);
            latest.push_back(days);
        }
        latest[g] = std::max(latest[g], days);
        timeGrouping.push_back(g);
    }
    std::vector<std::vector<double>> activities(times.size());
    const std::vector<SeparateTerm> separate = separateTerms(m_chains);
    for (std::size_t g = 0; g < groupings.size(); ++g) {
        const GroupedSeries series = groupedSeries(m_chains, groupings[g], latest[g], separate);
        SeriesEvaluation evaluation(series);
        for (std::size_t t = 0; t < times.size(); ++t) {
            if (timeGrouping[t] != g)
                continue;
            activities[t].resize(m_chains.members.size());
            if (!evaluation.activitiesAt(times[t], activities[t]))
                activities[t] = pathSumsAt(m_chains, times[t]);
        }
    }
    return activities;
}

} // namespace kav
