#include "data/decay/decaypagemodel.h"

#include "base/numberformat.h"
#include "nuclides/nuclideindex.h"
#include "nuclides/nuclidenames.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace kav {

namespace {

// The chart's points a member: log-spaced times from a ten-thousandth of the span to its end.
constexpr int kChartPoints = 120;
// A duration's end is shown as a date while it stays within the calendar's reach.
constexpr double kLongestDatedDays = 1e6;

// What a number in one unit is multiplied by to be in another. The units are decimal multiples
// of the becquerel: the factor is an exact power of ten, not the quotient of the single-precision
// factors.
double conversionFactor(ActivityUnit from, ActivityUnit to)
{
    return std::pow(10.0, std::round(std::log10(static_cast<double>(bqPerUnit(from)) / bqPerUnit(to))));
}

const DecayTimeUnit& durationUnit(const DecayTimeChoice& time)
{
    const std::span<const DecayTimeUnit> units = decayTimeUnits();
    return units[static_cast<std::size_t>(std::clamp<int>(time.durationUnit, 0, static_cast<int>(units.size()) - 1))];
}

} // namespace

QString decayNumberText(double x, int digits)
{
    static const QRegularExpression exponent(QStringLiteral("e\\+?(-?)0*(\\d)"));
    return QString::number(x, 'g', digits)
        .replace(exponent, QStringLiteral("E\\1\\2"))
        .replace(u'.', decimalSeparator());
}

DecayPageModel::DecayPageModel(const NuclideIndex& index)
    : m_index(index)
{
    const QDateTime now = QDateTime::currentDateTime();
    m_page.time.reference = now;
    m_page.time.target = now.addYears(1);
    followDuration();
}

void DecayPageModel::restore(const DecaySourceFile& kept)
{
    const DecayTimeChoice own = m_page.time;
    m_page = kept;
    m_page.problems.clear();
    if (!m_page.time.reference.isValid())
        m_page.time.reference = own.reference;
    if (!m_page.time.target.isValid())
        m_page.time.target = own.target;
    followDuration();
    m_history.clear();
    m_typedRow = -1;
    tell();
}

bool DecayPageModel::add(const QString& name, double activity, QString& reason)
{
    const Nuclide* nuclide = m_index.findNuclide(name);
    if (!nuclide || decayConstantPerDay(*nuclide) <= 0) {
        reason = (name.isEmpty() ? QStringLiteral("The nuclide chosen") : name)
            + QStringLiteral(" is not a radioactive nuclide: it has no half-life to decay with.");
        return false;
    }
    if (static_cast<int>(m_page.rows.size()) >= MaxDecaySources) {
        reason = QStringLiteral("The source holds at most %1 nuclides.").arg(MaxDecaySources);
        return false;
    }
    if (!(activity > 0)) {
        reason = QStringLiteral("The activity must be a positive number.");
        return false;
    }
    record();
    m_page.rows.push_back({nuclide->nameText(), activity});
    tell();
    return true;
}

void DecayPageModel::remove(int row)
{
    if (row < 0 || row >= static_cast<int>(m_page.rows.size()))
        return;
    record();
    m_page.rows.erase(m_page.rows.begin() + row);
    tell();
}

void DecayPageModel::clear()
{
    if (m_page.rows.empty())
        return;
    record();
    m_page.rows.clear();
    tell();
}

bool DecayPageModel::setActivity(int row, const QString& typed, bool continued, QString& reason)
{
    if (row < 0 || row >= static_cast<int>(m_page.rows.size()))
        return false;
    DecaySourceRow& changedRow = m_page.rows[static_cast<std::size_t>(row)];
    double activity = 0;
    if (!readTypedNumber(typed, activity) || !(activity > 0)) {
        reason = QStringLiteral("The activity of %1 must be a positive number; it stays %2 until then.")
                     .arg(changedRow.nuclide, decayNumberText(changedRow.activity));
        return false;
    }
    if (!continued || m_typedRow != row)
        record();
    changedRow.activity = activity;
    m_typedRow = row;
    tell();
    return true;
}

void DecayPageModel::setUnit(ActivityUnit unit)
{
    if (unit == m_page.unit)
        return;
    record();
    const double factor = conversionFactor(m_page.unit, unit);
    m_page.unit = unit;
    for (DecaySourceRow& row : m_page.rows)
        row.activity *= factor;
    tell(factor);
}

void DecayPageModel::setTime(const DecayTimeChoice& time)
{
    m_page.time = time;
    followDuration();
    tell();
}

void DecayPageModel::setAtomsAndMass(bool shown)
{
    m_page.atomsAndMass = shown;
    tell();
}

void DecayPageModel::setChartBeyond(bool beyond)
{
    m_page.chartBeyond = beyond;
    tell();
}

void DecayPageModel::undo()
{
    show(m_history.undo({m_page.rows, m_page.unit}));
}

void DecayPageModel::redo()
{
    show(m_history.redo({m_page.rows, m_page.unit}));
}

void DecayPageModel::record()
{
    m_typedRow = -1;
    m_history.record({m_page.rows, m_page.unit});
}

void DecayPageModel::show(std::optional<SourceState> state)
{
    if (!state)
        return;
    const double factor = conversionFactor(m_page.unit, state->unit);
    m_typedRow = -1;
    m_page.rows = std::move(state->rows);
    m_page.unit = state->unit;
    tell(factor);
}

