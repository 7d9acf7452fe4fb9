/*
 * Gives each test a temporary program folder with data, log and Images subfolders, and points the
 * program's app path at it through setAppPathOverride for the object's lifetime. The destructor
 * body clears the override before the QTemporaryDir member is destroyed and removes the folder.
 */
#include "support/TempProgramFolder.h"

#include "shell/ProcessLog.h"

#include "store/ProgramFolder.h"

#include <QDate>
#include <QDir>
#include <QFile>

TempProgramFolder::TempProgramFolder()
{
    QDir dir(m_dir.path());
    dir.mkpath(QStringLiteral("data"));
    dir.mkpath(QStringLiteral("log"));
    dir.mkpath(QStringLiteral("Images"));
    setAppPathOverride(m_dir.path());
}

TempProgramFolder::~TempProgramFolder()
{
    // An empty path is passed so that the override no longer names the folder that is about to be
    // removed.
    setAppPathOverride(QString());
}

QString TempProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

void TempProgramFolder::copyProgramPictures() const
{
    const QDir source(qEnvironmentVariable("LUMORA_DIST_DIR") + QStringLiteral("/Images"));
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), path() + QStringLiteral("Images/") + name);
}

QString TempProgramFolder::todaysLog()
{
    QFile log(processLogFile(QDate::currentDate()));
    // A missing or unreadable log gives an empty string.
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(log.readAll());
}

QString TempProgramFolder::file(const QString &relative) const
{
    return path() + relative;
}
