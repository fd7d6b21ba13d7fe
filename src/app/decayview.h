#pragma once

#include "base/notice.h"
#include "data/decay/decaypagemodel.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;

namespace kav {

class ActivityUnitComboBox;
class ApplicationContext;
class ChartPanel;
class DataGrid;
class FloatEdit;
class NuclideChooser;
class ViewDivider;

// The decay calculator: a source (nuclides with their activities at the reference time) and a
// time after it, a duration or two dates; the activity of every member of the source's chains at
// that time as a table, with its share, half-life and, when asked, atoms and mass, and the
// members' activities over the time on a chart. The page's model holds the source, the time and
// the choices; the view shows it and the result worked out from it.
class DecayView : public QWidget {
public:
    // The program's shared state and the page's model outlive the view.
    DecayView(ApplicationContext& context, DecayPageModel& page, QWidget* parent = nullptr);

    // The chooser of the nuclide to add, which the main window joins to the others.
    NuclideChooser* chooser() const { return m_chooser; }
    // Opens the help on a topic; the main window gives it.
    std::function<void(const QString& topic)> showHelp;

    const DecayPageModel& page() const { return m_page; }
    // What was last worked out: the table, or why there is none.
    const DecayPageResult& result() const { return m_result; }

    // The parts are found by their object names: "decayChooser", "activityField", "unitBox",
    // "addButton", "removeButton", "clearButton", "sourceTable", "timeKindBox", "durationField",
    // "durationUnitBox", "referenceEdit", "targetEdit", "atomsBox", "beyondBox", "captionLabel",
    // "resultTable", "copyAction", "copyButton", "decayChart".

protected:
    // Delete on the source's table.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildSource();
    // The table of the source: nuclide, half-life and activity a row, the activity editable.
    void buildSourceGrid(QWidget* group);
    QWidget* buildTime();
    QWidget* buildResult();
    void addSourceRow();
    void removeSourceRow();
    void sourceCellEdited(int col, int row, const QString& text);
    // The time as the boxes set it, for the model.
    DecayTimeChoice timeChosen() const;
    // The model changed: the boxes, the source and the result show it.
    void showPage(const DecayPageChange& change);
    void showTime();
    void fillSourceGrid();
    void updateUndoActions();
    // Works the result out anew and shows it.
    void recompute();
    void fillResultGrid();
    void showChart();
    void showProblem(const QString& problem);

    NuclideChooser* m_chooser = nullptr;
    FloatEdit* m_activityField = nullptr;
    ActivityUnitComboBox* m_unitBox = nullptr;
    DataGrid* m_sourceGrid = nullptr;
    QComboBox* m_timeKind = nullptr;
    FloatEdit* m_durationField = nullptr;
    QComboBox* m_durationUnit = nullptr;
    QDateTimeEdit* m_referenceEdit = nullptr;
    QDateTimeEdit* m_targetEdit = nullptr;
    QCheckBox* m_atomsBox = nullptr;
    QCheckBox* m_beyondBox = nullptr;
    QLabel* m_caption = nullptr;
    DataGrid* m_resultGrid = nullptr;
    QAction* m_copyAction = nullptr;
    ChartPanel* m_chart = nullptr;
    ViewDivider* m_divider = nullptr;

    ApplicationContext& m_context;
    DecayPageModel& m_page;
    Notice<const DecayPageChange&>::Connection m_watchingPage;
    // The cell being edited has recorded the source as it was before: its keys make one change.
    bool m_editRecorded = false;
    // An activity is being typed: its cell is not written over.
    bool m_typingActivity = false;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    DecayPageResult m_result;
};

} // namespace kav
