#include "data/assessment/measurementfile.h"

#include "base/csvtext.h"
#include "base/numberformat.h"
#include "data/dosedata/vocabulary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace kav {

namespace {

struct NamedCompartment {
    Compartment compartment;
    const char* name;
};

constexpr std::array<NamedCompartment, CompartmentCount> kNames{{
    {Compartment::WholeBody, "whole-body"},
    {Compartment::DailyUrine, "urine"},
    {Compartment::DailyFaeces, "faeces"},
    {Compartment::AlimentaryTract, "alimentary-tract"},
    {Compartment::Lungs, "lungs"},
    {Compartment::Thyroid, "thyroid"},
    {Compartment::Skeleton, "skeleton"},
    {Compartment::Liver, "liver"},
}};

QString numberText(double value)
{
    return QString::number(value, 'g', 17);
}

const QString kDateForm = QStringLiteral("yyyy-MM-dd");

// A date written 2026-03-05; not valid for anything else.
QDate readDate(QStringView text)
{
    return QDate::fromString(text.trimmed(), kDateForm);
}

// The field of the intake a line's first word names, or null.
// The lines that name the case's intake, in the order they are written, with the field each fills.
constexpr std::array<std::pair<const char*, QString CaseIntake::*>, 4> kCaseIntakeLines{{
    {"nuclide", &CaseIntake::nuclide},
    {"route", &CaseIntake::route},
    {"material", &CaseIntake::material},
    {"size", &CaseIntake::size},
}};

QString* caseIntakeField(CaseIntake& intake, QStringView word)
{
    for (const auto& [key, field] : kCaseIntakeLines)
        if (word.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return &(intake.*field);
    return nullptr;
}

// What is wrong with the value of an intake's line, or nothing.
QString caseIntakeProblem(QStringView word, QStringView value)
{
    if (word.compare(QLatin1String("nuclide"), Qt::CaseInsensitive) == 0) {
        const bool nameLike = std::all_of(value.begin(), value.end(), [](QChar c) {
            return (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-';
        });
        return nameLike ? QString()
                        : QStringLiteral("\"%1\" is not a nuclide's name such as Cs-137").arg(value.toString());
    }
    if (word.compare(QLatin1String("route"), Qt::CaseInsensitive) == 0) {
        for (const char* route : {"ingestion", "inhalation", "injection"})
            if (value.compare(QLatin1String(route), Qt::CaseInsensitive) == 0)
                return {};
        return QStringLiteral("the route \"%1\" is not ingestion, inhalation or injection").arg(value.toString());
    }
    if (word.compare(QLatin1String("material"), Qt::CaseInsensitive) == 0) {
        int number = 0;
        return parseInt(value.toString(), number) && number >= 1
            ? QString()
            : QStringLiteral("the material \"%1\" is not its number in the route's list, from 1").arg(value.toString());
    }
    if (word.compare(QLatin1String("size"), Qt::CaseInsensitive) == 0) {
        double size = 0;
        return readTypedNumber(value, size) && size > 0
            ? QString()
            : QStringLiteral("the size \"%1\" is not a particle size in micrometres").arg(value.toString());
    }
    return {};
}

} // namespace

QString compartmentFileName(Compartment compartment)
{
    for (const NamedCompartment& n : kNames)
        if (n.compartment == compartment)
            return QString::fromLatin1(n.name);
    return {};
}

bool compartmentFromFileName(QStringView name, Compartment& compartment)
{
    for (const NamedCompartment& n : kNames)
        if (name.trimmed().compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0
            || name.trimmed().compare(sourceOrganName(n.compartment), Qt::CaseInsensitive) == 0) {
            compartment = n.compartment;
            return true;
        }
    return false;
}

bool readMeasurementTime(QStringView text, DatedMeasurement& entry)
{
    entry.date = readDate(text);
    entry.measurement.days = 0;
    if (entry.date.isValid())
        return true;
    double days = 0;
    const bool read = readTypedNumber(text, days) && days >= 0;
    entry.measurement.days = read ? days : std::numeric_limits<double>::quiet_NaN();
    return read;
}

bool readMeasuredValue(QStringView text, double bqPerUnit, Measurement& m)
{
    QStringView value = text.trimmed();
    if (value.startsWith(u'<')) {
        m.belowLimit = true;
        value = value.mid(1);
    }
    double typed = 0;
    const bool read = readTypedNumber(value, typed) && typed > 0;
    m.value = read ? typed * bqPerUnit : std::numeric_limits<double>::quiet_NaN();
    return read;
}

bool readScatteringFactor(QStringView text, Measurement& m)
{
    double typed = 0;
    const bool read = readTypedNumber(text, typed) && typed > 1;
    m.scatteringFactor = read ? typed : std::numeric_limits<double>::quiet_NaN();
    return read;
}

QString measurementTimeText(const DatedMeasurement& entry)
{
    if (entry.date.isValid())
        return entry.date.toString(kDateForm);
    if (!std::isfinite(entry.measurement.days))
        return {};
    QString days = QString::number(entry.measurement.days, 'g', 10);
    days.replace(u'.', decimalSeparator());
    return days;
}

bool isComplete(const DatedMeasurement& entry)
{
    const Measurement& m = entry.measurement;
    return (entry.date.isValid() || (std::isfinite(m.days) && m.days >= 0)) && std::isfinite(m.value) && m.value > 0
        && std::isfinite(m.scatteringFactor) && m.scatteringFactor > 1;
}

namespace {

// A line naming one thing of the intake ("route", "material" ...) read into its field; the reason
// when it cannot be. A size is kept with a decimal point.
QString readCaseIntakeLine(const QList<QStringView>& fields, QString& named, bool isSize)
{
    if (!named.isEmpty())
        return QStringLiteral("the intake's %1 is given twice").arg(fields[0].toString().toLower());
    if (fields.size() != 2 || fields[1].isEmpty())
        return QStringLiteral("a line \"%1\" names one thing").arg(fields[0].toString().toLower());
    if (QString wrong = caseIntakeProblem(fields[0], fields[1]); !wrong.isEmpty())
        return wrong;
    // A size written with a decimal comma is kept with a point, so that the file written back,
    // with commas between its fields, reads the same.
    named = fields[1].toString();
    if (isSize)
        named.replace(u',', u'.');
    return {};
}

// The line of the intake's date, one date or two it lies between; the reason when it cannot be
// read.
QString readIntakeDateLine(const QList<QStringView>& fields, IntakeDate& intake)
{
    if (intake.isSaid())
        return QStringLiteral("the intake's date is given twice");
    if (fields.size() < 2 || fields.size() > 3)
        return QStringLiteral("the intake's date is one date, or two it lies between");
    IntakeDate read;
    read.date = readDate(fields[1]);
    if (fields.size() == 3)
        read.latest = readDate(fields[2]);
    if (!read.date.isValid() || (fields.size() == 3 && !read.latest.isValid()))
        return QStringLiteral("the intake's date is not a date written as 2026-03-05");
    if (read.latest.isValid() && read.latest < read.date)
        return QStringLiteral("the intake's second date comes before its first");
    intake = read;
    return {};
}

// A measurement's line of three or four fields; the reason when it cannot be read.
QString readMeasurementLine(const QList<QStringView>& fields, DatedMeasurement& entry)
{
    Measurement& m = entry.measurement;
    if (!compartmentFromFileName(fields[0], m.compartment))
        return QStringLiteral("\"%1\" is not a compartment").arg(fields[0].toString());
    if (!readMeasurementTime(fields[1], entry)) {
        double days = 0;
        return readTypedNumber(fields[1], days)
            ? QStringLiteral("the time is before the intake")
            : QStringLiteral("the time \"%1\" is neither a number of days nor a date written as 2026-03-05")
                  .arg(fields[1].toString());
    }
    if (!readMeasuredValue(fields[2], 1, m))
        return QStringLiteral("the value \"%1\" is not a positive number").arg(fields[2].toString());
    m.scatteringFactor = defaultScatteringFactor(m.compartment);
    if (fields.size() == 4 && !fields[3].isEmpty() && !readScatteringFactor(fields[3], m))
        return QStringLiteral("the scattering factor \"%1\" is not a number above 1").arg(fields[3].toString());
    return {};
}

} // namespace

MeasurementFile readMeasurementFile(const QByteArray& bytes)
{
    MeasurementFile file;
    const CsvText csv(bytes, QLatin1StringView("compartment"));
    if (!csv.isUtf8()) {
        file.error = QStringLiteral("the file is not UTF-8 text");
        file.problems << file.error;
        return file;
    }
    for (const CsvText::Line& line : csv.lines()) {
        const QList<QStringView>& fields = line.fields;
        QString reason;
        bool full = false;
        if (QString* named = caseIntakeField(file.caseIntake, fields[0])) {
            reason = readCaseIntakeLine(fields, *named, named == &file.caseIntake.size);
        } else if (fields[0].compare(QLatin1String("intake"), Qt::CaseInsensitive) == 0) {
            reason = readIntakeDateLine(fields, file.intake);
        } else if (const QString beyond = csv.beyondColumnsReason(line); !beyond.isEmpty()) {
            reason = beyond;
        } else if (fields.size() < 3) {
            reason = QStringLiteral("too few fields: compartment, days, value and an optional SF");
        } else if (fields.size() > 4) {
            reason = QStringLiteral("too many fields: compartment, days, value and an optional SF");
        } else if (static_cast<int>(file.measurements.size()) >= MaxMeasurementRows) {
            reason = QStringLiteral("more than %1 measurements").arg(MaxMeasurementRows);
            full = true;
        } else {
            DatedMeasurement entry;
            reason = readMeasurementLine(fields, entry);
            if (reason.isEmpty()) {
                file.measurements.push_back(entry);
                file.lineNumbers.push_back(line.number);
            }
        }
        if (reason.isEmpty())
            continue;
        // A line that cannot be read is said and passed over: the reader goes on to find every
        // one, up to the most measurements a file holds.
        file.problems << QStringLiteral("line %1: %2").arg(line.number).arg(reason);
        if (file.error.isEmpty()) {
            file.errorLine = line.number;
            file.error = file.problems.back();
        }
        if (full)
            break;
    }
    return file;
}

QByteArray measurementFileBytes(const CaseIntake& caseIntake, const IntakeDate& intake,
                                const std::vector<DatedMeasurement>& measurements)
{
    QString text = QStringLiteral("compartment,time,value,sf\n");
    for (const auto& [key, field] : kCaseIntakeLines)
        if (!(caseIntake.*field).isEmpty())
            text += QLatin1String(key) + u',' + caseIntake.*field + u'\n';
    if (intake.isSaid())
        text += QStringLiteral("intake,") + intake.date.toString(kDateForm)
            + (intake.isBetween() ? u',' + intake.latest.toString(kDateForm) : QString()) + u'\n';
    for (const auto& [m, date] : measurements)
        text += compartmentFileName(m.compartment) + u','
            + (date.isValid() ? date.toString(kDateForm) : numberText(m.days)) + u','
            + (m.belowLimit ? QStringLiteral("<") : QString()) + numberText(m.value) + u','
            + numberText(m.scatteringFactor) + u'\n';
    return text.toUtf8();
}

} // namespace kav
