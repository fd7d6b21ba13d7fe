#pragma once

#include "data/assessment/assessmentpagemodel.h"
#include "data/decay/decaypagemodel.h"
#include "data/settings/programsettings.h"
#include "data/settings/ui/optionsdialog.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;

namespace kav {

class ApplicationContext;
class BioassayView;
class HelpWindow;
class DecayView;
class IntakeAssessmentView;
class MaterialsView;
class MixtureView;
class RadonView;
class NuclideChooser;
class NuclideIdentity;
class BioassayData;
class DoseData;
class DoseDataCache;
class Mixture;

// Where a window of the wanted client size opens in a screen's available area, its frame
// included: cut to the area (but not below the window's smallest size), centred, and never above
// or left of the area, so that its title bar can be reached.
QRect windowPlacement(QSize wanted, QRect available, QMargins frame);

// The single main window: five main tabs (dose per intake with its two sub-tabs, the bioassay
// view, the intake assessment, radon, decay) and the help button over the tab row. Creating it runs the start-up
// sequence on the program's shared state, which outlives it.
class MainWindow : public QMainWindow {
public:
    // Lets the user edit the preferences on the pages of the kind given and commits what was
    // accepted to them; false when cancelled.
    using OptionsEditor = std::function<bool(ProgramSettings&, OptionsPage)>;

