#pragma once
#include "art/Pictures.h"

#include <QDir>
#include <QStringList>

// Writes every picture into `folder` in the format its suffix names (PNG, JPEG
// at quality 92, or a single-image ICO), reads each file back and checks it.
// Returns the problems found; empty on success.
QStringList writePictures(const PictureSet &pictures, const QDir &folder);
