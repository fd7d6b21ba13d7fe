#include "commandproblem.h"

#include "base/readfile.h"
#include "data/dosedata/dosedatafolder.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace kav {

int commandProblem(const QString& message, int status)
{
    constexpr qsizetype kLongestLine = 400;
    QStringList lines;
    for (const QString& line : message.split(u'\n')) {
        QString shown;
        for (const QChar c : line.left(kLongestLine))
            shown += (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F
                ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'))
                : QString(c);
        if (line.size() > kLongestLine)
            shown += QStringLiteral("... (cut; %1 characters in all)").arg(line.size());
        lines << shown;
    }
    const QByteArray bytes = (QStringLiteral("kav: ") + lines.join(u'\n') + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    return status;
}

QString dataProblemText(const DoseDataFailure& failure, const QString& dataFolder)
{
    if (failure.kind != DoseDataFailure::Kind::FileMissing)
        return failure.reason;
    return QStringLiteral("%1: the data folder %2 holds no dose data file for it")
        .arg(failure.nuclide, QDir::toNativeSeparators(dataFolder));
}

bool readCommandFile(const QString& path, QByteArray& bytes)
{
    constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        commandProblem(path + QStringLiteral(": ") + file.errorString());
        return false;
    }
    bytes = readAtMost(file, kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        commandProblem(path + QStringLiteral(": larger than 16 MB"));
        return false;
    }
    return true;
}

} // namespace kav
