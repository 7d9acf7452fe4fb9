#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <QtEndian>

// Writes an icon file (.ico) holding the given images, each stored as PNG,
// for tests of code that loads icon files. Images must be at most 256 x 256.
inline bool writeIconFile(const QString &fileName, const QList<QImage> &images)
{
    QList<QByteArray> pngs;
    for (const QImage &image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return false;
        pngs << png;
    }

    QByteArray data;
    const auto put16 = [&data](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        data.append(bytes, 2);
    };
    const auto put32 = [&data](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        data.append(bytes, 4);
    };
    put16(0);               // reserved
    put16(1);               // type: icon
    put16(quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        data.append(char(images[i].width() >= 256 ? 0 : images[i].width()));
        data.append(char(images[i].height() >= 256 ? 0 : images[i].height()));
        data.append(char(0));  // colours in palette
        data.append(char(0));  // reserved
        put16(1);              // planes
        put16(32);             // bits per pixel
        put32(quint32(pngs[i].size()));
        put32(offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray &png : pngs)
        data += png;

    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}
