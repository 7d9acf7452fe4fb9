#pragma once
#include <QDateTime>
#include <QString>

// Appends one entry to the day's process log, AppPath() + "log/" +
// "yyyy-MM-dd" + "Log.txt": the time stamp "yyyy-MM-dd hh:mm:ss", two spaces and
// the text, ending in CR LF, UTF-8. The file is opened, appended to and closed
// for every entry, so the entry is on disk when the call returns.
//
// The log folder is not created. Throws std::runtime_error when the file cannot
// be opened or written (for instance when the folder is missing).
void ProcessLog(const QString &vErrorInfo);

// The log file of a given day, and the line written for a text at a moment.
QString processLogFile(const QDate &day);
QString processLogEntry(const QDateTime &moment, const QString &text);
