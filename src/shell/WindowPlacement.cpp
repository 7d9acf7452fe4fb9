#include "shell/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget *window)
{
    if (QScreen *screen = window->screen()) {
        const QRect desk = screen->availableGeometry();
        window->move(desk.x() + (desk.width() - window->width()) / 2, desk.y() + (desk.height() - window->height()) / 2);
    }
}
