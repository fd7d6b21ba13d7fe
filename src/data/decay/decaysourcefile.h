#pragma once

#include "units/units.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace kav {

// One nuclide of the Decay page's source with its activity, in the source's unit.
struct DecaySourceRow {
    QString nuclide;
    double activity = 0;
    bool operator==(const DecaySourceRow&) const = default;
};

// The units a decay source is given in.
constexpr ActivityUnit DecaySourceUnits[]
    = {ActivityUnit::mBq, ActivityUnit::Bq, ActivityUnit::kBq, ActivityUnit::MBq, ActivityUnit::GBq};

// The units a decay time is typed in.
struct DecayTimeUnit {
    const char* label;
    const char* singular; // for a time of one
    double days;
    char16_t suffix; // after a number written for the command line: "30y", "90m"
};
std::span<const DecayTimeUnit> decayTimeUnits();
constexpr int DecayTimeInYears = 4; // the place of "years" among them

// How the Decay page's time is set: a time after the reference, or a reference and a target date.
struct DecayTimeChoice {
    bool betweenDates = false;
    double duration = 30;
    int durationUnit = DecayTimeInYears;
    QDateTime reference; // not valid when not kept: the page's own
    QDateTime target;
    bool operator==(const DecayTimeChoice&) const = default;
};

// The Decay page as it is kept between runs: a line "unit<TAB>kBq", a line "Cs-137<TAB>1000" a
// nuclide of the source, and the page's choices, "time<TAB>after" or "time<TAB>dates",
// "duration<TAB>30", "duration unit<TAB>years", "reference<TAB>2026-03-01T00:00:00", "target<TAB>…",
// "atoms and mass<TAB>yes", "chart beyond<TAB>no". Comments start with '#'. A line that is none of
// these (a name that is not a nuclide's, an activity that is not a positive number, an unknown
// unit) is passed over and said in problems; at most MaxDecaySourceRows rows are read.
struct DecaySourceFile {
    ActivityUnit unit = ActivityUnit::Bq;
    std::vector<DecaySourceRow> rows;
    DecayTimeChoice time;
    bool atomsAndMass = false;
    bool chartBeyond = false;
    QStringList problems; // "line 3: ..." each line passed over
};
constexpr int MaxDecaySourceRows = 1000;

DecaySourceFile parseDecaySourceFile(const QByteArray& bytes);
// The file that reads back as the same page; the problems are not part of it.
QByteArray decaySourceFileBytes(const DecaySourceFile& source);

} // namespace kav
