/*
 * Builds a QFont with an ordered family list, so glyphs Tahoma lacks come from the CJK faces after
 * it.
 */
#include "shell/UiFont.h"

#include <QStringList>

QFont uiFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Sans SC"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
