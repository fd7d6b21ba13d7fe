#pragma once

#include <QByteArray>
#include <QString>

namespace kav {

// Writes a whole file in one step: the bytes go to a new file that then replaces the old one, so
// that an interrupted write never leaves half a file. False, with the system's reason in error
// when given, when it could not.
[[nodiscard]] bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Moves a file that could not be read whole out of the way of a new one, under a name that says
// so: "NAME.unreadable", or "NAME.unreadable-2" and on when that one is taken, so that no earlier
// such file is lost. The name it now has; empty, with the system's reason in error, when it could
// not be moved.
QString moveAsideAsUnreadable(const QString& path, QString* error = nullptr);

} // namespace kav
