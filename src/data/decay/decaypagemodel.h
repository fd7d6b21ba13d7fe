#pragma once

#include "base/notice.h"
#include "base/undohistory.h"
#include "data/decay/decaysourcefile.h"
#include "data/decay/decaytable.h"

#include <QPointF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kav {

class NuclideIndex;

// What a change of the Decay page did: the factor its activities were multiplied by when the
// source's unit changed (1 otherwise), so that an activity typed but not yet added can follow.
struct DecayPageChange {
    double unitFactor = 1;
};

// The Decay page as values: the source (nuclides with their activities in the source's unit), the
// time and the choices. The edits keep the source valid (radioactive nuclides of the index, at most
// MaxDecaySources, positive activities); every change of the source or its unit can be undone and
// redone; each change is told once it is made.
class DecayPageModel {
public:
    // The index outlives the model. The page's own time: a duration of 30 years from now.
    explicit DecayPageModel(const NuclideIndex& index);

    // The page as it is kept between runs, without problems.
    const DecaySourceFile& page() const { return m_page; }
    const std::vector<DecaySourceRow>& rows() const { return m_page.rows; }
    ActivityUnit unit() const { return m_page.unit; }
    const DecayTimeChoice& time() const { return m_page.time; }

    // The page kept from the last run; its dates when it has them. Forgets what could be undone.
    void restore(const DecaySourceFile& kept);

    // Appends a nuclide with its activity in the source's unit; false, the source unchanged, with
    // the reason, for a nuclide that is not radioactive, a full source or an activity that is not
    // a positive number.
    [[nodiscard]] bool add(const QString& nuclide, double activity, QString& reason);
    void remove(int row);
    void clear();
    // A row's activity as typed; false, the activity kept, with the reason, when the text is not a
    // positive number. An edit that goes on typing the same cell (continued) joins the last
    // change, so that undo takes the whole number back; nothing else may have changed since.
    [[nodiscard]] bool setActivity(int row, const QString& typed, bool continued, QString& reason);
    // The same activities in another unit.
    void setUnit(ActivityUnit unit);
    void setTime(const DecayTimeChoice& time);
    void setAtomsAndMass(bool shown);
    void setChartBeyond(bool beyond);

    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    void undo();
    void redo();

    // The time after the reference in days; none, with the reason, when the dates are the wrong
    // way round or the duration is beyond 1E12 years.
    std::optional<double> days(QString& reason) const;
    // "after 30 years", "from 2026-03-01 00:00 to 2027-03-01 00:00".
    QString timeText() const;

    Notice<const DecayPageChange&> changed;

private:
    // The source as undo takes it back.
    struct SourceState {
        std::vector<DecaySourceRow> rows;
        ActivityUnit unit = ActivityUnit::Bq;
    };
    void record();
    void show(std::optional<SourceState> state);
    // A duration's target date is where it ends, shown greyed and kept.
    void followDuration();
    void tell(double unitFactor = 1);

    const NuclideIndex& m_index;
    DecaySourceFile m_page;
    UndoHistory<SourceState> m_history;
    // The row whose activity the last change typed, while nothing else has changed since.
    int m_typedRow = -1;
};

// The Decay page's table of texts, worked out from its model: the caption (or why there is no
// result), the cells of the result table, the chart's curves and the clipboard's text.
struct DecayCurve {
    QString title;
    int colourIndex = 0; // the member's place in the chains, which keeps its colour
    std::vector<QPointF> points; // time in days, activity in the source's unit
};
struct DecayPageResult {
    // Why there is no result; empty when there is one.
    QString problem;
    QString caption;
    QString activityHeading; // "Activity, kBq"
    bool atomsAndMass = false;
    DecayTable table;
    // Per member of the table: nuclide, half-life, activity, share in %, atoms, mass in g.
    std::vector<std::array<QString, 6>> cells;
    QString chartTitle;
    QString chartTimeAxis;
    // Each member over the time, the strongest first.
    std::vector<DecayCurve> curves;
    QString clipboardText;
};
DecayPageResult decayPageResult(const DecayPageModel& page, const NuclideIndex& index);

// A number as the page shows it: significant digits, the locale's decimal separator, an exponent
// without its sign or leading zeros ("5.019E5").
QString decayNumberText(double x, int digits = 4);

} // namespace kav
