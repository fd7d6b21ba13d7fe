#include "data/mixture/mixturedoses.h"

#include "base/numberformat.h"
#include "data/dosedata/dosedatafolder.h"
#include "data/mixture/mixture.h"

#include <cmath>

namespace kav {

namespace {

// An activity with six significant digits, without an exponent where it reads as typed.
QString activityText(double x)
{
    const double a = std::fabs(x);
    if (!(a >= 1e-3 && a < 1e6))
        return formatSignificant(x, 6);
    QString text = QString::number(x, 'g', 6);
    text.replace(u'.', decimalSeparator());
    return text;
}

QString sizeText(const Mixture& mixture, int i)
{
    return mixture.hasSize(i) ? amadLabels().value(mixture.rowAt(i).setting.amadIndex) : QStringLiteral("-");
}

} // namespace

MixtureDoses computeMixtureDoses(const Mixture& mixture)
{
    MixtureDoses doses;
    const auto count = static_cast<std::size_t>(mixture.count());
    doses.doseSv.resize(count);
    doses.sharePercent.resize(count);
    for (int i = 0; i < mixture.count(); ++i) {
        const std::optional<double> intake = mixture.rowAt(i).setting.intakeBq;
        const std::optional<float> coefficient = mixture.dose(i);
        if (intake && !mixture.rowAt(i).available()) {
            doses.leftOutIntakeBq += *intake;
            ++doses.leftOutRows;
        }
        if (!intake || !coefficient)
            continue;
        const double dose = *intake * static_cast<double>(*coefficient);
        doses.doseSv[static_cast<std::size_t>(i)] = dose;
        doses.totalIntakeBq += *intake;
        doses.totalDoseSv += dose;
        ++doses.countedRows;
    }
    if (doses.totalDoseSv > 0)
        for (std::size_t i = 0; i < count; ++i)
            if (doses.doseSv[i])
                doses.sharePercent[i] = 100 * *doses.doseSv[i] / doses.totalDoseSv;
    return doses;
}

std::optional<double> intakeFromText(const QString& text, ActivityUnit unit)
{
    double typed = 0;
    if (!readTypedNumber(text, typed) || !(typed > 0))
        return std::nullopt;
    return typed * bqPerUnit(unit);
}

QString mixtureIntakeText(double intakeBq, ActivityUnit unit)
{
    return activityText(intakeBq / bqPerUnit(unit));
}

QString mixtureMaterialText(const Mixture& mixture, int i)
{
    const MixtureRow& row = mixture.rowAt(i);
    if (row.available())
        return mixture.materials(i).value(row.setting.material);
    return QStringLiteral("Not available: ") + row.unavailable.reason;
}

QString mixtureLeftOutText(const MixtureDoses& doses, const MixtureUnits& units)
{
    if (doses.leftOutRows == 0)
        return {};
    return QStringLiteral("left out: intake %1 %2 of %3 without data")
        .arg(activityText(doses.leftOutIntakeBq / bqPerUnit(units.activity)), activityUnitLabel(units.activity),
             countText(doses.leftOutRows, QStringLiteral("row"), QStringLiteral("rows")));
}

QString mixtureTotalText(const MixtureDoses& doses, int rowCount, const MixtureUnits& units)
{
    const QString leftOut = mixtureLeftOutText(doses, units);
    if (doses.countedRows == 0)
        return leftOut.isEmpty()
            ? QStringLiteral("Total: type the intakes in the Intake column; rows without one are not counted")
            : QStringLiteral("Total: no row counted; ") + leftOut;
    return QStringLiteral("Total: intake %1 %2, committed effective dose %3 %4 (%5 of %6 rows counted)")
               .arg(activityText(doses.totalIntakeBq / bqPerUnit(units.activity)), activityUnitLabel(units.activity),
                    formatSignificant(doses.totalDoseSv / svPerUnit(units.dose), 4), doseUnitLabel(units.dose))
               .arg(doses.countedRows)
               .arg(rowCount)
        + (leftOut.isEmpty() ? QString() : QStringLiteral("; ") + leftOut);
}

MixtureRowTexts mixtureRowTexts(const Mixture& mixture, const MixtureDoses& doses, int i, const MixtureUnits& units)
{
    const double perActivity = bqPerUnit(units.activity);
    const double perDose = svPerUnit(units.dose);
    const std::optional<float> coefficient = mixture.dose(i);
    const auto at = static_cast<std::size_t>(i);
    const QString none = QStringLiteral("-");
    return {coefficient ? formatScientific(*coefficient * perActivity / perDose, 2) : none,
            doses.doseSv[at] ? formatScientific(*doses.doseSv[at] / perDose, 2) : none,
            doses.sharePercent[at] ? localNumberText(*doses.sharePercent[at], 'f', 1) : none};
}

QString mixtureDoseText(const Mixture& mixture, const MixtureDoses& doses, const MixtureUnits& units)
{
    const QString end = QStringLiteral("\r\n");
    const QString tab(u'\t');
    const double perActivity = bqPerUnit(units.activity);
    const double perDose = svPerUnit(units.dose);
    const QString activity = activityUnitLabel(units.activity);
    const QString dose = doseUnitLabel(units.dose);
    QString text = QStringList{QStringLiteral("Element"),
                               QStringLiteral("Radionuclide"),
                               QStringLiteral("Route of Intake"),
                               QStringLiteral("Material"),
                               QString::fromUtf16(u"AMTD/AMAD, \u00B5m"),
                               QStringLiteral("Intake, ") + activity,
                               QStringLiteral("Dose Coefficient e(50), ") + dose + u'/' + activity,
                               QStringLiteral("Committed Effective Dose, ") + dose,
                               QStringLiteral("%")}
                       .join(tab)
        + end;
    for (int i = 0; i < mixture.count(); ++i) {
        const KeptMixtureRow& s = mixture.rowAt(i).setting;
        const MixtureRowTexts numbers = mixtureRowTexts(mixture, doses, i, units);
        text += QStringList{s.nuclide.section(u'-', 0, 0),
                            s.nuclide,
                            intakePathName(s.path),
                            mixtureMaterialText(mixture, i),
                            sizeText(mixture, i),
                            s.intakeBq ? activityText(*s.intakeBq / perActivity) : QStringLiteral("-"),
                            numbers.coefficient,
                            numbers.dose,
                            numbers.share}
                    .join(tab)
            + end;
    }
    text += QStringLiteral("Rows counted") + tab + QString::number(doses.countedRows) + end;
    if (doses.leftOutRows > 0)
        text += QStringLiteral("Intake left out, no data") + tab + activityText(doses.leftOutIntakeBq / perActivity)
            + tab + countText(doses.leftOutRows, QStringLiteral("row"), QStringLiteral("rows")) + end;
    text += QStringLiteral("Total") + tab + activityText(doses.totalIntakeBq / perActivity) + tab
        + formatSignificant(doses.totalDoseSv / perDose, 6) + end;
    return text;
}

} // namespace kav
