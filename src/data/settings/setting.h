#pragma once

#include "base/notice.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kav {

// What every setting the INI file keeps has, whatever its type: where the file keeps it, what
// it is for, whether "Restore default values" puts it back, and its value as the file's text.
class SettingEntry {
public:
    SettingEntry(QString section, QString key, QString description, bool restoredWithDefaults)
        : m_section(std::move(section))
        , m_key(std::move(key))
        , m_description(std::move(description))
        , m_restoredWithDefaults(restoredWithDefaults)
    {
    }
    virtual ~SettingEntry() = default;
    SettingEntry(const SettingEntry&) = delete;
    SettingEntry& operator=(const SettingEntry&) = delete;

    const QString& section() const { return m_section; }
    const QString& key() const { return m_key; }
    const QString& description() const { return m_description; }
    bool restoredWithDefaults() const { return m_restoredWithDefaults; }

    // The value as the file keeps it, and the text a missing key reads as.
    virtual QString text() const = 0;
    virtual QString defaultText() const = 0;
    // Takes the value a text of the file stands for; one the setting does not accept leaves it
    // as it is. Its listeners hear a change.
    virtual void setText(const QString& text) = 0;
    virtual void restoreDefault() = 0;
    // Takes the value of the same setting of another set of settings without telling anyone;
    // true when it changed (notify then tells the listeners).
    virtual bool takeQuietly(const SettingEntry& other) = 0;
    virtual void notify() const = 0;
    // Calls the listener on every change, for as long as the handle returned is kept.
    [[nodiscard]] virtual std::shared_ptr<void> watch(std::function<void()> listener) = 0;

private:
    QString m_section;
    QString m_key;
    QString m_description;
    bool m_restoredWithDefaults;
};

// The values a setting takes when it names none: all of them.
template <typename T> struct AnyValue {
    bool contains(const T&) const { return true; }
};

// A setting of one type, declared once: its key, its default, the values it accepts (a set
// with contains(value), which the boxes that edit it list) and how the file writes it. Those
// that show it connect to changed and are told the new value.
template <typename T, typename Values = AnyValue<T>> class Setting : public SettingEntry {
public:
    struct Declaration {
        QString section;
        QString key;
        T defaultValue;
        Values accepted;
        QString description;
        bool restoredWithDefaults = true;
        std::function<QString(const T&)> toText;
        // The value a text of the file stands for (a text that is none reads as the default).
        std::function<T(const QString&, const T& defaultValue)> fromText;
    };

    explicit Setting(Declaration declaration)
        : SettingEntry(std::move(declaration.section), std::move(declaration.key), std::move(declaration.description),
                       declaration.restoredWithDefaults)
        , m_value(declaration.defaultValue)
        , m_default(std::move(declaration.defaultValue))
        , m_accepted(std::move(declaration.accepted))
        , m_toText(std::move(declaration.toText))
        , m_fromText(std::move(declaration.fromText))
    {
    }

    const T& value() const { return m_value; }
    const T& defaultValue() const { return m_default; }
    const Values& accepted() const { return m_accepted; }
    // Takes a value the setting accepts; anything else leaves it as it is. True, and the
    // listeners told, when it changed.
    bool set(const T& value)
    {
        if (!setQuietly(value))
            return false;
        changed(m_value);
        return true;
    }
    Notice<const T&> changed;

    QString text() const override { return m_toText(m_value); }
    QString defaultText() const override { return m_toText(m_default); }
    void setText(const QString& text) override { set(m_fromText(text, m_default)); }
    void restoreDefault() override { set(m_default); }
    bool takeQuietly(const SettingEntry& other) override
    {
        // The same setting of another set: the same type.
        return setQuietly(static_cast<const Setting&>(other).m_value);
    }
    void notify() const override { changed(m_value); }
    std::shared_ptr<void> watch(std::function<void()> listener) override
    {
        return std::make_shared<typename Notice<const T&>::Connection>(
            changed.connect([listener = std::move(listener)](const T&) { listener(); }));
    }

private:
    bool setQuietly(const T& value)
    {
        if (value == m_value || !m_accepted.contains(value))
            return false;
        m_value = value;
        return true;
    }

    T m_value;
    T m_default;
    Values m_accepted;
    std::function<QString(const T&)> m_toText;
    std::function<T(const QString&, const T&)> m_fromText;
};

// One listener of several settings, told of a change of any of them, for as long as it is kept.
class SettingsWatch {
public:
    SettingsWatch() = default;
    SettingsWatch(const std::vector<SettingEntry*>& entries, const std::function<void()>& listener)
    {
        for (SettingEntry* entry : entries)
            m_connections.push_back(entry->watch(listener));
    }
    void reset() { m_connections.clear(); }

private:
    std::vector<std::shared_ptr<void>> m_connections;
};

} // namespace kav
