#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

namespace kav {

// The bytes of an open device up to a limit (limit + 1 tells a file larger than the limit),
// read as they come: no buffer of the limit's size is made up front, as a plain read(limit)
// would, so that a small file under a large limit costs what it holds.
QByteArray readAtMost(QIODevice& device, qint64 limit);

// The whole of a file of at most maxBytes. None when there is no such file, and none with the
// reason in problem when it cannot be opened (the system's words) or is larger (tooLarge).
std::optional<QByteArray> readFileAtMost(const QString& path, qint64 maxBytes, const QString& tooLarge,
                                         QString& problem);

} // namespace kav
