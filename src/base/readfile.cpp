#include "base/readfile.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>

namespace kav {

QByteArray readAtMost(QIODevice& device, qint64 limit)
{
    constexpr qint64 kChunk = 1 << 16;
    QByteArray bytes;
    if (!device.isSequential())
        bytes.reserve(static_cast<qsizetype>(std::clamp<qint64>(device.size() - device.pos(), 0, limit)));
    while (bytes.size() < limit) {
        const QByteArray chunk = device.read(std::min(kChunk, limit - bytes.size()));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}

std::optional<QByteArray> readFileAtMost(const QString& path, qint64 maxBytes, const QString& tooLarge,
                                         QString& problem)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = readAtMost(file, maxBytes + 1);
    if (bytes.size() > maxBytes) {
        problem = tooLarge;
        return std::nullopt;
    }
    return bytes;
}

} // namespace kav
