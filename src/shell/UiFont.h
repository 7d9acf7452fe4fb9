#pragma once
#include <QFont>

// The program's interface font: Tahoma at a pixel size, falling back to a CJK
// face for Chinese text (Tahoma has no Chinese glyphs, and on Linux it is
// usually not installed at all).
QFont uiFont(int pixelSize, bool bold = false);
