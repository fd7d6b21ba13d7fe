#include "app/decayview.h"

#include "app/chartpanel.h"
#include "app/pagetexts.h"
#include "app/viewdivider.h"
#include "base/numberformat.h"
#include "chooser/ui/nuclidechooser.h"
#include "controls/chart.h"
#include "controls/datagrid.h"
#include "controls/datetyping.h"
#include "controls/inputcolours.h"
#include "controls/keyboard.h"
#include "controls/numberedit.h"
#include "data/applicationcontext.h"
#include "nuclides/nuclideindex.h"
#include "nuclides/nuclidenames.h"
#include "units/ui/unitcombobox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace kav {

namespace {

enum SourceColumn { SourceMarkerColumn, SourceNuclideColumn, SourceHalfLifeColumn, SourceActivityColumn };
enum ResultColumn {
    ResultMarkerColumn,
    ResultNuclideColumn,
    ResultHalfLifeColumn,
    ResultActivityColumn,
    ResultShareColumn,
    ResultAtomsColumn,
    ResultMassColumn,
    ResultColumnCount
};
const QColor kCurveColours[]
    = {QColor(0xD0, 0x00, 0x00), QColor(0x00, 0x80, 0x00), QColor(0x00, 0x00, 0xD0), QColor(0x80, 0x50, 0x00),
       QColor(0x80, 0x00, 0x80), QColor(0x00, 0x80, 0x80), QColor(0xE0, 0x60, 0x00), QColor(0x50, 0x50, 0x50)};

} // namespace

