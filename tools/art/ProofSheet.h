#pragma once
#include "art/Pictures.h"

#include <QDir>
#include <QImage>

// Proof pictures for checking the art by eye; they read the written files back
// from `folder`, so they show exactly what the program will load.

// Every picture on a checkerboard with its name; pictures of 32 pixels and
// less also at four times their size.
QImage contactSheet(const PictureSet &pictures, const QDir &folder);

// The main window (title bar, toolbar with a hovered and a pressed button, home
// view, status line) and a message box, put together as the program places them.
QImage windowPreview(const QDir &folder);
