#include "app/intakeassessmentview.h"

#include "app/chartpanel.h"
#include "app/helpwindow.h"
#include "app/intakeparametersbox.h"
#include "app/pagetexts.h"
#include "app/viewdivider.h"
#include "base/messageboxes.h"
#include "base/numberformat.h"
#include "base/readfile.h"
#include "base/savefile.h"
#include "controls/chart.h"
#include "controls/datagrid.h"
#include "controls/datetyping.h"
#include "controls/inputcolours.h"
#include "controls/keyboard.h"
#include "data/applicationcontext.h"
#include "data/assessment/measurementfile.h"
#include "data/dosedata/bioassaytable.h"
#include "data/dosedata/vocabulary.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace kav {

namespace {

const QColor kLightYellow(0xFF, 0xFF, 0xCC);
const QColor kRed(0xB0, 0x00, 0x00);

enum Column {
    MarkerColumn,
    CompartmentColumn,
    TimeColumn,
    ValueColumn,
    BelowLimitColumn,
    ScatteringColumn,
    PredictedColumn,
    RatioColumn,
    NoteColumn,
    ColumnCount
};

// The choices of the intake date's box, in its order.
enum class IntakeDateKind { NotGiven, On, Between };

constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
const QString kYes = QStringLiteral("yes");
const QString kNo = QStringLiteral("no");
const QString kFileFilter = QStringLiteral("Measurements (*.csv);;All files (*)");
const QString kPerDayNote = QStringLiteral("Bq per day for urine and faeces samples, in the unit chosen");

// A number the user typed, shown with the digits it holds.
QString typedNumber(double x)
{
    return formatSignificant(x, 8);
}

} // namespace

IntakeAssessmentView::IntakeAssessmentView(ApplicationContext& context, AssessmentPageModel& page, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_page(page)
{
    askOpenFileName = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Load measurements"), QString(), kFileFilter);
    };
    askSaveFileName = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save measurements"), QString(), kFileFilter);
    };
    m_intake = new IntakeParametersBox(m_context, this);
    m_intake->changed = [this] {
        // An intake the user chooses takes the place of the one the measurements were kept for.
        if (!m_choosingKeptIntake && m_started) {
            m_keptIntake = {};
            m_keptIntakeProblem.clear();
        }
        recompute();
    };
    // The measurements' table takes the room a longer material box would.
    m_intake->setMaterialWidth(20);
    m_chart = new ChartPanel(context.boxes(), this);
    m_chart->setObjectName(QStringLiteral("assessmentChart"));

    auto* left = new QVBoxLayout;
    left->addWidget(m_intake);
    left->addWidget(buildIntakeDate());
    left->addWidget(m_chart, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(buildMeasurements(), 1);
    m_results = new QLabel(this);
    m_results->setObjectName(QStringLiteral("resultsLabel"));
    m_results->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_results->setWordWrap(true);
    m_results->setMinimumHeight(7 * fontMetrics().height());
    m_results->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* resultsGroup = new QGroupBox(QStringLiteral("Results"), this);
    auto* resultsLayout = new QHBoxLayout(resultsGroup);
    resultsLayout->addWidget(m_results, 1);
    QToolButton* copy = textButtonFor(*m_copyAction, resultsGroup);
    copy->setObjectName(QStringLiteral("copyButton"));
    resultsLayout->addWidget(copy, 0, Qt::AlignTop);
    right->addWidget(resultsGroup);

    m_divider = new ViewDivider(left, right, this);
    (new QHBoxLayout(this))->addWidget(m_divider);
    initGrid();
    connectGridEvents();
    m_watchingPage = m_page.changed.connect([this](const AssessmentPageChange& change) { showPage(change); });
    followUnits();
    ProgramSettings& preference = m_context.settings();
    m_watchingSettings
        = SettingsWatch({&preference.bioassayIntakeUnit, &preference.bioassayContentUnit, &preference.bioassayDoseUnit},
                        [this] { followUnits(); });
}

