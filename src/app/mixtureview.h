#pragma once

#include "base/notice.h"
#include "data/mixture/mixture.h"
#include "data/mixture/mixturedoses.h"
#include "data/settings/setting.h"
#include "units/units.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QContextMenuEvent;
class QDialog;
class QLabel;
class QLayout;
class QToolButton;

namespace kav {

class ApplicationContext;
class ActivityUnitComboBox;
class DoseUnitComboBox;
class NuclideChooser;
class DataGrid;

// The "Radionuclides" view: a list of nuclides, each with its own route, material and particle
// size picked in the table, and e(50) of each in the chosen units. Row i + 1 of the table shows
// row i of the mixture, which holds the rows as values; every edit goes to the mixture and the
// table shows what it holds, so the two never disagree.
class MixtureView : public QWidget {
public:
    // The program's shared state outlives the view.
    explicit MixtureView(ApplicationContext& context, QWidget* parent = nullptr);

    // The rows the view shows, which it shows whole and then follows through each change, and
    // the chooser whose offer the add dialog shows; the main window gives both during start-up.
    void setMixture(Mixture* mixture);
    void setAddSource(NuclideChooser* panel) { m_addSource = panel; }
    // Shows a modal dialog; tests replace it so that nothing blocks.
    std::function<int(QDialog&)> execModal;
    // Opens the help on a topic; the main window gives it.
    std::function<void(const QString& topic)> showHelp;

    // Its parts are found by their object names: "mixtureTable", "totalLabel", "doseUnitBox",
    // "activityUnitBox", the tool buttons "addButton", "removeButton", "clearButton",
    // "undoButton", "redoButton", "topButton", "upButton", "downButton", "bottomButton", and
    // "copyAction", "undoAction", "redoAction".

    // Shows every row of the mixture, with its dose.
    void fillMixtureGrid();

protected:
    // Delete, Insert and Ctrl+Up/Down on the table; the pointer and the menu over its cells.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The mixture changed: the rows it changed and those after them when their number did, the
    // doses and the buttons.
    void showChange(const MixtureChange& change);
    // The units of the preferences changed: the boxes show them, the doses are in them.
    void followUnits();
    void updateMixtureDoses();
    void updateMixtureDoseCaption();
    void updateMixtureMoveButtons();

    void addNuclides();
    void removeSelected();
    void clearRows();
    void moveToTop();
    void moveUp();
    void moveDown();
    void moveToBottom();
    void copyToClipboard();
    void undoEdit();
    void redoEdit();

    QLayout* buildToolBar();
    void initMixtureGrid();
    void connectGridEvents();

    // The grid's questions and reports.
    bool canEditCell(int col, int row) const;
    QStringList cellChoices(int col, int row) const;
    void cellEdited(int col, int row, const QString& value);
    void intakeEditFinished(int col, int row);
    void gridMouseMoved(QPoint pos);
    // The table's menu: its copy, undo and redo, and the particle sizes' help over their column
    // (or, from the keyboard, on it).
    void gridContextMenu(const QContextMenuEvent& event);

    // Writes one row of the mixture into its table row.
    void showRow(int index);
    // Every row's e(50), dose and share, and the total under the table.
    void showDoses(const MixtureDoses& doses);
    MixtureUnits units() const;
    // After a change of the rows' number or order: the given row current.
    void showCurrentRow(int currentIndex);
    void moveCurrentRow(int toRow);
    void updateUndoButtons();
    // Says in one box what could not be read.
    void reportLoadErrors(const QStringList& messages);

    DataGrid* m_grid = nullptr;
    QLabel* m_total = nullptr;
    // What was wrong with the intake typed last, said under the total until it is mended.
    QString m_intakeProblem;
    // The row whose intake is being typed in an open cell, -1 when none.
    int m_intakeTypedRow = -1;
    DoseUnitComboBox* m_doseUnitBox = nullptr;
    ActivityUnitComboBox* m_activityUnitBox = nullptr;
    QToolButton* m_addButton = nullptr;
    QToolButton* m_removeButton = nullptr;
    QToolButton* m_clearButton = nullptr;
    QToolButton* m_undoButton = nullptr;
    QToolButton* m_redoButton = nullptr;
    QToolButton* m_topButton = nullptr;
    QToolButton* m_upButton = nullptr;
    QToolButton* m_downButton = nullptr;
    QToolButton* m_bottomButton = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;

    ApplicationContext& m_context;
    SettingsWatch m_watchingUnits;
    Mixture* m_mixture = nullptr;
    Notice<const MixtureChange&>::Connection m_watchingMixture;
    NuclideChooser* m_addSource = nullptr;
};

} // namespace kav
