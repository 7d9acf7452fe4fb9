/*
 * Turns each drawn picture into file bytes chosen by the suffix of its name, writes them into a
 * folder and reads every written file back to check that it decodes at the drawn size.
 * writePictures drives the loop and encode does the conversion. encode returns an empty array on
 * failure and leaves the reason in its error argument, and that emptiness is the only failure
 * signal the caller tests. Problems are collected per picture, so one bad file does not stop the
 * rest.
 */
#include "art/PictureFiles.h"

#include "art/IconFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>

namespace {

constexpr int kJpegQuality = 92;

// ICO support depends on the image-format plugins present at run time, so it is queried whenever
// an ICO is encoded rather than assumed.
bool qtWritesIco()
{
    return QImageWriter::supportedImageFormats().contains("ico");
}

// Encodes `picture` as the bytes of its file.
QByteArray encode(const Picture &picture, QString *error)
{
    // Only the text after the last dot counts, lower-cased: "Tree0.PNG" gives "png", and a name
    // with no dot yields the whole name, which falls to the unknown-format branch.
    const QString suffix = picture.fileName.section(QLatin1Char('.'), -1).toLower();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool ok = false;
    if (suffix == QLatin1String("png")) {
        QImageWriter writer(&buffer, "png");
        ok = writer.write(picture.image.convertToFormat(QImage::Format_ARGB32));
        if (!ok)
            *error = writer.errorString();
    } else if (suffix == QLatin1String("jpg")) {
        // JPEG has no alpha: flatten onto white first.
        QImage flat(picture.image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, picture.image);
        p.end();
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(kJpegQuality);
        ok = writer.write(flat);
        if (!ok)
            *error = writer.errorString();
    } else if (suffix == QLatin1String("ico")) {
        const QImage image = picture.image.convertToFormat(QImage::Format_ARGB32);
        if (qtWritesIco()) {
            QImageWriter writer(&buffer, "ico");
            ok = writer.write(image);
            if (!ok)
                *error = writer.errorString();
        } else {
            // Without a Qt ICO writer the one image goes through icoWithPngs, and an empty result
            // is taken as failure.
            bytes = icoWithPngs({image});
            ok = !bytes.isEmpty();
            if (!ok)
                *error = QStringLiteral("cannot encode the icon");
        }
    } else {
        *error = QStringLiteral("unknown picture format");
    }
    return ok ? bytes : QByteArray();
}

} // namespace

QStringList writePictures(const PictureSet &pictures, const QDir &folder)
{
    QStringList problems;
    if (!folder.exists() && !QDir().mkpath(folder.absolutePath()))
        return {QStringLiteral("cannot create %1").arg(folder.absolutePath())};

    for (const Picture &picture : pictures) {
        const QString path = folder.absoluteFilePath(picture.fileName);
        QString error;
        const QByteArray bytes = encode(picture, &error);
        // An empty array is the only failure signal from encode; error then carries its reason
        // into the problem line.
        if (bytes.isEmpty()) {
            problems << QStringLiteral("%1: %2").arg(picture.fileName, error);
            continue;
        }
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves any earlier file in place.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            problems << QStringLiteral("%1: %2").arg(picture.fileName, file.errorString());
            continue;
        }
        // Reading back through the file on disk rather than the bytes in memory checks what the
        // program will load; a null image or a size unlike the drawn one is reported, and the loop
        // goes on.
        QImageReader reader(path);
        const QImage back = reader.read();
        if (back.isNull())
            problems << QStringLiteral("%1: cannot be read back (%2)").arg(picture.fileName, reader.errorString());
        else if (back.size() != picture.image.size())
            problems << QStringLiteral("%1: reads back as %2x%3")
                            .arg(picture.fileName)
                            .arg(back.width())
                            .arg(back.height());
    }
    return problems;
}
