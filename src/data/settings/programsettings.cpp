#include "data/settings/programsettings.h"

#include "base/numberformat.h"
#include "data/settings/inifile.h"
#include "nuclides/nuclidenames.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace kav {

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kDirectories = QStringLiteral("Directories");
const QString kUnits = QStringLiteral("Units");
const QString kDefaultDataFolder = QStringLiteral("QVData");

// An integer as the profile readers take it, or the fallback.
int profileInt(const QString& text, int fallback)
{
    int v = 0;
    return parseInt(text, v) ? v : fallback;
}

// Profile integers are reduced to their low byte before they are validated.
template <typename E> E lowByte(int value)
{
    return static_cast<E>(static_cast<std::uint8_t>(value & 0xFF));
}

// The units the views offer and the preferences accept.
const ActivityUnits kViewActivityUnits{ActivityUnit::mBq, ActivityUnit::Bq, ActivityUnit::kBq, ActivityUnit::MBq};
const DoseUnits kViewDoseUnits{DoseUnit::uSv, DoseUnit::mSv, DoseUnit::Sv};
const TimeUnits kViewTimeUnits{TimeUnit::Year, TimeUnit::Day, TimeUnit::Hour};

// A flag the file keeps as 1 or 0 (any other integer reads as set, a text that is none as clear).
Setting<bool>::Declaration flag(const QString& section, const char* key, const char* description, bool restored)
{
    return {section,
            QString::fromLatin1(key),
            false,
            {},
            QString::fromLatin1(description),
            restored,
            [](const bool& on) { return on ? QStringLiteral("1") : QStringLiteral("0"); },
            [](const QString& text, const bool&) { return profileInt(text, 0) != 0; }};
}

// A unit the file keeps as its code, in the Units section; a code that is not a number reads as
// the default, one the setting does not accept leaves it as it is.
template <typename E, typename Set>
typename Setting<E, Set>::Declaration unit(const char* key, const Set& accepted, E fallback, const char* description)
{
    return {kUnits,
            QString::fromLatin1(key),
            fallback,
            accepted,
            QString::fromLatin1(description),
            true,
            [](const E& value) { return QString::number(static_cast<int>(value)); },
            [](const QString& text, const E& defaultValue) {
                return lowByte<E>(profileInt(text, static_cast<int>(defaultValue)));
            }};
}

} // namespace

// The data folder as the file keeps it: inside the program's folder relative to it, so that a
// copy of the program folder reads its own data, not the original's; a folder given for this
// run only is not kept.
class ProgramSettings::DataFolderEntry : public SettingEntry {
public:
    explicit DataFolderEntry(ProgramSettings& owner)
        : SettingEntry(kDirectories, QStringLiteral("QVD"), QStringLiteral("The folder of the dose data files"), false)
        , m_owner(owner)
    {
    }
    QString text() const override
    {
        const ProgramSettings& p = m_owner;
        const bool thisRuns = !p.m_runDataFolderPath.isEmpty() && p.m_dataFolderPath == p.m_runDataFolderPath;
        return p.storedFolderText(thisRuns ? p.m_storedDataFolderPath : p.m_dataFolderPath);
    }
    QString defaultText() const override { return kDefaultDataFolder; }
    void setText(const QString& text) override { m_owner.setDataFolderPath(m_owner.folderOfStoredText(text)); }
    void restoreDefault() override { }
    bool takeQuietly(const SettingEntry& other) override
    {
        // The data folder as it is in this run, not as the file keeps it.
        const ProgramSettings& from = static_cast<const DataFolderEntry&>(other).m_owner;
        const bool changed = m_owner.m_dataFolderPath != from.m_dataFolderPath;
        m_owner.m_dataFolderPath = from.m_dataFolderPath;
        m_owner.m_storedDataFolderPath = from.m_storedDataFolderPath;
        m_owner.m_runDataFolderPath = from.m_runDataFolderPath;
        return changed;
    }
    void notify() const override { m_owner.dataFolderChanged(m_owner.m_dataFolderPath); }
    std::shared_ptr<void> watch(std::function<void()> listener) override
    {
        return std::make_shared<Notice<const QString&>::Connection>(
            m_owner.dataFolderChanged.connect([listener = std::move(listener)](const QString&) { listener(); }));
    }

private:
    ProgramSettings& m_owner;
};

