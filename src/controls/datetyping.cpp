#include "controls/datetyping.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

namespace kav {

namespace {

bool isDateCharacter(QChar c)
{
    return c.isDigit() || c == u'-' || c == u':' || c == u' ';
}

} // namespace

DateTyping::DateTyping(QDateTimeEdit& field)
    : QObject(&field)
    , m_field(field)
{
}

void DateTyping::install(QDateTimeEdit& field)
{
    field.installEventFilter(new DateTyping(field));
}

bool DateTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_field)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
        m_typed.clear();
        QToolTip::hideText();
        return false;
    case QEvent::KeyPress: break;
    default: return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (key->key() == Qt::Key_Backspace && !m_typed.isEmpty()) {
        m_typed.chop(1);
        apply();
        showTyped();
        return true;
    }
    if (text.size() != 1 || !isDateCharacter(text[0])
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        m_typed.clear();
        QToolTip::hideText();
        return false;
    }
    // Typing starts over the whole text (all of it selected, as after Ctrl+A) or on the year; in
    // another section the field's own typing serves.
    const QLineEdit* line = m_field.findChild<QLineEdit*>();
    const bool wholeSelected = line && !line->text().isEmpty() && line->selectedText() == line->text();
    if (m_typed.isEmpty() && !wholeSelected && m_field.currentSection() != QDateTimeEdit::YearSection)
        return false;
    m_typed += text;
    if (apply() && m_typed.size() >= m_field.displayFormat().size())
        m_typed.clear();
    showTyped();
    return true;
}

bool DateTyping::apply()
{
    const QString format = m_field.displayFormat();
    if (const QDateTime whole = QDateTime::fromString(m_typed, format); whole.isValid()) {
        m_field.setDateTime(whole);
        return true;
    }
    const QString dateFormat = format.section(u' ', 0, 0);
    if (const QDate date = QDate::fromString(m_typed, dateFormat); date.isValid()) {
        m_field.setDate(date);
        return true;
    }
    bool isYear = false;
    const int year = m_typed.toInt(&isYear);
    if (m_typed.size() == 4 && isYear && year >= 1) {
        const QDate shown = m_field.date();
        const QDate first(year, shown.month(), 1);
        m_field.setDate(QDate(year, shown.month(), std::min(shown.day(), first.daysInMonth())));
        return true;
    }
    return false;
}

void DateTyping::showTyped() const
{
    if (m_typed.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(m_field.mapToGlobal(QPoint(0, m_field.height())), m_typed, &m_field);
}

} // namespace kav
