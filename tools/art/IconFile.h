#pragma once
#include <QByteArray>
#include <QList>
#include <QImage>

// An icon file (.ico) holding the given images, each stored as PNG (Qt has no
// ICO writer). Images may be at most 256 x 256; empty on failure.
QByteArray icoWithPngs(const QList<QImage> &images);