QWidget* IntakeAssessmentView::buildIntakeDate()
{
    auto* group = new QGroupBox(QStringLiteral("Intake Date"), this);
    m_intakeDateKind = new QComboBox(group);
    m_intakeDateKind->setObjectName(QStringLiteral("intakeDateKindBox"));
    m_intakeDateKind->addItems({QStringLiteral("not given"), QStringLiteral("on"), QStringLiteral("unknown, between")});
    m_intakeDateKind->setToolTip(QStringLiteral("Not given: every time is typed as days after the intake.\nOn a "
                                                "date, or on an unknown day between two: the measurements may be "
                                                "dated."));
    const QDate today = QDate::currentDate();
    auto dateEdit = [group, today](const char* name) {
        auto* edit = new QDateEdit(today, group);
        edit->setObjectName(QLatin1String(name));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        applyInputColours(edit);
        return edit;
    };
    m_intakeDateEdit = dateEdit("intakeDateEdit");
    m_latestDateEdit = dateEdit("latestDateEdit");
    DateTyping::install(*m_intakeDateEdit);
    DateTyping::install(*m_latestDateEdit);
    m_latestDateLabel = new QLabel(QStringLiteral("and"), group);
    applyInputColours(m_intakeDateKind);
    connect(m_intakeDateKind, &QComboBox::currentIndexChanged, this, [this] { intakeDateEdited(); });
    connect(m_intakeDateEdit, &QDateEdit::dateChanged, this, [this] { intakeDateEdited(); });
    connect(m_latestDateEdit, &QDateEdit::dateChanged, this, [this] { intakeDateEdited(); });
    auto* label = new QLabel(QStringLiteral("I&ntake date"), group);
    label->setBuddy(m_intakeDateKind);
    // The second date under the first: choosing it does not widen the panel, which would take the
    // table's room.
    auto* grid = new QGridLayout(group);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_intakeDateKind, 0, 1);
    grid->addWidget(m_intakeDateEdit, 0, 2);
    grid->addWidget(m_latestDateLabel, 1, 1, Qt::AlignRight);
    grid->addWidget(m_latestDateEdit, 1, 2);
    grid->setColumnStretch(3, 1);
    showIntakeDate();
    return group;
}

QWidget* IntakeAssessmentView::buildMeasurements()
{
    auto* group = new QGroupBox(QStringLiteral("Measurements"), this);
    auto action = [this](QAction*& into, const char* name, const QString& text, const QString& hint,
                         void (IntakeAssessmentView::*work)()) {
        into = new QAction(text, this);
        into->setObjectName(QLatin1String(name));
        into->setToolTip(hint);
        connect(into, &QAction::triggered, this, [this, work] { (this->*work)(); });
    };
    // Alt+A opens the Radon page: Add has no letter of its own, Insert adds.
    action(m_addAction, "addAction", QStringLiteral("Add"), QStringLiteral("Add a measurement at the end (Insert)"),
           &IntakeAssessmentView::addRow);
    action(m_removeAction, "removeAction", QStringLiteral("Re&move"),
           QStringLiteral("Remove the current measurement (Delete)"), &IntakeAssessmentView::removeCurrentRow);
    action(m_clearAction, "clearAction", QStringLiteral("C&lear"), QStringLiteral("Remove every measurement"),
           &IntakeAssessmentView::clearRows);
    action(m_loadAction, "loadAction", QStringLiteral("L&oad..."),
           QStringLiteral("Load measurements from a CSV file, in place of these"), &IntakeAssessmentView::loadFile);
    action(m_saveAction, "saveAction", QStringLiteral("Sa&ve..."),
           QStringLiteral("Save the intake date and the measurements to a CSV file"), &IntakeAssessmentView::saveFile);
    action(m_copyAction, "copyAction", QStringLiteral("&Copy to Clipboard"), CopyHint,
           &IntakeAssessmentView::copyToClipboard);
    // Undo and redo answer their keys anywhere on the page.
    const UndoRedoActions undoRedo = addUndoRedoActions(*this);
    m_undoAction = undoRedo.undo;
    m_redoAction = undoRedo.redo;
    connect(m_undoAction, &QAction::triggered, this, [this] { m_page.undo(); });
    connect(m_redoAction, &QAction::triggered, this, [this] { m_page.redo(); });
    updateUndoActions();

    m_grid = new DataGrid(group);
    m_grid->setObjectName(QStringLiteral("measurementsTable"));
    m_grid->setToolTip(QStringLiteral("Type a time as days after intake or as a date (2026-03-05), a value below its "
                                      "detection limit as <L; paste rows from a spreadsheet with Ctrl+V"));
    copyByKeys(*m_copyAction, *m_grid);
    auto* tableMenu = new QMenu(this);
    tableMenu->setObjectName(QStringLiteral("tableMenu"));
    tableMenu->addActions({m_addAction, m_removeAction, m_clearAction});
    tableMenu->addSeparator();
    tableMenu->addActions({m_undoAction, m_redoAction});
    tableMenu->addSeparator();
    tableMenu->addActions({m_loadAction, m_saveAction, m_copyAction});
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this, tableMenu](QPoint pos) { tableMenu->exec(m_grid->mapToGlobal(pos)); });

    auto* bar = new QHBoxLayout;
    // The buttons are named after their actions: "addButton" for "addAction".
    auto button = [group](QAction* a) {
        QToolButton* b = textButtonFor(*a, group);
        b->setObjectName(a->objectName().replace(QStringLiteral("Action"), QStringLiteral("Button")));
        return b;
    };
    for (QAction* a : {m_addAction, m_removeAction, m_clearAction})
        bar->addWidget(button(a));
    bar->addSpacing(16);
    for (QAction* a : {m_undoAction, m_redoAction})
        bar->addWidget(button(a));
    bar->addSpacing(16);
    for (QAction* a : {m_loadAction, m_saveAction})
        bar->addWidget(button(a));
    bar->addStretch(1);
    // What the starred headings and compartments mean, as on the bioassay page.
    auto* keyTerm = new QLabel(QStringLiteral("<a href=\"%1\">*See the Key Term help</a> for what the compartments "
                                              "marked * hold; urine and faeces values are per day")
                                   .arg(HelpTopic::PredictedContent),
                               group);
    keyTerm->setObjectName(QStringLiteral("keyTermLink"));
    keyTerm->setWordWrap(true);
    keyTerm->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(keyTerm, &QLabel::linkActivated, this, [this](const QString& link) {
        if (showHelp)
            showHelp(link);
    });
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(bar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(keyTerm);
    return group;
}

