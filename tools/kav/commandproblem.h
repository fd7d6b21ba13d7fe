#pragma once

#include "data/dosedata/dosedatafolder.h"

#include <QByteArray>
#include <QString>

namespace kav {

// What a command returns when its arguments are not its own: the caller shows the usage.
constexpr int UsageStatus = -1;
// The status of a file or a line of it that cannot be used.
constexpr int BadInputStatus = 2;

// Says a problem on standard error ("kav: ...") and gives the exit status the command ends with.
// Control characters of the message (a NUL from a file included) are written as \xNN, and a line
// longer than a screenful (a whole argument echoed) is cut with the number of its characters.
int commandProblem(const QString& message, int status = 1);

// Why a nuclide's dose data could not be had, as a sentence naming the data folder when the file
// is missing there.
QString dataProblemText(const DoseDataFailure& failure, const QString& dataFolder);

// Reads a command's input file whole, up to 16 MB; false once the problem is said.
bool readCommandFile(const QString& path, QByteArray& bytes);

} // namespace kav
