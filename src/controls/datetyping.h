#pragma once

#include <QObject>
#include <QString>

class QDateTimeEdit;

namespace kav {

// Lets a whole date be typed over a date field, or its year alone: the keys are read as one text
// as they come ("2025-12-01", "2020-03-01 00:00", "2025" on the year), where the field's own
// editing would put them into one section after another and lose the year. Typing in another
// section (a day clicked, then "5") stays the field's own. What is being typed shows in a tip.
class DateTyping : public QObject {
public:
    // Watches the field; the field owns this object.
    static void install(QDateTimeEdit& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DateTyping(QDateTimeEdit& field);
    // Applies what is typed so far: a whole date (and time) in the field's format, a date alone
    // (its time kept) or a year alone (month and day kept). True when it read as one of them.
    bool apply();
    void showTyped() const;

    QDateTimeEdit& m_field;
    QString m_typed;
};

} // namespace kav
