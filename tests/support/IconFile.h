#pragma once
#include "art/IconFile.h"

#include <QFile>
#include <QList>
#include <QImage>
#include <QString>

// Writes an icon file (.ico) holding the given images, for tests of code that
// loads icon files.
inline bool writeIconFile(const QString &fileName, const QList<QImage> &images)
{
    const QByteArray data = icoWithPngs(images);
    QFile file(fileName);
    return !data.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}
