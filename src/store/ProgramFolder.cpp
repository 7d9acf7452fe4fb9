/*
 * Resolves the program folder, always ending in "/": the override when one is set, otherwise the
 * executable's folder.
 */
#include "store/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}

QString withTrailingSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
} // namespace

QString AppPath()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return withTrailingSeparator(QCoreApplication::applicationDirPath());
}

QString ImagesPath()
{
    return AppPath() + QStringLiteral("Images/");
}

void setAppPathOverride(const QString &folder)
{
    // cleanPath drops a trailing "/", so exactly one is added back.
    overrideFolder() = folder.isEmpty() ? QString() : withTrailingSeparator(QDir::cleanPath(folder));
}