void IntakeAssessmentView::initGrid()
{
    DataGrid& g = *m_grid;
    g.setColCount(ColumnCount);
    g.setRowCount(2);
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setRowHeights(0, 50);
    const int widths[ColumnCount] = {20, 125, 70, 66, 44, 34, 66, 62, 90};
    for (int c = 0; c < ColumnCount; ++c)
        g.setColWidths(c, widths[c]);
    // The longest compartment and the longest word of a heading whole, in the font in use.
    const QFontMetrics metrics = g.fontMetrics();
    int compartment = widths[CompartmentColumn];
    for (int k = 0; k < CompartmentCount; ++k)
        compartment
            = std::max(compartment, metrics.horizontalAdvance(sourceOrganName(sourceOrgansInColumnOrder()[k])) + 12);
    g.setColWidths(CompartmentColumn, compartment);
    g.setColWidths(RatioColumn,
                   std::max(widths[RatioColumn], metrics.horizontalAdvance(QStringLiteral("Measured/")) + 12));
    g.setCells(CompartmentColumn, 0, QStringLiteral("Compartment"));
    g.setCells(TimeColumn, 0, QStringLiteral("Days after intake or date"));
    g.setCells(BelowLimitColumn, 0, QStringLiteral("Below limit"));
    *g.createCellHint(BelowLimitColumn, 0) = QStringLiteral("Below the detection limit: the value is the limit");
    g.setCells(ScatteringColumn, 0, QStringLiteral("SF"));
    *g.createCellHint(ScatteringColumn, 0)
        = QStringLiteral("Scattering factor: the spread of such measurements (urine 1.8, faeces 3.0, in vivo 1.2)");
    g.setCells(RatioColumn, 0, QStringLiteral("Measured/ predicted"));
    g.setCells(NoteColumn, 0, QStringLiteral("Note"));
    for (int c : {CompartmentColumn, BelowLimitColumn})
        g.setColValueType(c, CellValueType::StringList);
    for (int c : {PredictedColumn, RatioColumn, NoteColumn})
        g.setColEnabled(c, false);
    g.setOption(GridOption::Editing, true);
    g.openListOnClick = true;
    for (CellFormat* f : {&g.fixedCellsFormat.normal, &g.fixedCellsFormat.selected, &g.fixedCellsFormat.disabled})
        f->multiLine = true;
    g.autoScaleColumns.enabled = true;
    g.autoScaleColumns.weights.assign(ColumnCount, 0);
    g.autoScaleColumns.weights[NoteColumn] = 1;
}

