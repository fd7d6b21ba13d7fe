#include "base/csvtext.h"

#include <QStringDecoder>

namespace kav {

CsvText::CsvText(const QByteArray& bytes, QLatin1StringView headerWord)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    m_text = decoder.decode(bytes);
    m_utf8 = !decoder.hasError();
    if (!m_utf8)
        return;
    const QList<QStringView> lines = QStringView(m_text).split(u'\n');
    bool first = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line = lines[i];
        if (const qsizetype hash = line.indexOf(u'#'); hash >= 0)
            line = line.left(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (first)
            m_separator = separatorOf(line);
        Line data{static_cast<int>(i + 1), line.split(m_separator)};
        for (QStringView& field : data.fields)
            field = field.trimmed();
        const bool header = first && data.fields[0].compare(headerWord, Qt::CaseInsensitive) == 0;
        first = false;
        if (header)
            m_columnCount = static_cast<int>(data.fields.size());
        else
            m_lines.push_back(std::move(data));
    }
}

QChar CsvText::separatorOf(QStringView line)
{
    if (line.contains(u'\t'))
        return u'\t';
    if (line.contains(u';'))
        return u';';
    return u',';
}

QString CsvText::beyondColumnsReason(const Line& line) const
{
    if (m_columnCount == 0 || line.fields.size() <= m_columnCount)
        return {};
    const QString reason = QStringLiteral("%1 fields, more than the %2 columns the line of column names gives")
                               .arg(line.fields.size())
                               .arg(m_columnCount);
    return m_separator == u',' ? reason + QStringLiteral(" (a decimal comma needs a file separated by semicolons)")
                               : reason;
}

} // namespace kav
