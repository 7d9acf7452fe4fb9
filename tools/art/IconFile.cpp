/*
 * Builds an icon file in memory by first encoding each image as PNG, then writing a 6-byte header,
 * one 16-byte directory entry per image and the PNG data in the same order. A null image, one over
 * 256 pixels on a side, or a failed PNG encode makes the whole result empty.
 */
#include "art/IconFile.h"

#include <QBuffer>
#include <QtEndian>

namespace {
void putLe16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void putLe32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}
} // namespace

QByteArray icoWithPngs(const QList<QImage> &images)
{
    QList<QByteArray> pngs;
    for (const QImage &image : images) {
        if (image.isNull() || image.width() > 256 || image.height() > 256)
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "png"))
            return {};
        pngs << png;
    }

    QByteArray out;
    putLe16(out, 0); // reserved
    putLe16(out, 1); // type: icon
    putLe16(out, quint16(images.size()));
    // Image data starts right after the header and directory. For three images that is 6 + 16 * 3
    // = 54, and each entry then moves the offset on by its PNG length.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        // The one-byte size field cannot hold 256, so the format writes 0 for it.
        out.append(char(images[i].width() == 256 ? 0 : images[i].width()));
        out.append(char(images[i].height() == 256 ? 0 : images[i].height()));
        out.append(char(0)); // no palette
        out.append(char(0)); // reserved
        putLe16(out, 1);     // colour planes
        putLe16(out, 32);    // bits per pixel
        putLe32(out, quint32(pngs[i].size()));
        putLe32(out, offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray &png : pngs)
        out.append(png);
    return out;
}
