#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kav {

// The decimal separator numbers are shown with: that of the locale in force, the user's unless
// the program (a test, a tool that writes files) set another one as Qt's default locale.
QChar decimalSeparator();
// A number as QString::number writes it ('f', 'g' and their precision), with the user's decimal
// separator: the form of every number a table shows.
QString localNumberText(double value, char format, int precision);

// Prints a number through a picture pattern such as "0.##E-0", "0.###", "00.#" or "# ##0":
//  "0" a digit that is always printed, "#" a digit printed only when significant,
//  "." the decimal separator, "E+0"/"E-0"/"e+0"/"e-0" an exponent (sign always / only when
//  negative) with at least as many digits as zeros follow ("E-#": as many as it has), quoted
//  text and any other character
//  printed as it stands. Up to three sections separated by ";" serve positive, negative and
//  zero values. Rounding is half away from zero on the decimal digits of the number.
QString formatPicture(double value, QStringView picture);
QString formatPicture(double value, QStringView picture, QChar decimalSep);

// Parses a number written with "." and an optional exponent, whatever the user's settings:
// empty text gives 0, text that is not a number in full gives the default.
double parseFloatDef(const QString& text, double defaultValue);
// Reads a number the user typed or a file holds, by one rule whatever the locale: "." and ","
// both mark the decimals, no group separator is taken, "e" or "E" starts an exponent; false, the
// value unchanged, for anything else (spaces inside, "inf", "nan", a value beyond the doubles).
bool readTypedNumber(QStringView text, double& value);
// Parses a whole decimal integer; false when the text is anything else.
bool parseInt(const QString& text, int& value);

// A count with its noun, in the singular for one: "1 file", "3 files".
QString countText(long long count, const QString& one, const QString& many);

// The faults found in a file, one a line: the first ten, then how many more there are ("and 3
// more lines"), so that a file of random bytes does not give a box taller than the screen.
QString faultList(const QStringList& faults);

} // namespace kav
