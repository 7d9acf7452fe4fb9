/*
 * Helpers that let tests read, write and list files, and run the sqlcipher command-line shell on a
 * database file with a script. keyPragma supplies the statement a script starts with, so a test
 * can send keyPragma() followed by a query and compare the shell's output as text. When something
 * goes wrong, these helpers return an angle-bracketed marker instead of throwing.
 */
#include "support/Files.h"

#include "store/CipherSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A marker is returned instead of an empty array, so a missing file never compares equal to an
    // empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QVERIFY returns from this void function when it fails, so nothing is written after a failed
    // open.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString sqlcipherShell(const QString &file, const QString &script)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    if (shell.isEmpty())
        return QStringLiteral("<no sqlcipher shell>");
    QProcess process;
    // Merged channels put the shell's error messages into the same text the caller compares.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(shell, {QStringLiteral("-batch"), file});
    process.write(script.toUtf8());
    // Closing the write channel ends the shell's input, so in -batch mode it exits after the
    // script instead of waiting for more.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return QStringLiteral("<shell did not finish>");
    return QString::fromUtf8(process.readAll()).trimmed();
}

QString keyPragma()
{
    // The key bytes are read as Latin-1 and placed inside single quotes.
    return QStringLiteral("PRAGMA key='%1';\n").arg(QString::fromLatin1(CipherSettings::key()));
}
