#pragma once
#include <QDateTime>
#include <QString>

// Appends one entry to the day's process log, AppPath() + "log/" +
// "yyyy-MM-dd" + "Log.txt": the time stamp "yyyy-MM-dd hh:mm:ss", two spaces and
// the text, ending in CR LF, UTF-8. The file is opened, appended to and closed
// for every entry, so the entry is on disk when the call returns. A missing log
// folder is created.
//
// Logging never stops the program: when the log cannot be written, the call
// returns false, and the first such failure of a run tells the user once (in a
// message box shown from the event loop, never from inside the caller).
bool ProcessLog(const QString &vErrorInfo);

// The log file of a given day, and the line written for a text at a moment.
QString processLogFile(const QDate &day);
QString processLogEntry(const QDateTime &moment, const QString &text);

// Forgets that the user was told about an unwritable log (for tests).
void resetProcessLogWarning();
