#pragma once

#include "base/notice.h"
#include "base/undohistory.h"
#include "data/assessment/intakedate.h"
#include "data/assessment/measurementfile.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace kav {

// What a change of the Intake Assessment page's measurements did, for the view to show: one
// cell typed (its text stays as typed), a row appended (the other rows stay as shown), the whole
// table (and the intake date it may bring) anew, or the intake date alone.
struct AssessmentPageChange {
    enum class Kind { CellTyped, RowAppended, Table, IntakeDate };
    Kind kind = Kind::Table;
};

// The measurements of the Intake Assessment page and the intake's date, as values, with their
// edit rules: a value typed or pasted in the content unit is held in Bq, an SF left at its
// compartment's usual one follows a new compartment, a new row starts as the one before it, at most
// MaxMeasurementRows rows. Every change of the table can be undone and redone, a paste or a load
// with the intake date it brought; each change is told once it is made.
class AssessmentPageModel {
public:
    const std::vector<DatedMeasurement>& rows() const { return m_rows; }
    const IntakeDate& intakeDate() const { return m_intakeDate; }

    // The measurements kept from the last run, not a change that can be undone.
    void restore(const IntakeDate& intake, std::vector<DatedMeasurement> measurements);
    // The measurements of a file in place of these: one change.
    void load(const IntakeDate& intake, std::vector<DatedMeasurement> measurements);
    void setIntakeDate(const IntakeDate& intake);

    // A cell of a row typed; what cannot be read leaves the field unknown (not a number, no date).
    // An edit that goes on typing the same cell (continued) joins the last change, so that undo
    // takes the whole text back; nothing else may have changed since.
    void setCompartment(int row, Compartment compartment, bool continued);
    void setTime(int row, QStringView typed, bool continued);
    // A value in units of bqPerUnit Bq, "<" before it marking a value below its limit.
    void setValue(int row, QStringView typed, double bqPerUnit, bool continued);
    void setBelowLimit(int row, bool below, bool continued);
    void setScatteringFactor(int row, QStringView typed, bool continued);

    // Appends a row as the one before it (or on the compartment given when there is none), its
    // usual SF, without time and value; false, with the reason, when the table is full.
    [[nodiscard]] bool add(Compartment firstCompartment, QString& reason);
    void remove(int row);
    void clear();
    // Appends pasted rows, their values in units of bqPerUnit Bq, and takes the intake date they
    // give; false, nothing changed, with the reason, when they would not fit.
    [[nodiscard]] bool paste(const MeasurementFile& pasted, double bqPerUnit, QString& reason);

    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    void undo();
    void redo();

    Notice<const AssessmentPageChange&> changed;

private:
    struct TableState {
        std::vector<DatedMeasurement> rows;
        IntakeDate intakeDate;
    };
    // The row about to be typed into, the table recorded first unless the typing goes on.
    DatedMeasurement* typedRow(int row, bool continued);
    void record();
    void show(std::optional<TableState> state);
    void tell(AssessmentPageChange::Kind kind);

    std::vector<DatedMeasurement> m_rows;
    IntakeDate m_intakeDate;
    UndoHistory<TableState> m_history;
    // The row the last change typed into, while nothing else has changed since.
    int m_typedRow = -1;
};

} // namespace kav