void DecayPageModel::followDuration()
{
    QString reason;
    if (const std::optional<double> d = days(reason); d && !m_page.time.betweenDates && *d < kLongestDatedDays)
        m_page.time.target = m_page.time.reference.addMSecs(static_cast<qint64>(std::llround(*d * 86400000)));
}

void DecayPageModel::tell(double unitFactor)
{
    changed(DecayPageChange{unitFactor});
}

std::optional<double> DecayPageModel::days(QString& reason) const
{
    const DecayTimeChoice& time = m_page.time;
    if (time.betweenDates) {
        const qint64 seconds = time.reference.secsTo(time.target);
        if (seconds < 0) {
            reason = QStringLiteral("The target date comes before the reference date.");
            return std::nullopt;
        }
        return static_cast<double>(seconds) / 86400;
    }
    const double days = time.duration * durationUnit(time).days;
    if (!(days >= 0) || days > LongestDecayDays) {
        reason = QStringLiteral("The time must lie between 0 and 1E12 years.");
        return std::nullopt;
    }
    return days;
}

QString DecayPageModel::timeText() const
{
    const DecayTimeChoice& time = m_page.time;
    if (time.betweenDates)
        return QStringLiteral("from %1 to %2")
            .arg(time.reference.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                 time.target.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    const DecayTimeUnit& unit = durationUnit(time);
    return QStringLiteral("after %1 %2")
        .arg(decayNumberText(time.duration, 10), QString::fromLatin1(time.duration == 1 ? unit.singular : unit.label));
}

namespace {

std::vector<DecayCurve> decayCurves(const DecayCalculation& decay, double days, bool beyond, double total)
{
    // Times from a ten-thousandth of the span to its end (ten times it on request), in days.
    const double end = (beyond ? 10 : 1) * std::max(days, 1.0 / 86400);
    const double start = end * 1e-4;
    std::vector<DecayCurve> curves(decay.members().size());
    for (std::size_t m = 0; m < curves.size(); ++m) {
        curves[m].title = decay.members()[m]->nameText();
        curves[m].colourIndex = static_cast<int>(m);
    }
    std::vector<double> times;
    for (int i = 0; i < kChartPoints; ++i)
        times.push_back(start * std::pow(end / start, static_cast<double>(i) / (kChartPoints - 1)));
    const std::vector<std::vector<double>> activities = decay.activitiesAt(times);
    for (std::size_t i = 0; i < times.size(); ++i)
        for (std::size_t m = 0; m < curves.size(); ++m)
            if (activities[i][m] > kSmallestListedShare * total)
                curves[m].points.emplace_back(times[i], activities[i][m]);
    std::erase_if(curves, [](const DecayCurve& c) { return c.points.empty(); });
    // A legend without room for every member lists the strongest: the curves go by their highest
    // activity.
    const auto highest = [](const DecayCurve& c) {
        return std::ranges::max(c.points, {}, [](const QPointF& p) { return p.y(); }).y();
    };
    std::ranges::stable_sort(curves, std::greater<>(), highest);
    return curves;
}

} // namespace

DecayPageResult decayPageResult(const DecayPageModel& page, const NuclideIndex& index)
{
    DecayPageResult result;
    const QString unit = activityUnitLabel(page.unit());
    result.activityHeading = QStringLiteral("Activity, ") + unit;
    result.atomsAndMass = page.page().atomsAndMass;
    std::vector<DecaySource> sources;
    for (const DecaySourceRow& row : page.rows())
        if (const Nuclide* nuclide = index.findNuclide(row.nuclide); nuclide && decayConstantPerDay(*nuclide) > 0)
            sources.push_back({nuclide, row.activity});
    const std::optional<double> days = page.days(result.problem);
    if (sources.empty() && result.problem.isEmpty())
        result.problem = QStringLiteral("Choose a radionuclide above, type its activity and click Add.");
    if (!result.problem.isEmpty() || !days)
        return result;

    const DecayCalculation decay(sources);
    result.table = decayTableAt(decay, *days, bqPerUnit(page.unit()));
    result.caption
        = QStringLiteral("Activities %1: total %2 %3").arg(page.timeText(), decayNumberText(result.table.total), unit);
    if (result.table.leftOut > 0)
        result.caption
            += QStringLiteral("; %1 below 1E-30 of the total left out")
                   .arg(countText(result.table.leftOut, QStringLiteral("member"), QStringLiteral("members")));
    for (const DecayTableRow& r : result.table.rows)
        result.cells.push_back({r.nuclide->nameText(), halfLifeText(*r.nuclide, UiLanguage::English),
                                decayNumberText(r.activity), localNumberText(r.sharePercent, 'f', 2),
                                decayNumberText(r.atoms), decayNumberText(r.grams)});
    result.chartTitle = QStringLiteral("Decay ") + page.timeText();
    result.chartTimeAxis = QStringLiteral("Time after the reference, days");
    result.curves = decayCurves(decay, *days, page.page().chartBeyond, result.table.total);

    QStringList names;
    for (const DecaySourceRow& row : page.rows())
        names << row.nuclide + u' ' + decayNumberText(row.activity) + u' ' + unit;
    const QString head = QStringLiteral("Decay of ") + names.join(QStringLiteral(", ")) + u' ' + page.timeText();
    result.clipboardText = decayTableText(result.table, head, unit, result.atomsAndMass);
    return result;
}

} // namespace kav
