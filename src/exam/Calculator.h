#pragma once
#include <QString>
#include <QStringList>

// Starting a calculator for the examination, never waiting for it.
namespace Calculator {

// The desktop calculators looked for on the PATH, in this order.
QStringList desktopCalculators();

// The programs that could serve, best first: a program "calc" beside the
// executable (in the program folder), then every desktop calculator found.
QStringList candidates();

// Starts the first candidate that starts, detached. False when none did.
bool start();

} // namespace Calculator