void IntakeAssessmentView::connectGridEvents()
{
    DataGrid& g = *m_grid;
    g.onCanEditShow = [this](DataGrid*, int col, int row, bool& can) { can = can && canEditCell(col, row); };
    g.onGetStringList = [this](DataGrid*, int col, int, QStringList& list) { list = cellChoices(col); };
    g.onSetEditText = [this](DataGrid*, int col, int row, const QString& text) { cellEdited(col, row, text); };
    g.onEditFinished = [this](DataGrid*, int col, int row) { editFinished(col, row); };
    g.onGetInnerCellFormat = [this](DataGrid*, int col, int row, CellFormat& f, QRect&, CellDrawState&, QString&) {
        if (col >= CompartmentColumn && col <= ScatteringColumn && row <= static_cast<int>(m_page.rows().size()))
            f.color = kLightYellow;
        if (col == CompartmentColumn || col == NoteColumn)
            f.horizontalAlignment = HorizontalAlignment::Left;
        if (col == PredictedColumn || col == RatioColumn)
            f.fontColor = Qt::black;
        // A row that takes no part says why in red.
        const auto index = static_cast<std::size_t>(row - 1);
        if (row >= 1 && index < m_assessment.rows.size() && !m_assessment.rows[index].refusal.isEmpty())
            f.fontColor = kRed;
    };
    g.onGetSelectedCellFormat = [](DataGrid*, int col, int, CellFormat& f, QRect&, CellDrawState&, QString&) {
        if (col == CompartmentColumn || col == NoteColumn)
            f.horizontalAlignment = HorizontalAlignment::Left;
    };
    g.installEventFilter(this);
}

void IntakeAssessmentView::setBioassayData(BioassayData* data)
{
    m_intake->setBioassayData(data);
}

NuclideChooser* IntakeAssessmentView::intakeChooser() const
{
    return m_intake->chooser();
}

void IntakeAssessmentView::loadNuclide(const NuclideIdentity& nuclide)
{
    m_intake->loadNuclide(nuclide);
}

void IntakeAssessmentView::startFrom(const IntakeParametersBox& other)
{
    m_started = true;
    if (m_keptIntake.isEmpty())
        m_intake->chooseLike(other);
    else
        chooseKeptIntake();
    recompute();
}

void IntakeAssessmentView::chooseKeptIntake()
{
    QString problem;
    m_choosingKeptIntake = true;
    const bool chosen = m_intake->chooseCase(m_keptIntake, problem);
    m_choosingKeptIntake = false;
    if (chosen) {
        m_keptIntake = {};
        m_keptIntakeProblem.clear();
    } else {
        m_keptIntakeProblem = QStringLiteral("The measurements belong to %1. They are not assessed until that intake "
                                             "can be had or another is chosen.")
                                  .arg(problem);
    }
    recompute();
}

CaseIntake IntakeAssessmentView::caseIntake() const
{
    if (!m_keptIntake.isEmpty() || !m_started)
        return m_keptIntake;
    return m_intake->caseIntake();
}

void IntakeAssessmentView::showData()
{
    m_intake->fillMaterials();
    recompute();
}

void IntakeAssessmentView::keepIntake(const CaseIntake& caseIntake)
{
    if (caseIntake.isEmpty())
        return;
    m_keptIntake = caseIntake;
    if (m_started)
        chooseKeptIntake();
}

void IntakeAssessmentView::showPage(const AssessmentPageChange& change)
{
    switch (change.kind) {
    // The cell shows what was typed.
    case AssessmentPageChange::Kind::CellTyped: recompute(); break;
    // The other rows stay as shown, text typed that could not be read included.
    case AssessmentPageChange::Kind::RowAppended: {
        const int count = static_cast<int>(m_page.rows().size());
        m_grid->setRowCount(std::max(2, count + 1));
        showRow(count - 1);
        recompute();
        break;
    }
    case AssessmentPageChange::Kind::IntakeDate:
        showIntakeDate();
        recompute();
        break;
    case AssessmentPageChange::Kind::Table:
        showIntakeDate();
        fillGrid();
        break;
    }
    updateUndoActions();
}

AssessmentUnits IntakeAssessmentView::units() const
{
    const ProgramSettings& preference = m_context.settings();
    return {preference.bioassayIntakeUnit.value(), preference.bioassayContentUnit.value(),
            preference.bioassayDoseUnit.value()};
}

void IntakeAssessmentView::followUnits()
{
    const QString label = activityUnitLabel(units().content);
    m_grid->setCells(ValueColumn, 0, QStringLiteral("Measured, ") + label + u'*');
    m_grid->setCells(PredictedColumn, 0, QStringLiteral("Predicted, ") + label + u'*');
    for (int c : {ValueColumn, PredictedColumn})
        *m_grid->createCellHint(c, 0) = kPerDayNote;
    fillGrid();
}

