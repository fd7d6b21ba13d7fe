#include "data/decay/decaysourcefile.h"

#include "base/numberformat.h"
#include "data/mixture/mixturefile.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kav {

namespace {

constexpr DecayTimeUnit kTimeUnits[] = {{"seconds", "second", 1.0 / 86400, u's'},
                                        {"minutes", "minute", 1.0 / 1440, u'm'},
                                        {"hours", "hour", 1.0 / 24, u'h'},
                                        {"days", "day", 1, u'd'},
                                        {"years", "year", 365.25, u'y'}};
static_assert(kTimeUnits[DecayTimeInYears].days == 365.25);

const QString kYes = QStringLiteral("yes");
const QString kNo = QStringLiteral("no");

bool readYesNo(const QString& text, bool& value)
{
    if (text != kYes && text != kNo)
        return false;
    value = text == kYes;
    return true;
}

QByteArray yesNo(bool value)
{
    return value ? "yes" : "no";
}

// What one line "key<TAB>value" sets; empty when it was read, else why not.
QString readSetting(const QString& key, const QString& value, DecaySourceFile& source)
{
    DecayTimeChoice& time = source.time;
    if (key == QStringLiteral("unit")) {
        ActivityUnit unit{};
        if (!activityUnitFromLabel(value, unit)
            || std::ranges::find(DecaySourceUnits, unit) == std::end(DecaySourceUnits))
            return QStringLiteral("the unit \"%1\" is not one of mBq, Bq, kBq, MBq and GBq").arg(value);
        source.unit = unit;
        return {};
    }
    if (key == QStringLiteral("time")) {
        if (value != QStringLiteral("after") && value != QStringLiteral("dates"))
            return QStringLiteral("the time \"%1\" is neither \"after\" nor \"dates\"").arg(value);
        time.betweenDates = value == QStringLiteral("dates");
        return {};
    }
    if (key == QStringLiteral("duration")) {
        double duration = 0;
        if (!readTypedNumber(value, duration) || !(duration >= 0))
            return QStringLiteral("the duration \"%1\" is not a number from 0").arg(value);
        time.duration = duration;
        return {};
    }
    if (key == QStringLiteral("duration unit")) {
        for (int i = 0; i < static_cast<int>(std::size(kTimeUnits)); ++i)
            if (value == QLatin1String(kTimeUnits[i].label)) {
                time.durationUnit = i;
                return {};
            }
        return QStringLiteral("the duration unit \"%1\" is not seconds, minutes, hours, days or years").arg(value);
    }
    if (key == QStringLiteral("reference") || key == QStringLiteral("target")) {
        const QDateTime when = QDateTime::fromString(value, Qt::ISODate);
        if (!when.isValid())
            return QStringLiteral("the %1 \"%2\" is not a date and time written as 2026-03-01T00:00:00")
                .arg(key, value);
        (key == QStringLiteral("reference") ? time.reference : time.target) = when;
        return {};
    }
    if (key == QStringLiteral("atoms and mass") || key == QStringLiteral("chart beyond"))
        return readYesNo(value, key == QStringLiteral("atoms and mass") ? source.atomsAndMass : source.chartBeyond)
            ? QString()
            : QStringLiteral("\"%1\" is neither yes nor no").arg(value);
    if (!isMixtureFileNuclideName(key))
        return QStringLiteral("\"%1\" is neither a nuclide's name nor a setting").arg(key);
    double activity = 0;
    if (!readTypedNumber(value, activity) || !(activity > 0))
        return QStringLiteral("the activity \"%1\" is not a positive number").arg(value);
    source.rows.push_back({key, activity});
    return {};
}

QByteArray dateTimeText(const QDateTime& when)
{
    return when.toString(Qt::ISODateWithMs).toLatin1();
}

} // namespace

std::span<const DecayTimeUnit> decayTimeUnits()
{
    return kTimeUnits;
}

DecaySourceFile parseDecaySourceFile(const QByteArray& bytes)
{
    DecaySourceFile source;
    int number = 0;
    for (QByteArray line : bytes.split('\n')) {
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        QString problem;
        if (static_cast<int>(source.rows.size()) == MaxDecaySourceRows) {
            source.problems << QStringLiteral("line %1: more than %2 nuclides").arg(number).arg(MaxDecaySourceRows);
            break;
        }
        if (fields.size() != 2)
            problem = QStringLiteral("not a name and a value with a tab between them");
        else
            problem
                = readSetting(QString::fromUtf8(fields[0].trimmed()), QString::fromUtf8(fields[1].trimmed()), source);
        if (!problem.isEmpty())
            source.problems << QStringLiteral("line %1: %2").arg(number).arg(problem);
    }
    return source;
}

QByteArray decaySourceFileBytes(const DecaySourceFile& source)
{
    const DecayTimeChoice& time = source.time;
    QByteArray out = "# KAV Data Viewer decay source: the unit, the nuclides and their activities, the time\n";
    out += "unit\t" + activityUnitLabel(source.unit).toUtf8() + '\n';
    for (const DecaySourceRow& row : source.rows)
        if (isMixtureFileNuclideName(row.nuclide) && row.activity > 0 && std::isfinite(row.activity))
            out += row.nuclide.toLatin1() + '\t' + QByteArray::number(row.activity, 'g', 17) + '\n';
    out += QByteArray("time\t") + (time.betweenDates ? "dates" : "after") + '\n';
    if (time.duration >= 0 && std::isfinite(time.duration))
        out += "duration\t" + QByteArray::number(time.duration, 'g', 17) + '\n';
    if (time.durationUnit >= 0 && time.durationUnit < static_cast<int>(std::size(kTimeUnits)))
        out += QByteArray("duration unit\t") + kTimeUnits[time.durationUnit].label + '\n';
    if (time.reference.isValid())
        out += "reference\t" + dateTimeText(time.reference) + '\n';
    if (time.target.isValid())
        out += "target\t" + dateTimeText(time.target) + '\n';
    out += "atoms and mass\t" + yesNo(source.atomsAndMass) + '\n';
    out += "chart beyond\t" + yesNo(source.chartBeyond) + '\n';
    return out;
}

} // namespace kav
