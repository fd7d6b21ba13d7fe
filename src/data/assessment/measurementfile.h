#pragma once

#include "data/assessment/intakeassessment.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace kav {

// The most rows a file of measurements may hold.
constexpr int MaxMeasurementRows = 10000;

// A file of measurements: one line "compartment,time,value[,sf]" each, where the time is a number
// of days after the intake or the date the measurement was taken (2026-03-05), a value written
// "<L" lies below the detection limit L and a missing SF takes the compartment's usual one. A line
// "intake,2026-03-01" gives the intake's date, "intake,2026-03-01,2026-03-06" the two dates it
// lies between. '#' starts a comment; blank lines and a first line of column names are passed
// over.
// The intake a case of measurements belongs to, as its file names it: lines "nuclide,Cs-137",
// "route,inhalation", "material,2" (its number in the route's list, from 1) and "size,5" (the
// particle size in µm of an inhaled aerosol). Each is kept as written, empty when not given; what
// the data folder makes of them is the reader's to say.
struct CaseIntake {
    QString nuclide;
    QString route;
    QString material;
    QString size;
    bool isEmpty() const { return nuclide.isEmpty() && route.isEmpty() && material.isEmpty() && size.isEmpty(); }
    bool operator==(const CaseIntake&) const = default;
};

struct MeasurementFile {
    CaseIntake caseIntake;
    IntakeDate intake;
    std::vector<DatedMeasurement> measurements;
    std::vector<int> lineNumbers; // the line of each measurement, from 1
    // A line that cannot be read is passed over and said; what the other lines hold is read.
    QStringList problems; // every fault, "line 3: ..." each, or the whole file's
    int errorLine = 0; // the line of the first fault, 0 for the whole file
    QString error; // the first fault; empty when the whole file was read
    bool ok() const { return error.isEmpty(); }
};

MeasurementFile readMeasurementFile(const QByteArray& bytes);
// The file that reads back as the same intake, intake date and measurements, the SF always written.
QByteArray measurementFileBytes(const CaseIntake& caseIntake, const IntakeDate& intake,
                                const std::vector<DatedMeasurement>& measurements);

// What the user types in a measurement's cells, read into the measurement; false (and the field
// left unknown: not a number, no date) when the text is not one. A time is a number of days from 0
// or a date written 2026-03-05; a value is a positive number in units of bqPerUnit Bq, "<" before
// it marking a value below its detection limit; a scattering factor a number above 1.
bool readMeasurementTime(QStringView text, DatedMeasurement& entry);
bool readMeasuredValue(QStringView text, double bqPerUnit, Measurement& m);
bool readScatteringFactor(QStringView text, Measurement& m);
// The time as it is typed: the date, or the days.
QString measurementTimeText(const DatedMeasurement& entry);
// Every field is known: the measurement can be written to a file.
bool isComplete(const DatedMeasurement& entry);

// The compartment names the file uses: "whole-body", "urine", "faeces", "alimentary-tract",
// "lungs", "thyroid", "skeleton", "liver"; read in any case, as are the names the tables show
// ("Whole Body", "Urine (24-hour sample)", "Lungs*").
QString compartmentFileName(Compartment compartment);
bool compartmentFromFileName(QStringView name, Compartment& compartment);

} // namespace kav