void IntakeAssessmentView::showIntakeDate()
{
    const QSignalBlocker kindBlocker(m_intakeDateKind);
    const QSignalBlocker dateBlocker(m_intakeDateEdit);
    const QSignalBlocker latestBlocker(m_latestDateEdit);
    const IntakeDate& intake = m_page.intakeDate();
    const IntakeDateKind kind = intake.isBetween() ? IntakeDateKind::Between
        : intake.isSaid()                          ? IntakeDateKind::On
                                                   : IntakeDateKind::NotGiven;
    m_intakeDateKind->setCurrentIndex(static_cast<int>(kind));
    if (intake.isSaid())
        m_intakeDateEdit->setDate(intake.date);
    // The second date's lower bound first, so that a kept second date earlier than today's stands.
    m_latestDateEdit->setMinimumDate(m_intakeDateEdit->date());
    if (intake.isBetween())
        m_latestDateEdit->setDate(intake.latest);
    m_intakeDateEdit->setEnabled(kind != IntakeDateKind::NotGiven);
    m_latestDateEdit->setVisible(kind == IntakeDateKind::Between);
    m_latestDateLabel->setVisible(kind == IntakeDateKind::Between);
}

void IntakeAssessmentView::intakeDateEdited()
{
    const auto kind = static_cast<IntakeDateKind>(m_intakeDateKind->currentIndex());
    // The second date never comes before the first.
    m_latestDateEdit->setMinimumDate(m_intakeDateEdit->date());
    IntakeDate intake;
    if (kind != IntakeDateKind::NotGiven)
        intake.date = m_intakeDateEdit->date();
    if (kind == IntakeDateKind::Between)
        intake.latest = m_latestDateEdit->date();
    m_page.setIntakeDate(intake);
}

bool IntakeAssessmentView::chosenFunctions(MaterialBioassay& functions, double& doseSvPerBq) const
{
    const BioassayData* data = m_intake->bioassayData();
    if (!data || !data->isLoaded() || m_intake->material() < 0
        || !data->bioassayFunctionsOf(m_intake->route(), m_intake->material(), m_intake->amadIndex(), functions))
        return false;
    const std::optional<float> dose
        = data->effectiveDose(m_intake->route(), m_intake->material(), m_intake->amadIndex());
    doseSvPerBq = dose.value_or(0);
    return dose.has_value();
}

void IntakeAssessmentView::recompute()
{
    // Measurements kept for an intake not yet chosen are assessed only once it is.
    if (!m_keptIntake.isEmpty()) {
        m_functions = {};
        m_assessment = {};
        m_assessment.problem = m_keptIntakeProblem.isEmpty()
            ? QStringLiteral("The measurements belong to %1; it is chosen when the page is shown.")
                  .arg(m_keptIntake.nuclide)
            : m_keptIntakeProblem;
        showResults();
        return;
    }
    double dose = 0;
    const bool hasFunctions = chosenFunctions(m_functions, dose);
    if (!hasFunctions)
        m_functions = {};
    m_assessment = assessIntake(m_functions, dose, measurementsAfter(m_page.intakeDate(), m_page.rows()));
    if (!hasFunctions && !m_page.rows().empty())
        m_assessment.problem = QStringLiteral("There are no bioassay functions for this intake.");
    showResults();
}

void IntakeAssessmentView::fillGrid()
{
    const std::vector<DatedMeasurement>& rows = m_page.rows();
    m_grid->setRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
    // An empty table shows an empty row, without the number of the row that was there.
    if (rows.empty())
        for (int c = MarkerColumn; c < ColumnCount; ++c)
            m_grid->setCells(c, 1, QString());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        showRow(i);
    recompute();
}

void IntakeAssessmentView::showRow(int index)
{
    const DatedMeasurement& entry = m_page.rows()[static_cast<std::size_t>(index)];
    const Measurement& m = entry.measurement;
    const int row = index + 1;
    m_grid->setCells(MarkerColumn, row, QString::number(row));
    m_grid->setCells(CompartmentColumn, row, sourceOrganName(m.compartment));
    m_grid->setCells(TimeColumn, row, measurementTimeText(entry));
    m_grid->setCells(ValueColumn, row,
                     std::isfinite(m.value) ? (m.belowLimit ? QStringLiteral("<") : QString())
                             + typedNumber(m.value / bqPerUnit(units().content))
                                            : QString());
    m_grid->setCells(BelowLimitColumn, row, m.belowLimit ? kYes : kNo);
    m_grid->setCells(ScatteringColumn, row,
                     std::isfinite(m.scatteringFactor) ? typedNumber(m.scatteringFactor) : QString());
}

