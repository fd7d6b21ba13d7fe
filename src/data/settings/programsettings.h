#pragma once

#include "base/enumset.h"
#include "base/language.h"
#include "base/notice.h"
#include "data/dosedata/dosedatafolder.h"
#include "data/settings/programlocations.h"
#include "data/settings/setting.h"
#include "units/units.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kav {

class IniFile;

// The page sets the options dialog can be opened with.
enum class OptionsPage : std::uint8_t { General, DataFolder, MixtureUnits, MaterialsUnits, BioassayUnits };

// The languages the program speaks.
using UiLanguages = EnumSet<UiLanguage, 8>;

// The settings that outlive a run: data folder, unit choices of the three dose views, the
// whole-days flag of the bioassay view, saving at exit and first-run state. Backed by an INI
// file named after the executable in the settings folder. Each setting is a typed entry,
// declared once with its key, default and accepted values; whoever shows one connects to its
// notice.
class ProgramSettings {
public:
    // For the executable at the given path; reads its INI file.
    explicit ProgramSettings(const QString& executablePath);
    explicit ProgramSettings(const ProgramLocations& locations);
    ~ProgramSettings();
    // The default settings alone, no file read: a copy that is filled from another and edited
    // (the options dialog's).
    static std::unique_ptr<ProgramSettings> withDefaults(const ProgramLocations& locations);

    void read();
    // Takes every setting from an INI file's text (its default where the file has none), and
    // puts every setting into one (only those of the keys named, when any are), keeping all else
    // it holds.
    void readFrom(const IniFile& ini);
    void writeTo(IniFile& ini, const QStringList& onlyKeys = {}) const;
    // Stores the settings in the INI file (only those of the keys named, when any are), keeping
    // everything else it holds; false when the file could not be read whole (it is then left
    // alone) or not be written, and error says why.
    [[nodiscard]] bool write(QString* error = nullptr, const QStringList& onlyKeys = {}) const;
    // Whether Write can succeed, without writing anything (the settings folder may be made);
    // when it cannot, error says why.
    [[nodiscard]] bool canWrite(QString* error = nullptr) const;
    // Makes the settings folder when it is not there yet (a first run of an installed copy);
    // false when it cannot be made, and error says why.
    [[nodiscard]] bool makeSettingsFolder(QString* error = nullptr) const;
    // Whether new files can be made in the settings folder (made when missing), where the
    // settings and the kept list of radionuclides are written; when not, error says why.
    [[nodiscard]] bool canMakeFilesInSettingsFolder(QString* error = nullptr) const;
    void restoreDefaultValues();
    // Takes every setting of another set; the listeners of each that changed are told once all
    // have their new values.
    void assign(const ProgramSettings& other);
    bool checkIniExists() const;
    // Every setting the INI file keeps, in the order of the file.
    const std::vector<SettingEntry*>& entries() const { return m_entries; }

    // Data folder: SetDataFolderPath falls back to the default folder, then to the executable's folder.
    DoseDataFolder dataFolder() const { return DoseDataFolder(m_dataFolderPath); }
    void setDataFolderPath(const QString& value);
    const QString& dataFolderPath() const { return m_dataFolderPath; }
    // A data folder for this run only (the command line's): the stored one is what Write keeps,
    // unless the user picks another during the run.
    void setDataFolderPathForThisRun(const QString& value);
    // Heard when the data folder in use changes.
    Notice<const QString&> dataFolderChanged;
    // The data folder as a setting of the file: its key and its text.
    const SettingEntry& dataFolderEntry() const;
    QString iniFileName() const;
    // The file the mixture view's rows are kept in between runs, beside the preferences file.
    QString mixtureFileName() const;
    // The file the intake assessment's measurements are kept in between runs, beside it too.
    QString measurementsFileName() const;
    // The file the Decay page's source is kept in between runs, beside it too.
    QString decaySourceFileName() const;

    // The folder the dose export writes to unless told another.
    QString exportDir() const { return m_locations.userDataDir + QStringLiteral("/Export"); }
    // The help collection the program carries.
    QString helpCollectionFile() const { return m_locations.sharedDir + QStringLiteral("/kav-data-viewer.qhc"); }
    const ProgramLocations& locations() const { return m_locations; }
    // The system's language when it is one of the three; English otherwise.
    static UiLanguage systemLanguage();

    Setting<bool> autoSave;
    // Turned true once the first run has shown its welcome; the caller writes the file (the next
    // run must know).
    Setting<bool> notFirstRun;
    // The language of the choosers, their dialogs and messages, and of the toolkit's own
    // dialogs; on a first run the system's when it is English, Russian or Ukrainian.
    Setting<UiLanguage, UiLanguages> language;
    Setting<ActivityUnit, ActivityUnits> mixtureActivityUnit;
    Setting<DoseUnit, DoseUnits> mixtureDoseUnit;
    Setting<ActivityUnit, ActivityUnits> bioassayContentUnit;
    Setting<ActivityUnit, ActivityUnits> bioassayIntakeUnit;
    Setting<DoseUnit, DoseUnits> bioassayDoseUnit;
    Setting<TimeUnit, TimeUnits> bioassayTimeUnit;
    Setting<bool> bioassayWholeDays;
    Setting<ActivityUnit, ActivityUnits> materialsActivityUnit;
    Setting<DoseUnit, DoseUnits> materialsDoseUnit;

private:
    ProgramSettings(const ProgramLocations& locations, bool readFile);
    class DataFolderEntry;
    QString defaultDataFolderPath() const;
    // A folder as the file keeps it: relative to the program's folder when inside it, absolute
    // otherwise; and back.
    QString storedFolderText(const QString& folder) const;
    QString folderOfStoredText(const QString& text) const;

    ProgramLocations m_locations;
    QString m_dataFolderPath;
    QString m_storedDataFolderPath; // the data folder the file keeps while m_dataFolderPath is this run's
    QString m_runDataFolderPath;
    std::unique_ptr<DataFolderEntry> m_dataFolderEntry;
    std::vector<SettingEntry*> m_entries;
};

} // namespace kav
