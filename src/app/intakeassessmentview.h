#pragma once

#include "base/notice.h"
#include "data/assessment/assessmentpagemodel.h"
#include "data/assessment/intakeassessment.h"
#include "data/assessment/intakedate.h"
#include "data/assessment/measurementfile.h"
#include "data/dosedata/bioassaydata.h"
#include "data/settings/setting.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;

namespace kav {

class ApplicationContext;
class ChartPanel;
class DataGrid;
class IntakeParametersBox;
class NuclideChooser;
class NuclideIdentity;
class ViewDivider;

// The intake assessment: from a worker's measurements (a compartment, a time after the intake or
// a date, a value or a detection limit, a scattering factor each) to the intake that explains them
// best, its 95 % range, the committed effective dose and how well the model fits, with the
// predicted content over time and the measurements on a chart. The page's model holds the
// measurements and the intake date; every edit goes to it, and the assessment is made anew from it.
class IntakeAssessmentView : public QWidget {
public:
    // The program's shared state and the page's model outlive the view.
    IntakeAssessmentView(ApplicationContext& context, AssessmentPageModel& page, QWidget* parent = nullptr);

    // The data object the intake's nuclide is loaded into; the main window gives it.
    void setBioassayData(BioassayData* data);
    // The chooser of the nuclide taken in, which the main window joins to the others.
    NuclideChooser* intakeChooser() const;
    // Loads the nuclide into the data object and assesses anew.
    void loadNuclide(const NuclideIdentity& nuclide);
    // The page is first shown: it takes the intake its measurements were kept for, or else the
    // one another page shows (its nuclide, route, material and size).
    void startFrom(const IntakeParametersBox& other);
    // Opens the help on a topic; the main window gives it.
    std::function<void(const QString& topic)> showHelp;
    // Ask for the file to load from or save to; empty when cancelled. Tests replace both.
    std::function<QString()> askOpenFileName;
    std::function<QString()> askSaveFileName;

    // The intake the measurements belong to, as kept between runs or loaded with them: chosen once
    // the page is shown; while its data cannot be had, the measurements are not assessed.
    void keepIntake(const CaseIntake& caseIntake);
    // The intake the measurements belong to: the one chosen, or the one they were kept for while
    // it is not.
    CaseIntake caseIntake() const;
    const AssessmentPageModel& page() const { return m_page; }
    // The rows typed in that cannot be kept as they stand (a value "-5", a time "soon"), each
    // with what was typed and why: "measurement 2 (3; -5; 1.8): the value is not a positive
    // number". A row added and left blank is not one of them.
    QStringList rowsThatCannotBeKept() const;
    const IntakeAssessment& assessment() const { return m_assessment; }
    // Shows the data object anew: its materials for the chosen route, then the assessment.
    void showData();

    // The parts are found by their object names: "intakeChooser", "routeBox", "materialBox",
    // "sizeBox", "intakeDateKindBox", "intakeDateEdit", "latestDateEdit", "measurementsTable",
    // "tableMenu", the actions "addAction", "removeAction", "clearAction", "loadAction",
    // "saveAction", "copyAction" and their buttons "addButton"... "copyButton", "resultsLabel",
    // "assessmentChart".

protected:
    // Ctrl+V, Insert and Delete on the table.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildIntakeDate();
    QWidget* buildMeasurements();
    void initGrid();
    void connectGridEvents();

    // The units of the preferences changed: the values and the results are shown in them.
    void followUnits();
    void intakeDateEdited();
    // Chooses the intake the measurements were kept or loaded for.
    void chooseKeptIntake();
    // The model changed: the table, the intake date and the results show it.
    void showPage(const AssessmentPageChange& change);
    void showIntakeDate();
    // The assessment made anew from the measurements, then shown.
    void recompute();
    void showResults();
    // Writes every row into the table, then the results.
    void fillGrid();
    void showRow(int index);
    void showAssessedRow(int index);

    // The table's side as wide as its columns need, up to two thirds of the view; once the user
    // has moved the divider it stays where it was put.
    void shareWidth();
    bool canEditCell(int col, int row) const;
    QStringList cellChoices(int col) const;
    void cellEdited(int col, int row, const QString& text);
    void editFinished(int col, int row);

    void updateUndoActions();

    void addRow();
    void removeCurrentRow();
    void clearRows();
    void pasteRows();
    void loadFile();
    void saveFile();
    void copyToClipboard();
    void sayError(const QString& text) const;

    // The functions and e(50) of the chosen intake; false when the data have none.
    bool chosenFunctions(MaterialBioassay& functions, double& doseSvPerBq) const;
    AssessmentUnits units() const;

    IntakeParametersBox* m_intake = nullptr;
    QComboBox* m_intakeDateKind = nullptr;
    QDateEdit* m_intakeDateEdit = nullptr;
    QDateEdit* m_latestDateEdit = nullptr;
    QLabel* m_latestDateLabel = nullptr;
    DataGrid* m_grid = nullptr;
    QLabel* m_results = nullptr;
    ChartPanel* m_chart = nullptr;
    ViewDivider* m_divider = nullptr;
    QAction* m_addAction = nullptr;
    QAction* m_removeAction = nullptr;
    QAction* m_clearAction = nullptr;
    QAction* m_loadAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;

    ApplicationContext& m_context;
    SettingsWatch m_watchingSettings;
    AssessmentPageModel& m_page;
    Notice<const AssessmentPageChange&>::Connection m_watchingPage;
    // The cell being edited has recorded the table as it was before: its keys make one change.
    bool m_editRecorded = false;
    // The intake the measurements were kept or loaded for, until it is chosen; why it could not
    // be, while the measurements wait unassessed.
    CaseIntake m_keptIntake;
    QString m_keptIntakeProblem;
    bool m_started = false;
    bool m_choosingKeptIntake = false;
    IntakeAssessment m_assessment;
    // Its numbers as the table, the results and the copy show them.
    AssessmentTexts m_texts;
    MaterialBioassay m_functions;
};

} // namespace kav
