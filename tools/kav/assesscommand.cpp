#include "assesscommand.h"

#include "commandproblem.h"
#include "intakechoice.h"

#include "base/numberformat.h"
#include "data/assessment/measurementfile.h"
#include "data/dosedata/bioassaytable.h"

#include "nuclides/nuclideindex.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace kav {

namespace {

// The intake of the case: what the command line gives, the file's lines for what it leaves out;
// where both say and differ, the command line wins and standard error says so.
bool mergeCaseIntake(const CaseIntake& named, QString& nuclide, std::map<QString, QString>& options)
{
    const auto take = [](const QString& what, const QString& given, const QString& fromFile, QString& into) {
        if (fromFile.isEmpty())
            return;
        if (given.isEmpty()) {
            into = fromFile;
            return;
        }
        const bool same = given.compare(fromFile, Qt::CaseInsensitive) == 0;
        if (!same)
            std::fprintf(stderr, "kav: %s: %s as given, not %s as the file says\n", qUtf8Printable(what),
                         qUtf8Printable(given), qUtf8Printable(fromFile));
    };
    take(QStringLiteral("the nuclide"), nuclide, named.nuclide, nuclide);
    for (const auto& [option, fromFile] :
         {std::pair{QStringLiteral("--route"), &named.route}, std::pair{QStringLiteral("--material"), &named.material},
          std::pair{QStringLiteral("--size"), &named.size}}) {
        const auto given = options.find(option);
        QString into;
        take(option, given == options.end() ? QString() : given->second, *fromFile, into);
        if (!into.isEmpty())
            options[option] = into;
    }
    return !nuclide.isEmpty() && options.count(QStringLiteral("--route"))
        && options.count(QStringLiteral("--material"));
}

} // namespace

int assessCommand(const NuclideIndex& index, const ProgramSettings& preference, QStringList args)
{
    std::map<QString, QString> options;
    if (!takeOptions(args, {"--route", "--material", "--size"}, options) || args.isEmpty() || args.size() > 2
        || std::any_of(args.begin(), args.end(), [](const QString& arg) { return arg.startsWith(u'-'); }))
        return UsageStatus;
    const QString path = args.back();
    QString nuclide = args.size() == 2 ? args.front() : QString();
    // A nuclide alone is a command that lacks its file.
    if (args.size() == 1 && !QFileInfo::exists(path) && index.findNuclide(path))
        return UsageStatus;
    QByteArray bytes;
    if (!readCommandFile(path, bytes))
        return BadInputStatus;
    const MeasurementFile file = readMeasurementFile(bytes);
    if (!file.ok()) {
        // Every line at fault, so that one run finds them all.
        QStringList faults;
        for (const QString& fault : file.problems)
            faults << path + QStringLiteral(": ") + fault;
        return commandProblem(faultList(faults), BadInputStatus);
    }
    if (file.measurements.empty())
        return commandProblem(path + QStringLiteral(": no measurements"), BadInputStatus);
    if (!mergeCaseIntake(file.caseIntake, nuclide, options))
        return commandProblem(path
                                  + QStringLiteral(": the intake is not named: give NUCLIDE, --route and --material, "
                                                   "or lines nuclide, route and material in the file"),
                              BadInputStatus);

    ChosenIntake chosen;
    if (chooseIntake(index, preference, nuclide, options, chosen) != 0)
        return 1;
    MaterialBioassay functions;
    const std::optional<float> dose = chosen.data.effectiveDose(chosen.path, chosen.material, chosen.amadIndex);
    if (!chosen.data.bioassayFunctionsOf(chosen.path, chosen.material, chosen.amadIndex, functions) || !dose)
        return commandProblem(
            QStringLiteral("%1, %2, %3: no bioassay functions")
                .arg(chosen.data.nuclideNameText(), intakePathName(chosen.path), chosen.materialName));

    const IntakeAssessment assessment
        = assessIntake(functions, *dose, measurementsAfter(file.intake, file.measurements));
    for (std::size_t i = 0; i < assessment.rows.size(); ++i)
        if (!assessment.rows[i].refusal.isEmpty())
            return commandProblem(QStringLiteral("%1: line %2: %3")
                                      .arg(path, QString::number(file.lineNumbers[i]), assessment.rows[i].refusal),
                                  BadInputStatus);
    // The intake date used, the midpoint when it lies between two, as the page's copy says it.
    QString caption = QStringLiteral("Intake Assessment");
    if (file.intake.isSaid())
        caption += QStringLiteral("\r\nIntake date\t") + file.intake.text();
    const QString head = bioassayClipboardHead(chosen.data.nuclideNameText(), intakePathName(chosen.path),
                                               chosen.materialName, chosen.size, caption);
    const QByteArray text = intakeAssessmentText(assessment, head, AssessmentUnits{}).toUtf8();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    return 0;
}

} // namespace kav
