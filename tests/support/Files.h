#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The bytes of a file, or "<missing>" when it does not open.
QByteArray readFile(const QString &path);
// Writes a file; fails the calling test when it does not open.
void writeFile(const QString &path, const QByteArray &bytes);
// Every name in a folder, hidden ones included, sorted by name.
QStringList folderEntries(const QString &folder);

// Runs a script through the sqlcipher shell on a file and returns what it
// printed, errors included ("<no sqlcipher shell>" when there is none).
QString sqlcipherShell(const QString &file, const QString &script);
// The statement that gives the shell the program's key.
QString keyPragma();