ProgramSettings::ProgramSettings(const QString& executablePath)
    : ProgramSettings(ProgramLocations::forExecutable(executablePath))
{
}

ProgramSettings::ProgramSettings(const ProgramLocations& locations)
    : ProgramSettings(locations, true)
{
}

ProgramSettings::ProgramSettings(const ProgramLocations& locations, bool readFile)
    : autoSave(flag(kGeneral, "AutoSave", "Save the settings at exit", false))
    , notFirstRun(flag(kGeneral, "Initialized", "The first run has been made", false))
    , language({kGeneral, QStringLiteral("Language"), systemLanguage(),
                UiLanguages{UiLanguage::English, UiLanguage::Russian, UiLanguage::Ukrainian},
                QStringLiteral("The language of the choosers, their dialogs and messages"), false,
                [](const UiLanguage& value) { return languageCode(value); },
                // A file without the key (the first run) or with a code of another language takes
                // the system's language.
                [](const QString& text, const UiLanguage&) { return languageOfCode(text).value_or(systemLanguage()); }})
    , mixtureActivityUnit(unit("MixtureActivityUnit", kViewActivityUnits, ActivityUnit::Bq,
                               "The activity unit of the Radionuclides page"))
    , mixtureDoseUnit(unit("MixtureDoseUnit", kViewDoseUnits, DoseUnit::Sv, "The dose unit of the Radionuclides page"))
    , bioassayContentUnit(unit("DPUMContentActivityUnit", kViewActivityUnits, ActivityUnit::Bq,
                               "The unit of measured content on the bioassay pages"))
    , bioassayIntakeUnit(
          unit("DPUMIntakeActivityUnit", kViewActivityUnits, ActivityUnit::Bq, "The intake unit of the bioassay pages"))
    , bioassayDoseUnit(unit("DPUMDoseUnit", kViewDoseUnits, DoseUnit::Sv, "The dose unit of the bioassay pages"))
    , bioassayTimeUnit(unit("DPUMTimeUnit", kViewTimeUnits, TimeUnit::Day, "The time unit of the bioassay page"))
    , bioassayWholeDays(flag(kUnits, "DPUMIntDaysOnly", "The bioassay page leaves out fractional days", true))
    , materialsActivityUnit(
          unit("DPUIActivityUnit", kViewActivityUnits, ActivityUnit::Bq, "The activity unit of the Organ Doses page"))
    , materialsDoseUnit(unit("DPUIDosesUnit", kViewDoseUnits, DoseUnit::Sv, "The dose unit of the Organ Doses page"))
    , m_locations(locations)
    , m_dataFolderEntry(std::make_unique<DataFolderEntry>(*this))
    , m_entries{&autoSave,
                &notFirstRun,
                &language,
                m_dataFolderEntry.get(),
                &mixtureActivityUnit,
                &mixtureDoseUnit,
                &bioassayContentUnit,
                &bioassayIntakeUnit,
                &bioassayDoseUnit,
                &bioassayTimeUnit,
                &bioassayWholeDays,
                &materialsActivityUnit,
                &materialsDoseUnit}
{
    m_dataFolderPath = defaultDataFolderPath();
    if (readFile)
        read();
    if (!isFolder(m_dataFolderPath))
        setDataFolderPath(m_locations.sharedDir);
}

ProgramSettings::~ProgramSettings() = default;

const SettingEntry& ProgramSettings::dataFolderEntry() const
{
    return *m_dataFolderEntry;
}

std::unique_ptr<ProgramSettings> ProgramSettings::withDefaults(const ProgramLocations& locations)
{
    return std::unique_ptr<ProgramSettings>(new ProgramSettings(locations, false));
}

QString ProgramSettings::storedFolderText(const QString& folder) const
{
    const QString relative = QDir(m_locations.programDir).relativeFilePath(folder);
    const bool inside = !QDir::isAbsolutePath(relative) && relative != QStringLiteral("..")
        && !relative.startsWith(QStringLiteral("../"));
    return inside ? relative : folder;
}

QString ProgramSettings::folderOfStoredText(const QString& text) const
{
    if (text.isEmpty() || QDir::isAbsolutePath(text))
        return text;
    return QDir::cleanPath(QDir(m_locations.programDir).filePath(text));
}

QString ProgramSettings::defaultDataFolderPath() const
{
    return m_locations.sharedDir + u'/' + kDefaultDataFolder;
}

