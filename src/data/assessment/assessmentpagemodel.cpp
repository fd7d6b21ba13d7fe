#include "data/assessment/assessmentpagemodel.h"

#include <limits>
#include <utility>

namespace kav {

void AssessmentPageModel::restore(const IntakeDate& intake, std::vector<DatedMeasurement> measurements)
{
    m_typedRow = -1;
    m_intakeDate = intake;
    m_rows = std::move(measurements);
    tell(AssessmentPageChange::Kind::Table);
}

void AssessmentPageModel::load(const IntakeDate& intake, std::vector<DatedMeasurement> measurements)
{
    record();
    restore(intake, std::move(measurements));
}

void AssessmentPageModel::setIntakeDate(const IntakeDate& intake)
{
    m_intakeDate = intake;
    tell(AssessmentPageChange::Kind::IntakeDate);
}

DatedMeasurement* AssessmentPageModel::typedRow(int row, bool continued)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    if (!continued || m_typedRow != row)
        record();
    m_typedRow = row;
    return &m_rows[static_cast<std::size_t>(row)];
}

void AssessmentPageModel::setCompartment(int row, Compartment compartment, bool continued)
{
    DatedMeasurement* entry = typedRow(row, continued);
    if (!entry)
        return;
    Measurement& m = entry->measurement;
    // An SF left at the compartment's usual one follows the new compartment's.
    if (m.scatteringFactor == defaultScatteringFactor(m.compartment))
        m.scatteringFactor = defaultScatteringFactor(compartment);
    m.compartment = compartment;
    tell(AssessmentPageChange::Kind::CellTyped);
}

void AssessmentPageModel::setTime(int row, QStringView typed, bool continued)
{
    if (DatedMeasurement* entry = typedRow(row, continued)) {
        readMeasurementTime(typed, *entry);
        tell(AssessmentPageChange::Kind::CellTyped);
    }
}

void AssessmentPageModel::setValue(int row, QStringView typed, double bqPerUnit, bool continued)
{
    if (DatedMeasurement* entry = typedRow(row, continued)) {
        readMeasuredValue(typed, bqPerUnit, entry->measurement);
        tell(AssessmentPageChange::Kind::CellTyped);
    }
}

void AssessmentPageModel::setBelowLimit(int row, bool below, bool continued)
{
    if (DatedMeasurement* entry = typedRow(row, continued)) {
        entry->measurement.belowLimit = below;
        tell(AssessmentPageChange::Kind::CellTyped);
    }
}

void AssessmentPageModel::setScatteringFactor(int row, QStringView typed, bool continued)
{
    if (DatedMeasurement* entry = typedRow(row, continued)) {
        readScatteringFactor(typed, entry->measurement);
        tell(AssessmentPageChange::Kind::CellTyped);
    }
}

bool AssessmentPageModel::add(Compartment firstCompartment, QString& reason)
{
    if (static_cast<int>(m_rows.size()) >= MaxMeasurementRows) {
        reason = QStringLiteral("The table holds at most %1 measurements.").arg(MaxMeasurementRows);
        return false;
    }
    DatedMeasurement entry;
    Measurement& m = entry.measurement;
    m.compartment = m_rows.empty() ? firstCompartment : m_rows.back().measurement.compartment;
    m.scatteringFactor = defaultScatteringFactor(m.compartment);
    m.days = std::numeric_limits<double>::quiet_NaN();
    m.value = std::numeric_limits<double>::quiet_NaN();
    record();
    m_rows.push_back(entry);
    tell(AssessmentPageChange::Kind::RowAppended);
    return true;
}

void AssessmentPageModel::remove(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    record();
    m_rows.erase(m_rows.begin() + row);
    tell(AssessmentPageChange::Kind::Table);
}

void AssessmentPageModel::clear()
{
    if (m_rows.empty())
        return;
    record();
    m_rows.clear();
    tell(AssessmentPageChange::Kind::Table);
}

bool AssessmentPageModel::paste(const MeasurementFile& pasted, double bqPerUnit, QString& reason)
{
    if (m_rows.size() + pasted.measurements.size() > static_cast<std::size_t>(MaxMeasurementRows)) {
        reason = QStringLiteral("The table holds at most %1 measurements.").arg(MaxMeasurementRows);
        return false;
    }
    if (pasted.measurements.empty())
        return true;
    record();
    for (DatedMeasurement entry : pasted.measurements) {
        entry.measurement.value *= bqPerUnit;
        m_rows.push_back(entry);
    }
    if (pasted.intake.isSaid())
        m_intakeDate = pasted.intake;
    tell(AssessmentPageChange::Kind::Table);
    return true;
}

void AssessmentPageModel::undo()
{
    show(m_history.undo({m_rows, m_intakeDate}));
}

void AssessmentPageModel::redo()
{
    show(m_history.redo({m_rows, m_intakeDate}));
}

void AssessmentPageModel::record()
{
    m_typedRow = -1;
    m_history.record({m_rows, m_intakeDate});
}

void AssessmentPageModel::show(std::optional<TableState> state)
{
    if (!state)
        return;
    m_typedRow = -1;
    m_rows = std::move(state->rows);
    m_intakeDate = state->intakeDate;
    tell(AssessmentPageChange::Kind::Table);
}

void AssessmentPageModel::tell(AssessmentPageChange::Kind kind)
{
    changed(AssessmentPageChange{kind});
}

} // namespace kav