    // The options dialog is the real one unless another is given (tests give their own).
    explicit MainWindow(ApplicationContext& context, OptionsEditor optionsDialog = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    bool firstActivationDone() const { return m_firstActivationDone; }
    // Start-up could not complete (no data folder chosen, the example nuclide unreadable): the
    // window does no more and closes on its first activation.
    bool startupFailed() const { return m_startupFailed; }

    // What the window does once it is first on the screen (the warnings of start-up, the first
    // run's questions); its activations and its first showing call it, and it runs once.
    void completeFirstActivation();

    // Sends a wheel turn to the control under the pointer; true when the event was handled.
    bool handleApplicationEvent(QObject* receiver, QEvent* event);

    // Shows a modal dialog; tests replace it so that nothing blocks.
    std::function<int(QDialog&)> execModal;
    // The options dialog on the preferences.
    OptionsEditor editOptions;

    QTabWidget* mainTabs() const { return m_pages; }
    QTabWidget* dosePerIntakeTabs() const { return m_dosePerIntakePages; }
    QToolButton* helpButton() const { return m_helpButton; }
    // Shown when the data files are synthetic samples.
    QLabel* sampleNotice() const { return m_sampleNotice; }
    // Names the data folder in use.
    QLabel* dataFolderLabel() const { return m_dataFolder; }
    DoseData* materialsData() const { return m_materialsData.get(); }
    BioassayData* bioassayDataShown() const { return m_bioassayData.get(); }
    // The rows of the "Radionuclides" view.
    const Mixture* mixtureRows() const { return m_mixture.get(); }
    NuclideChooser* materialsChooser() const { return m_materialsChooser; }
    MaterialsView* materialsPage() const { return m_materialsView; }
    MixtureView* mixturePage() const { return m_mixtureView; }
    BioassayView* bioassayPage() const { return m_bioassayView; }
    // The Intake Assessment page, made when it was first shown; null before.
    IntakeAssessmentView* assessmentPage() const { return m_assessmentView; }
    // The measurements of the Intake Assessment page, kept from the last run until it is shown.
    const AssessmentPageModel& assessmentMeasurements() const { return m_assessmentPage; }
    // The Decay page, made when it was first shown; null before.
    DecayView* decayPage() const { return m_decayView; }
    RadonView* radonPage() const { return m_radonView; }
    NuclideChooser* intakeChooser() const { return m_intakeChooser; }
    NuclideChooser* measuredChooser() const { return m_measuredChooser; }

    // The language chosen in the options reaches the index, every chooser with its menus, every
    // number field and unit box, and the toolkit's own dialogs.
    void applyLanguage();
    HelpWindow* help() const { return m_help.get(); }
    QMenu* helpMenu() const { return m_helpMenu; }
    // The help context of what is shown: the page of the tab in front.
    int helpContext() const;
    // Offers the maintenance command "Export Doses" in the help menu.
    void setMaintenance(bool on);
    // Writes every dose coefficient of the data folder, one file per element, into "Export"
    // beside the program, with a progress dialog that can cancel it.
    void runDoseExport();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    // Reads what the window shows (the index, the language, the data, the kept pages); false when
    // it cannot go on (no data folder chosen, the example nuclide unreadable).
    bool startUp();
    void showAbout();
    void showSampleNotice();
    void showDataFolder();
    void createViews();
    // The chooser's layout, its element set and menus, and where it says what it did.
    void configureChooser(NuclideChooser& panel, int shiftAMass);
    void createAssessmentView();
    void createDecayView();
    // The language chosen reaches the controls of one part of the window.
    void applyLanguageTo(QWidget& root);
    void createHelp();
    // A view in its tab page, scrolled when the window is smaller than it needs.
    void placeOnPage(QWidget* view, QWidget* page);
    // A passing text in the status line; empty clears it.
    void showStatus(const QString& text);
    // Fills the mixture with the rows kept at the last exit (a row whose nuclide cannot be loaded
    // now is kept, unavailable), or with its example; false when there were none and the
    // example could not be read.
    bool createMixture();
    // What was read of a file kept between runs: the bytes it would be written as were nothing
    // changed, and whether some of it could not be read.
    struct KeptFileState {
        QByteArray readBack;
        bool damaged = false;
    };
    // Writes a file kept for the next run unless it would be written as it was read; a file read
    // only in part is first moved aside as NAME.unreadable. Empty, or what could not be kept and
    // why.
    QString keepFile(const QString& what, const QString& path, const QByteArray& bytes,
                     const KeptFileState& kept) const;
    // Says once, at start, which lines of a kept file could not be read and what becomes of it.
    void sayKeptFileDamaged(const QString& what, const QString& path, const QStringList& problems) const;
    // Keep the mixture's rows, the measurements and the decay source for the next run; each
    // returns its failure, said by keepForNextRun.
    QString saveMixture() const;
    // The intake assessment's measurements of the last run; what cannot be read is said, the rest
    // shown.
    void restoreMeasurements();
    // The file of the measurements; none when there is nothing to keep.
    std::optional<QByteArray> measurementsToKeep() const;
    QString saveMeasurements() const;
    // The Decay page's source of the last run.
    void restoreDecaySource();
    QString saveDecaySource() const;
    // Writes the settings (when saving at exit is on), the mixture's rows and the measurements,
    // once.
    void keepForNextRun();
    // The user picked another data folder: every view shows its data.
    void useNewDataFolder();

    ApplicationContext& m_context;
    AssessmentPageModel m_assessmentPage;
    // The intake the kept measurements belong to, until the assessment page is shown.
    CaseIntake m_keptCaseIntake;
    DecayPageModel m_decayPage;
    OptionsPages m_optionsPages;
    bool m_firstActivationDone = false;
    bool m_startupFailed = false;
    bool m_keptForNextRun = false;
    bool m_routingWheel = false;
    // The data folder and the language, which the whole window follows.
    Notice<const QString&>::Connection m_watchingDataFolder;
    Notice<const UiLanguage&>::Connection m_watchingLanguage;

    QTabWidget* m_pages = nullptr;
    QTabWidget* m_dosePerIntakePages = nullptr;
    QWidget* m_dosePerIntakeTab = nullptr;
    QWidget* m_mixtureTab = nullptr;
    QWidget* m_materialsTab = nullptr;
    QWidget* m_bioassayTab = nullptr;
    QWidget* m_assessmentTab = nullptr;
    QWidget* m_radonTab = nullptr;
    QWidget* m_decayTab = nullptr;
    QToolButton* m_helpButton = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_exportAction = nullptr;
    // A window of its own, not of this one: a dialog modal to this window leaves it usable.
    std::unique_ptr<HelpWindow> m_help;
    QLabel* m_sampleNotice = nullptr;
    QLabel* m_dataFolder = nullptr;
    // The folder the views show the data of.
    MaterialsView* m_materialsView = nullptr;
    MixtureView* m_mixtureView = nullptr;
    BioassayView* m_bioassayView = nullptr;
    IntakeAssessmentView* m_assessmentView = nullptr;
    KeptFileState m_keptMixture;
    KeptFileState m_keptMeasurements;
    KeptFileState m_keptDecaySource;
    RadonView* m_radonView = nullptr;
    DecayView* m_decayView = nullptr;
    NuclideChooser* m_materialsChooser = nullptr;
    NuclideChooser* m_intakeChooser = nullptr;
    NuclideChooser* m_measuredChooser = nullptr;
    NuclideChooser* m_assessmentChooser = nullptr;

    std::unique_ptr<DoseData> m_materialsData;
    std::unique_ptr<BioassayData> m_bioassayData;
    std::unique_ptr<BioassayData> m_assessmentData;
    std::unique_ptr<DoseDataCache> m_mixtureData;
    std::unique_ptr<Mixture> m_mixture;
};

} // namespace kav
