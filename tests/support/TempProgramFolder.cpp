#include "TempProgramFolder.h"

#include "ProgramFolder.h"

#include <QDir>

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
    setAppPathOverride(QString());
}

QString TempProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempProgramFolder::file(const QString &relative) const
{
    return path() + relative;
}
