#include "decaycommand.h"

#include "base/numberformat.h"
#include "intakechoice.h"

#include "data/decay/decaytable.h"
#include "nuclides/nuclideindex.h"
#include "units/units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kav {

namespace {

// The times of --at, separated by commas. A comma is also a decimal separator: a part without
// its unit letter ("0" of "0,5d,1y") is the whole number of the next part's decimal comma.
QStringList timesOfList(const QString& list)
{
    QStringList times;
    QString pending;
    for (const QString& part : list.split(u',')) {
        const QString time = pending.isEmpty() ? part : pending + u',' + part;
        const bool wholeNumberOnly = !time.isEmpty()
            && std::all_of(time.begin(), time.end(), [](QChar c) { return c.isDigit() || c == u'+' || c == u'-'; });
        if (wholeNumberOnly && pending.isEmpty()) {
            pending = time;
            continue;
        }
        pending.clear();
        times << time;
    }
    if (!pending.isEmpty())
        times << pending;
    return times;
}

} // namespace

int decayCommand(const NuclideIndex& index, QStringList args)
{
    std::map<QString, QString> options;
    if (!takeOptions(args, {"--time", "--at", "--unit"}, options) || args.isEmpty()
        || options.count(QStringLiteral("--time")) + options.count(QStringLiteral("--at")) != 1)
        return UsageStatus;
    ActivityUnit unit = ActivityUnit::Bq;
    if (const auto given = options.find(QStringLiteral("--unit"));
        given != options.end() && !activityUnitFromLabel(given->second, unit))
        return commandProblem(
            QStringLiteral("--unit %1: not a unit of activity such as Bq, kBq, MBq, GBq").arg(given->second),
            BadInputStatus);
    if (args.size() > MaxDecaySources)
        return commandProblem(QStringLiteral("more than %1 nuclides").arg(MaxDecaySources), BadInputStatus);

    std::vector<DecaySource> sources;
    for (const QString& arg : args) {
        const qsizetype equals = arg.indexOf(u'=');
        if (equals <= 0)
            return UsageStatus;
        const QString name = arg.left(equals);
        const Nuclide* nuclide = index.findNuclide(name);
        if (!nuclide)
            return commandProblem(name + QStringLiteral(": not a radioactive nuclide of the index"), BadInputStatus);
        if (decayConstantPerDay(*nuclide) <= 0)
            return commandProblem(name + QStringLiteral(": the index holds no half-life for it"), BadInputStatus);
        double activity = 0;
        if (!readTypedNumber(arg.mid(equals + 1), activity) || !(activity > 0))
            return commandProblem(
                QStringLiteral("%1: the activity \"%2\" is not a positive number").arg(name, arg.mid(equals + 1)),
                BadInputStatus);
        sources.push_back({nuclide, activity});
    }

    const bool several = options.count(QStringLiteral("--at")) > 0;
    const QStringList timeTexts
        = several ? timesOfList(options.at(QStringLiteral("--at"))) : QStringList{options.at(QStringLiteral("--time"))};
    std::vector<double> times;
    for (const QString& text : timeTexts) {
        double days = 0;
        QString reason;
        if (!readDuration(text, days, reason))
            return commandProblem(reason, BadInputStatus);
        times.push_back(days);
    }

    const DecayCalculation decay(sources);
    const std::vector<std::vector<double>> columns = decay.activitiesAt(times);
    // The head names each column's unit and time as given.
    QString text = QStringLiteral("Nuclide");
    for (const QString& time : timeTexts)
        text += QStringLiteral("\t%1 after %2").arg(activityUnitLabel(unit), time.trimmed());
    text += u'\n';
    const auto number = [](double x) { return QString::number(x, 'g', 6); };
    std::vector<double> totals(times.size(), 0);
    for (std::size_t m = 0; m < decay.members().size(); ++m) {
        bool any = false;
        QString line = decay.members()[m]->nameText();
        for (std::size_t t = 0; t < times.size(); ++t) {
            const double activity = columns[t][m];
            any = any || activity > 0;
            totals[t] += activity;
            line += u'\t' + number(activity);
        }
        if (any)
            text += line + u'\n';
    }
    text += QStringLiteral("Total");
    for (const double total : totals)
        text += u'\t' + number(total);
    text += u'\n';
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    return 0;
}

} // namespace kav