QStringList IntakeAssessmentView::rowsThatCannotBeKept() const
{
    QStringList rows;
    for (int row = 1; row <= static_cast<int>(m_page.rows().size()); ++row) {
        if (isComplete(m_page.rows()[static_cast<std::size_t>(row - 1)])
            || (m_grid->cells(TimeColumn, row).isEmpty() && m_grid->cells(ValueColumn, row).isEmpty()))
            continue;
        rows << QStringLiteral("measurement %1 (%2; %3; %4): %5")
                    .arg(QString::number(row), m_grid->cells(TimeColumn, row), m_grid->cells(ValueColumn, row),
                         m_grid->cells(ScatteringColumn, row), m_grid->cells(NoteColumn, row));
    }
    return rows;
}

void IntakeAssessmentView::editFinished(int col, int row)
{
    m_editRecorded = false;
    if (!canEditCell(col, row))
        return;
    // The cell shows what the row holds ("12,5" typed reads 12.5); text that could not be read
    // stays as typed, the row saying why.
    const DatedMeasurement& entry = m_page.rows()[static_cast<std::size_t>(row - 1)];
    const Measurement& m = entry.measurement;
    const bool read = col == TimeColumn ? entry.date.isValid() || std::isfinite(m.days)
        : col == ValueColumn            ? std::isfinite(m.value)
        : col == ScatteringColumn       ? std::isfinite(m.scatteringFactor)
                                        : true;
    if (read)
        showRow(row - 1);
}

void IntakeAssessmentView::showAssessedRow(int index)
{
    const int row = index + 1;
    const auto at = static_cast<std::size_t>(index);
    if (at >= m_assessment.rows.size()) {
        // Not assessed: nothing predicted.
        m_grid->setCells(PredictedColumn, row, QStringLiteral("-"));
        m_grid->setCells(RatioColumn, row, QStringLiteral("-"));
        m_grid->setCells(NoteColumn, row, QString());
        return;
    }
    const AssessedMeasurement& assessed = m_assessment.rows[at];
    m_grid->setCells(PredictedColumn, row, m_texts.rows[at].predicted);
    m_grid->setCells(RatioColumn, row, m_texts.rows[at].ratio);
    QString note = assessed.refusal;
    if (note.isEmpty() && std::isfinite(assessed.measurement.days) && m_page.rows()[at].date.isValid())
        note = QStringLiteral("%1 days after intake").arg(localNumberText(assessed.measurement.days, 'g', 6));
    m_grid->setCells(NoteColumn, row, note);
    if (QString* hint = m_grid->createCellHint(NoteColumn, row))
        *hint = note;
}

void IntakeAssessmentView::showResults()
{
    m_texts = assessmentTexts(m_assessment, units());
    for (int i = 0; i < static_cast<int>(m_page.rows().size()); ++i)
        showAssessedRow(i);
    m_grid->viewport()->update();

    const AssessmentTexts& t = m_texts;
    QStringList lines;
    if (m_page.intakeDate().isBetween())
        lines << QStringLiteral("Intake date: ") + m_page.intakeDate().text().toHtmlEscaped();
    if (m_page.rows().empty())
        lines << QStringLiteral("Add the worker's measurements to the table, or paste or load them.");
    else if (!m_assessment.hasResult())
        lines << QStringLiteral("<span style=\"color:#B00000\">") + m_assessment.problem.toHtmlEscaped()
                + QStringLiteral("</span>");
    else if (m_assessment.upperBoundOnly) {
        lines << QStringLiteral("Every value is below its detection limit.");
        lines << QStringLiteral("Intake below <b>%1</b> %2").arg(t.intake, t.intakeUnit);
        lines << QStringLiteral("Committed effective dose below <b>%1</b> %2").arg(t.dose, t.doseUnit);
    } else {
        lines << QStringLiteral("Intake <b>%1</b> %2 (95 % range %3 to %4 %2)")
                     .arg(t.intake, t.intakeUnit, t.low, t.high);
        lines << QStringLiteral("Committed effective dose <b>%1</b> %2").arg(t.dose, t.doseUnit);
        lines << QString::fromUtf16(u"\u03C7\u00B2 = %1 with %2").arg(t.chiSquare, t.degreesOfFreedom);
        if (!t.pValue.isEmpty())
            lines << QStringLiteral("p-value %1: %2")
                         .arg(t.pValue,
                              m_assessment.agreesWithModel() ? t.verdict
                                                             : QStringLiteral("<span style=\"color:#B00000\">")
                                      + t.verdict + QStringLiteral("</span>"));
        else
            lines << QStringLiteral("One measured value: no test of the fit.");
    }
    // The rows left out, with their reasons, which the table's narrow note column may cut.
    constexpr int kRefusalsSaid = 3;
    int refused = 0;
    for (std::size_t i = 0; i < m_assessment.rows.size(); ++i) {
        const QString& refusal = m_assessment.rows[i].refusal;
        if (refusal.isEmpty())
            continue;
        if (++refused <= kRefusalsSaid)
            lines << QStringLiteral("<span style=\"color:#B00000\">Measurement %1 is not used: %2</span>")
                         .arg(i + 1)
                         .arg(refusal.toHtmlEscaped());
    }
    if (refused > kRefusalsSaid)
        lines << QStringLiteral("<span style=\"color:#B00000\">%1 more measurements are not used.</span>")
                     .arg(refused - kRefusalsSaid);
    m_results->setText(lines.join(QStringLiteral("<br>")));

    const QString nuclide = m_intake->nuclideText();
    m_chart->chartControl().title = nuclide + QStringLiteral(": Intake Assessment");
    m_chart->showAssessment(m_assessment, m_functions, bqPerUnit(units().content),
                            QStringLiteral("Content, %1 or %1/d").arg(activityUnitLabel(units().content)));
}

void IntakeAssessmentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    shareWidth();
}

void IntakeAssessmentView::shareWidth()
{
    m_divider->shareWidth(*m_grid, 2.0 / 3);
}

bool IntakeAssessmentView::canEditCell(int col, int row) const
{
    return row >= 1 && row <= static_cast<int>(m_page.rows().size()) && col >= CompartmentColumn
        && col <= ScatteringColumn;
}

QStringList IntakeAssessmentView::cellChoices(int col) const
{
    if (col == BelowLimitColumn)
        return {kNo, kYes};
    if (col != CompartmentColumn)
        return {};
    // The compartments the chosen intake has functions for; all of them when it has none.
    QStringList names;
    for (int k = 0; k < CompartmentCount; ++k) {
        const Compartment organ = sourceOrgansInColumnOrder()[k];
        if (m_functions.m_organPresentSet.contains(organ))
            names << sourceOrganName(organ);
    }
    if (names.isEmpty())
        for (int k = 0; k < CompartmentCount; ++k)
            names << sourceOrganName(sourceOrgansInColumnOrder()[k]);
    return names;
}

void IntakeAssessmentView::cellEdited(int col, int row, const QString& text)
{
    if (!canEditCell(col, row))
        return;
    const bool continued = m_editRecorded;
    const int index = row - 1;
    switch (col) {
    case CompartmentColumn: {
        Compartment picked = Compartment::WholeBody;
        if (!compartmentFromFileName(text, picked))
            return;
        m_page.setCompartment(index, picked, continued);
        // The SF may follow the compartment.
        showRow(index);
        break;
    }
    // The typed text stays in its cell as typed; the row says why when it cannot be read.
    case TimeColumn: m_page.setTime(index, text, continued); break;
    case ValueColumn:
        m_page.setValue(index, text, bqPerUnit(units().content), continued);
        m_grid->setCells(BelowLimitColumn, row,
                         m_page.rows()[static_cast<std::size_t>(index)].measurement.belowLimit ? kYes : kNo);
        break;
    case BelowLimitColumn:
        m_page.setBelowLimit(index, text == kYes, continued);
        // The value's "<" follows the choice.
        showRow(index);
        break;
    case ScatteringColumn: m_page.setScatteringFactor(index, text, continued); break;
    default: return;
    }
    m_editRecorded = true;
}

void IntakeAssessmentView::updateUndoActions()
{
    m_undoAction->setEnabled(m_page.canUndo());
    m_redoAction->setEnabled(m_page.canRedo());
}

void IntakeAssessmentView::addRow()
{
    // The first row on the first compartment the intake has functions for.
    Compartment first = Compartment::WholeBody;
    compartmentFromFileName(cellChoices(CompartmentColumn).value(0), first);
    QString reason;
    if (!m_page.add(first, reason)) {
        sayError(reason);
        return;
    }
    m_grid->setFocus();
    m_grid->setCol(TimeColumn);
    m_grid->setRow(static_cast<int>(m_page.rows().size()));
}

void IntakeAssessmentView::removeCurrentRow()
{
    const int row = m_grid->row();
    if (row < 1 || row > static_cast<int>(m_page.rows().size()))
        return;
    m_page.remove(row - 1);
    m_grid->setRow(std::clamp(row, 1, m_grid->rowCount() - 1));
}