DecayView::DecayView(ApplicationContext& context, DecayPageModel& page, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_page(page)
{
    auto* left = new QVBoxLayout;
    left->addWidget(buildSource(), 1);
    left->addWidget(buildTime());
    auto* right = new QVBoxLayout;
    right->addWidget(buildResult(), 1);
    m_chart = new ChartPanel(context.boxes(), this);
    m_chart->setObjectName(QStringLiteral("decayChart"));
    right->addWidget(m_chart, 1);
    m_divider = new ViewDivider(left, right, this);
    (new QHBoxLayout(this))->addWidget(m_divider);
    m_watchingPage = m_page.changed.connect([this](const DecayPageChange& change) { showPage(change); });
    showPage({});
}

QWidget* DecayView::buildSource()
{
    auto* group = new QGroupBox(QStringLiteral("Source at the Reference Time"), this);
    m_chooser = new NuclideChooser(m_context.index(), m_context.spectra(), m_context.boxes(), group);
    m_chooser->setObjectName(QStringLiteral("decayChooser"));
    m_activityField = new FloatEdit(group);
    m_activityField->setObjectName(QStringLiteral("activityField"));
    m_activityField->setValue(1000);
    m_activityField->setMinValue(1e-30);
    m_activityField->setMinValueEnabled(true);
    m_activityField->setMaxValue(1e30);
    m_activityField->setMaxValueEnabled(true);
    // The limits' messages once the field holds a value within them.
    m_activityField->setMessageBoxes(&m_context.boxes());
    m_activityField->setFixedWidth(90);
    m_unitBox = new ActivityUnitComboBox(group);
    m_unitBox->setObjectName(QStringLiteral("unitBox"));
    ActivityUnits sourceUnits;
    for (ActivityUnit unit : DecaySourceUnits)
        sourceUnits.insert(unit);
    m_unitBox->setEnabledActivityUnits(sourceUnits);
    m_unitBox->setValue(m_page.unit());
    // The source stays the same activity, shown in the new unit.
    m_unitBox->setOnChange([this] { m_page.setUnit(m_unitBox->value()); });
    for (QWidget* box : std::initializer_list<QWidget*>{m_activityField, m_unitBox, m_chooser->elementBox(),
                                                        m_chooser->aMassBox(), m_chooser->nuclideBox()})
        applyInputColours(box);
    auto button = [group](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(group);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        return b;
    };
    // Alt+A opens the Radon page: Add has no letter of its own, Enter in the activity field adds.
    QToolButton* add
        = button("addButton", QStringLiteral("Add"), QStringLiteral("Add the nuclide with the activity (Enter)"));
    QToolButton* remove = button("removeButton", QStringLiteral("Remo&ve"),
                                 QStringLiteral("Remove the current nuclide of the source (Delete)"));
    QToolButton* clear = button("clearButton", QStringLiteral("C&lear"), QStringLiteral("Empty the source"));
    connect(add, &QToolButton::clicked, this, [this] { addSourceRow(); });
    connect(m_activityField, &QLineEdit::returnPressed, this, [this] { addSourceRow(); });
    connect(remove, &QToolButton::clicked, this, [this] { removeSourceRow(); });
    connect(clear, &QToolButton::clicked, this, [this] { m_page.clear(); });
    // Undo and redo answer their keys anywhere on the page.
    const UndoRedoActions undoRedo = addUndoRedoActions(*this);
    m_undoAction = undoRedo.undo;
    m_redoAction = undoRedo.redo;
    connect(m_undoAction, &QAction::triggered, this, [this] { m_page.undo(); });
    connect(m_redoAction, &QAction::triggered, this, [this] { m_page.redo(); });
    QToolButton* undo = textButtonFor(*m_undoAction, group);
    undo->setObjectName(QStringLiteral("undoButton"));
    QToolButton* redo = textButtonFor(*m_redoAction, group);
    redo->setObjectName(QStringLiteral("redoButton"));

    buildSourceGrid(group);

    auto* entry = new QHBoxLayout;
    entry->addWidget(m_chooser);
    entry->addStretch(1);
    auto* activity = new QHBoxLayout;
    auto* activityLabel = new QLabel(QStringLiteral("Ac&tivity"), group);
    activityLabel->setBuddy(m_activityField);
    activity->addWidget(activityLabel);
    activity->addWidget(m_activityField);
    activity->addWidget(m_unitBox);
    activity->addWidget(add);
    activity->addStretch(1);
    activity->addWidget(remove);
    activity->addWidget(clear);
    activity->addWidget(undo);
    activity->addWidget(redo);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(entry);
    layout->addLayout(activity);
    layout->addWidget(m_sourceGrid, 1);
    return group;
}

void DecayView::buildSourceGrid(QWidget* group)
{
    m_sourceGrid = new DataGrid(group);
    m_sourceGrid->setObjectName(QStringLiteral("sourceTable"));
    DataGrid& g = *m_sourceGrid;
    g.setColCount(4);
    g.setRowCount(2);
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setRowHeights(0, 36);
    const int widths[] = {16, 90, 90, 110};
    for (int c = 0; c < 4; ++c)
        g.setColWidths(c, widths[c]);
    g.setCells(SourceNuclideColumn, 0, QStringLiteral("Nuclide"));
    g.setCells(SourceHalfLifeColumn, 0, QStringLiteral("Half-life"));
    g.setColValueType(SourceActivityColumn, CellValueType::Float);
    g.setColEnabled(SourceHalfLifeColumn, false);
    g.setColEnabled(SourceNuclideColumn, false);
    g.setOption(GridOption::Editing, true);
    g.onCanEditShow = [this](DataGrid*, int col, int row, bool& can) {
        can = can && col == SourceActivityColumn && row >= 1 && row <= static_cast<int>(m_page.rows().size());
    };
    g.onSetEditText = [this](DataGrid*, int col, int row, const QString& text) { sourceCellEdited(col, row, text); };
    // The cell closed shows the activity the source holds, not the keys typed.
    g.onEditFinished = [this](DataGrid*, int, int) {
        m_editRecorded = false;
        showPage({});
    };
    g.installEventFilter(this);
}

QWidget* DecayView::buildTime()
{
    auto* group = new QGroupBox(QStringLiteral("Time"), this);
    m_timeKind = new QComboBox(group);
    m_timeKind->setObjectName(QStringLiteral("timeKindBox"));
    m_timeKind->addItems({QStringLiteral("after a time"), QStringLiteral("from a date to a date")});
    m_durationField = new FloatEdit(group);
    m_durationField->setObjectName(QStringLiteral("durationField"));
    m_durationField->setValue(m_page.time().duration);
    m_durationField->setMinValue(0);
    m_durationField->setMinValueEnabled(true);
    m_durationField->setMessageBoxes(&m_context.boxes());
    m_durationField->setFixedWidth(90);
    m_durationUnit = new QComboBox(group);
    m_durationUnit->setObjectName(QStringLiteral("durationUnitBox"));
    for (const DecayTimeUnit& unit : decayTimeUnits())
        m_durationUnit->addItem(QString::fromLatin1(unit.label));
    m_durationUnit->setCurrentIndex(m_page.time().durationUnit);
    m_referenceEdit = new QDateTimeEdit(m_page.time().reference, group);
    m_referenceEdit->setObjectName(QStringLiteral("referenceEdit"));
    m_targetEdit = new QDateTimeEdit(m_page.time().target, group);
    m_targetEdit->setObjectName(QStringLiteral("targetEdit"));
    for (QDateTimeEdit* edit : {m_referenceEdit, m_targetEdit}) {
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
        edit->setCalendarPopup(true);
        DateTyping::install(*edit);
        connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this] { m_page.setTime(timeChosen()); });
    }
    m_atomsBox = new QCheckBox(QStringLiteral("Atoms and &mass"), group);
    m_atomsBox->setObjectName(QStringLiteral("atomsBox"));
    m_beyondBox = new QCheckBox(QStringLiteral("Chart to te&n times the time"), group);
    m_beyondBox->setObjectName(QStringLiteral("beyondBox"));
    for (QWidget* box :
         std::initializer_list<QWidget*>{m_timeKind, m_durationField, m_durationUnit, m_referenceEdit, m_targetEdit})
        applyInputColours(box);
    connect(m_timeKind, &QComboBox::currentIndexChanged, this, [this] { m_page.setTime(timeChosen()); });
    m_durationField->onChange = [this] { m_page.setTime(timeChosen()); };
    connect(m_durationUnit, &QComboBox::currentIndexChanged, this, [this] { m_page.setTime(timeChosen()); });
    connect(m_atomsBox, &QCheckBox::toggled, this, [this](bool on) { m_page.setAtomsAndMass(on); });
    connect(m_beyondBox, &QCheckBox::toggled, this, [this](bool on) { m_page.setChartBeyond(on); });

    auto* grid = new QGridLayout(group);
    auto* kindLabel = new QLabel(QStringLiteral("D&ecay"), group);
    kindLabel->setBuddy(m_timeKind);
    grid->addWidget(kindLabel, 0, 0);
    grid->addWidget(m_timeKind, 0, 1, 1, 2);
    grid->addWidget(m_durationField, 1, 1);
    grid->addWidget(m_durationUnit, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Reference"), group), 2, 0);
    grid->addWidget(m_referenceEdit, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Target"), group), 3, 0);
    grid->addWidget(m_targetEdit, 3, 1, 1, 2);
    grid->addWidget(m_atomsBox, 4, 0, 1, 2);
    grid->addWidget(m_beyondBox, 4, 2);
    grid->setColumnStretch(3, 1);
    return group;
}

QWidget* DecayView::buildResult()
{
    auto* box = new QWidget(this);
    m_copyAction = new QAction(QStringLiteral("&Copy to Clipboard"), this);
    m_copyAction->setObjectName(QStringLiteral("copyAction"));
    m_copyAction->setToolTip(CopyHint);
    connect(m_copyAction, &QAction::triggered, this, [this] {
        if (m_result.problem.isEmpty())
            QApplication::clipboard()->setText(m_result.clipboardText);
    });
    QToolButton* copy = textButtonFor(*m_copyAction, box);
    copy->setObjectName(QStringLiteral("copyButton"));
    m_caption = new QLabel(box);
    m_caption->setObjectName(QStringLiteral("captionLabel"));
    m_caption->setWordWrap(true);
    m_resultGrid = new DataGrid(box);
    m_resultGrid->setObjectName(QStringLiteral("resultTable"));
    copyByKeys(*m_copyAction, *m_resultGrid);
    DataGrid& g = *m_resultGrid;
    g.setColCount(ResultColumnCount);
    g.setRowCount(2);
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setRowHeights(0, 36);
    const int widths[ResultColumnCount] = {16, 80, 90, 95, 60, 95, 95};
    const char* headers[ResultColumnCount] = {"", "Nuclide", "Half-life", "", "%", "Atoms", "Mass, g"};
    for (int c = 0; c < ResultColumnCount; ++c) {
        g.setColWidths(c, widths[c]);
        g.setCells(c, 0, QString::fromLatin1(headers[c]));
    }
    auto* head = new QHBoxLayout;
    head->addWidget(m_caption, 1);
    head->addWidget(copy, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(head);
    layout->addWidget(m_resultGrid, 1);
    return box;
}

DecayTimeChoice DecayView::timeChosen() const
{
    return {m_timeKind->currentIndex() == 1, m_durationField->value(), m_durationUnit->currentIndex(),
            m_referenceEdit->dateTime(), m_targetEdit->dateTime()};
}

void DecayView::showPage(const DecayPageChange& change)
{
    // The activity typed to add follows the source into its new unit.
    if (change.unitFactor != 1)
        m_activityField->setValue(m_activityField->value() * change.unitFactor);
    m_unitBox->setValue(m_page.unit());
    showTime();
    updateUndoActions();
    recompute();
    if (!m_typingActivity)
        fillSourceGrid();
}

void DecayView::showTime()
{
    // Only what differs is set, so that a box being typed into keeps its keys.
    const QSignalBlocker blockers[]
        = {QSignalBlocker(m_timeKind),   QSignalBlocker(m_durationUnit), QSignalBlocker(m_referenceEdit),
           QSignalBlocker(m_targetEdit), QSignalBlocker(m_atomsBox),     QSignalBlocker(m_beyondBox)};
    const DecayTimeChoice& time = m_page.time();
    m_timeKind->setCurrentIndex(time.betweenDates ? 1 : 0);
    if (m_durationField->value() != time.duration)
        m_durationField->setValue(time.duration);
    m_durationUnit->setCurrentIndex(time.durationUnit);
    if (m_referenceEdit->dateTime() != time.reference)
        m_referenceEdit->setDateTime(time.reference);
    if (m_targetEdit->dateTime() != time.target)
        m_targetEdit->setDateTime(time.target);
    m_atomsBox->setChecked(m_page.page().atomsAndMass);
    m_beyondBox->setChecked(m_page.page().chartBeyond);
    m_durationField->setVisible(!time.betweenDates);
    m_durationUnit->setVisible(!time.betweenDates);
    m_referenceEdit->setEnabled(time.betweenDates);
    m_targetEdit->setEnabled(time.betweenDates);
}

void DecayView::updateUndoActions()
{
    m_undoAction->setEnabled(m_page.canUndo());
    m_redoAction->setEnabled(m_page.canRedo());
}

void DecayView::addSourceRow()
{
    const NuclideIdentity* chosen = m_chooser->selection().chosenIdentity();
    QString reason;
    if (!m_page.add(chosen ? chosen->nameText() : QString(), m_activityField->value(), reason)) {
        m_context.boxes().show(MessageKind::Error, QStringLiteral("Error"), reason, ButtonOk, ButtonOk);
        return;
    }
    m_sourceGrid->setRow(static_cast<int>(m_page.rows().size()));
}

void DecayView::removeSourceRow()
{
    m_page.remove(m_sourceGrid->row() - 1);
}

void DecayView::sourceCellEdited(int col, int row, const QString& text)
{
    if (col != SourceActivityColumn)
        return;
    QString reason;
    // The cell being typed into keeps its keys: the table is shown anew when it closes.
    m_typingActivity = true;
    const bool read = m_page.setActivity(row - 1, text, m_editRecorded, reason);
    m_typingActivity = false;
    if (read)
        m_editRecorded = true;
    else if (!reason.isEmpty())
        // The number as typed stays in its cell; the source keeps the activity it had.
        showProblem(reason);
}

void DecayView::fillSourceGrid()
{
    DataGrid& g = *m_sourceGrid;
    const std::vector<DecaySourceRow>& rows = m_page.rows();
    g.setCells(SourceActivityColumn, 0, m_result.activityHeading);
    g.setRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
    if (rows.empty())
        for (int c = 1; c < g.colCount(); ++c)
            g.setCells(c, 1, QString());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const Nuclide* nuclide = m_context.index().findNuclide(rows[i].nuclide);
        g.setCells(SourceNuclideColumn, row, rows[i].nuclide);
        g.setCells(SourceHalfLifeColumn, row,
                   nuclide ? halfLifeText(*nuclide, UiLanguage::English) : QStringLiteral("not in the index"));
        g.setCells(SourceActivityColumn, row, decayNumberText(rows[i].activity, 10));
    }
}

void DecayView::recompute()
{
    m_result = decayPageResult(m_page, m_context.index());
    if (!m_result.problem.isEmpty())
        showProblem(m_result.problem);
    else {
        m_caption->setStyleSheet(QString());
        m_caption->setText(m_result.caption);
    }
    fillResultGrid();
    showChart();
}

void DecayView::showProblem(const QString& problem)
{
    m_result.problem = problem;
    m_caption->setStyleSheet(QStringLiteral("color: #B00000"));
    m_caption->setText(problem);
}

void DecayView::fillResultGrid()
{
    DataGrid& g = *m_resultGrid;
    g.setColWidths(ResultAtomsColumn, m_result.atomsAndMass ? 95 : -1);
    g.setColWidths(ResultMassColumn, m_result.atomsAndMass ? 95 : -1);
    g.setCells(ResultActivityColumn, 0, m_result.activityHeading);
    g.setRowCount(std::max<int>(2, static_cast<int>(m_result.cells.size()) + 1));
    if (m_result.cells.empty())
        for (int c = 1; c < ResultColumnCount; ++c)
            g.setCells(c, 1, QString());
    for (std::size_t i = 0; i < m_result.cells.size(); ++i)
        for (int c = ResultNuclideColumn; c < ResultColumnCount; ++c)
            g.setCells(c, static_cast<int>(i) + 1,
                       m_result.cells[i][static_cast<std::size_t>(c - ResultNuclideColumn)]);
}

void DecayView::showChart()
{
    if (!m_result.problem.isEmpty()) {
        m_chart->showSeries({}, QString(), QString());
        return;
    }
    std::vector<ChartSeries> series;
    for (const DecayCurve& curve : m_result.curves) {
        ChartSeries& s = series.emplace_back();
        s.title = curve.title;
        s.color = kCurveColours[static_cast<std::size_t>(curve.colourIndex) % std::size(kCurveColours)];
        s.markersVisible = false;
        s.lineVisible = true;
        s.points = curve.points;
    }
    m_chart->chartControl().title = m_result.chartTitle;
    m_chart->showSeries(std::move(series), m_result.activityHeading, m_result.chartTimeAxis);
}

void DecayView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_divider->shareWidth(*m_resultGrid, 0.6);
}

bool DecayView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sourceGrid && event->type() == QEvent::KeyPress && !m_sourceGrid->editorVisible()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeSourceRow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kav
