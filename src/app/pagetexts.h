#pragma once

#include <QString>

namespace kav {

// Texts several pages show alike.

// The tip of every "Copy to Clipboard".
inline const QString CopyHint = QStringLiteral("Copy to Clipboard\r\nUse Excel as a destination for the best result");

// The tip of every particle-size box and column.
inline const QString AMADHint
    = QString::fromUtf16(u"AMTD is used typically when the AMAD is less than about 0.3 \u03BCm.\r\nUse right mouse "
                         u"button to call Help for details.");

} // namespace kav