void IntakeAssessmentView::clearRows()
{
    const std::size_t count = m_page.rows().size();
    if (count == 0
        || m_context.boxes().show(MessageKind::Question, QStringLiteral("Intake Assessment"),
                                  count == 1 ? QStringLiteral("Remove the measurement?")
                                             : QStringLiteral("Remove all %1 measurements?").arg(count),
                                  ButtonYes | ButtonNo, ButtonNo)
            != ButtonYes)
        return;
    m_page.clear();
}

void IntakeAssessmentView::pasteRows()
{
    // A spreadsheet's rows come with tabs between their cells, split there alone (a comma in them
    // marks decimals); the values are in the unit shown.
    const MeasurementFile pasted = readMeasurementFile(QApplication::clipboard()->text().toUtf8());
    if (!pasted.ok()) {
        sayError(QStringLiteral("The pasted text could not be read:\r\n") + faultList(pasted.problems)
                 + QStringLiteral("\r\nEach row: compartment, days after intake or date, value (<L below the "
                                  "limit L), and the SF if another than the usual one."));
        return;
    }
    if (QString reason; !m_page.paste(pasted, bqPerUnit(units().content), reason))
        sayError(reason);
}

void IntakeAssessmentView::loadFile()
{
    const QString path = askOpenFileName();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        sayError(path + QStringLiteral(" could not be opened: ") + file.errorString());
        return;
    }
    const QByteArray bytes = readAtMost(file, kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        sayError(path + QStringLiteral(" is larger than 16 MB: it is not a file of measurements."));
        return;
    }
    MeasurementFile read = readMeasurementFile(bytes);
    if (read.measurements.empty() && !read.ok()) {
        sayError(path + QStringLiteral(" could not be read:\r\n") + faultList(read.problems)
                 + QStringLiteral("\r\nThe measurements shown are kept."));
        return;
    }
    // The measurements typed are not replaced, nor lines of the file passed over, without a word.
    const std::size_t shown = m_page.rows().size();
    if (!read.ok() || shown > 0) {
        QString question;
        if (!read.ok())
            question = path + QStringLiteral(": ")
                + countText(read.problems.size(), QStringLiteral("line cannot be read:"),
                            QStringLiteral("lines cannot be read:"))
                + QStringLiteral("\r\n") + faultList(read.problems) + QStringLiteral("\r\n\r\n");
        const QString found = countText(static_cast<long long>(read.measurements.size()), QStringLiteral("measurement"),
                                        QStringLiteral("measurements"));
        question += shown == 0 ? QStringLiteral("Load the %1 the file holds?").arg(found)
                               : QStringLiteral("Replace the %1 shown with the %2 of the file?")
                                     .arg(countText(static_cast<long long>(shown), QStringLiteral("measurement"),
                                                    QStringLiteral("measurements")),
                                          found);
        if (m_context.boxes().show(MessageKind::Question, QStringLiteral("Intake Assessment"), question,
                                   ButtonYes | ButtonNo, ButtonNo)
            != ButtonYes)
            return;
    }
    keepIntake(read.caseIntake);
    m_page.load(read.intake, std::move(read.measurements));
}

void IntakeAssessmentView::saveFile()
{
    const std::vector<DatedMeasurement>& rows = m_page.rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!isComplete(rows[i])) {
            sayError(QStringLiteral("Measurement %1 lacks its time, its value or its SF: complete or remove it "
                                    "before saving.")
                         .arg(i + 1));
            return;
        }
    QString path = askSaveFileName();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    QString error;
    if (!saveFileAtomically(path, measurementFileBytes(caseIntake(), m_page.intakeDate(), rows), &error))
        sayError(QStringLiteral("The measurements could not be saved to ") + path + QStringLiteral(": ") + error);
}

void IntakeAssessmentView::copyToClipboard()
{
    QString caption = QStringLiteral("Intake Assessment");
    if (m_page.intakeDate().isSaid())
        caption += QStringLiteral("\r\nIntake date\t") + m_page.intakeDate().text();
    const QString head = bioassayClipboardHead(m_intake->nuclideText(), m_intake->routeText(), m_intake->materialText(),
                                               m_intake->sizeText(), caption);
    QApplication::clipboard()->setText(intakeAssessmentText(m_assessment, head, units()));
}

void IntakeAssessmentView::sayError(const QString& text) const
{
    m_context.boxes().show(MessageKind::Error, QStringLiteral("Error"), text, ButtonOk, ButtonOk);
}

bool IntakeAssessmentView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress && !m_grid->editorVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            pasteRows();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            removeCurrentRow();
            return true;
        }
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            addRow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kav