QString ProgramSettings::iniFileName() const
{
    return m_locations.settingsDir + u'/' + QFileInfo(m_locations.exeName).completeBaseName() + QStringLiteral(".ini");
}

QString ProgramSettings::mixtureFileName() const
{
    return m_locations.settingsDir + u'/' + QFileInfo(m_locations.exeName).completeBaseName()
        + QStringLiteral(".mixture");
}

QString ProgramSettings::measurementsFileName() const
{
    return m_locations.settingsDir + u'/' + QFileInfo(m_locations.exeName).completeBaseName()
        + QStringLiteral(".measurements.csv");
}

QString ProgramSettings::decaySourceFileName() const
{
    return m_locations.settingsDir + u'/' + QFileInfo(m_locations.exeName).completeBaseName()
        + QStringLiteral(".decay");
}

bool ProgramSettings::checkIniExists() const
{
    return QFileInfo::exists(iniFileName());
}

void ProgramSettings::read()
{
    if (const std::optional<IniFile> ini = IniFile::load(iniFileName()))
        readFrom(*ini);
}

void ProgramSettings::readFrom(const IniFile& ini)
{
    for (SettingEntry* entry : m_entries)
        entry->setText(ini.value(entry->section(), entry->key(), entry->defaultText()));
}

void ProgramSettings::writeTo(IniFile& ini, const QStringList& onlyKeys) const
{
    for (const SettingEntry* entry : m_entries)
        if (onlyKeys.isEmpty() || onlyKeys.contains(entry->key()))
            ini.setValue(entry->section(), entry->key(), entry->text());
}

bool ProgramSettings::write(QString* error, const QStringList& onlyKeys) const
{
    // Other sections and keys a user put in the file are kept as they stand; a file that cannot
    // be read whole is never replaced.
    if (!makeSettingsFolder(error))
        return false;
    std::optional<IniFile> ini = IniFile::load(iniFileName(), error);
    if (!ini)
        return false;
    writeTo(*ini, onlyKeys);
    // A folder that cannot be written to leaves the old file (or none) in place.
    QString reason;
    if (ini->save(iniFileName(), &reason))
        return true;
    if (error)
        *error = iniFileName() + QStringLiteral(": ") + reason;
    return false;
}

bool ProgramSettings::makeSettingsFolder(QString* error) const
{
    if (QDir().mkpath(m_locations.settingsDir))
        return true;
    if (error)
        *error = QStringLiteral("%1: the folder cannot be made").arg(m_locations.settingsDir);
    return false;
}

bool ProgramSettings::canWrite(QString* error) const
{
    // The file is replaced by a new one made beside it.
    return canMakeFilesInSettingsFolder(error) && IniFile::load(iniFileName(), error).has_value();
}

bool ProgramSettings::canMakeFilesInSettingsFolder(QString* error) const
{
    if (!makeSettingsFolder(error))
        return false;
    if (canMakeFilesIn(m_locations.settingsDir))
        return true;
    if (error)
        *error = QStringLiteral("%1: no file can be made in this folder").arg(m_locations.settingsDir);
    return false;
}

void ProgramSettings::restoreDefaultValues()
{
    for (SettingEntry* entry : m_entries)
        if (entry->restoredWithDefaults())
            entry->restoreDefault();
}

void ProgramSettings::assign(const ProgramSettings& other)
{
    std::vector<const SettingEntry*> changed;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->takeQuietly(*other.m_entries[i]))
            changed.push_back(m_entries[i]);
    for (const SettingEntry* entry : changed)
        entry->notify();
}

void ProgramSettings::setDataFolderPath(const QString& value)
{
    if (value == m_dataFolderPath)
        return;
    m_dataFolderPath = value;
    if (!isFolder(m_dataFolderPath)) {
        m_dataFolderPath = defaultDataFolderPath();
        if (!isFolder(m_dataFolderPath))
            m_dataFolderPath = m_locations.sharedDir;
    }
    dataFolderChanged(m_dataFolderPath);
}

void ProgramSettings::setDataFolderPathForThisRun(const QString& value)
{
    const QString stored = m_runDataFolderPath.isEmpty() ? m_dataFolderPath : m_storedDataFolderPath;
    setDataFolderPath(value);
    m_storedDataFolderPath = stored;
    m_runDataFolderPath = m_dataFolderPath;
}

UiLanguage ProgramSettings::systemLanguage()
{
    return languageOfLocale(QLocale());
}

} // namespace kav
