#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

namespace kav {

// The lines of a small file of separated values that carry data: the bytes read as UTF-8, '#' and
// what follows it dropped, blank lines passed over, and a first line whose first field is the
// header's word (a line of column names) passed over too. The separator is the first line's: a
// tab, else a semicolon (what a spreadsheet writes where the comma marks decimals, so that commas
// are then part of the numbers), else a comma. Each line keeps its number and its fields,
// trimmed; they point into the text the object holds.
class CsvText {
public:
    struct Line {
        int number = 0; // from 1
        QList<QStringView> fields;
    };

    CsvText(const QByteArray& bytes, QLatin1StringView headerWord);
    CsvText(const CsvText&) = delete;
    CsvText& operator=(const CsvText&) = delete;

    bool isUtf8() const { return m_utf8; }
    const std::vector<Line>& lines() const { return m_lines; }
    // The number of columns the line of column names gives; 0 without one.
    int columnCount() const { return m_columnCount; }
    // Why a line cannot be read for having more fields than the line of column names has columns
    // (an unquoted decimal comma, say); empty when it has not.
    QString beyondColumnsReason(const Line& line) const;

private:
    static QChar separatorOf(QStringView line);

    QString m_text;
    bool m_utf8 = false;
    std::vector<Line> m_lines;
    QChar m_separator = u',';
    int m_columnCount = 0;
};

} // namespace kav
