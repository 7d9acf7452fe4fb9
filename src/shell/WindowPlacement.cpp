/*
 * Computes centred window positions and links top-level windows to their owners through QWindow
 * transient parents.
 */
#include "shell/WindowPlacement.h"

#include <QScreen>
#include <QWindow>
#include <QWidget>

QPoint centredIn(const QRect &area, const QSize &size, int raise)
{
    // Area 1000×800 with a 400×300 window and raise 20 gives (300, 230) from the area's corner; a
    // window 301 wide in an area 100 wide gives left -100.
    const int left = (area.width() - size.width()) / 2;
    const int top = (area.height() - size.height()) / 2 - raise;
    return area.topLeft() + QPoint(left, top);
}

void centreOnScreen(QWidget *window)
{
    if (QScreen *screen = window->screen())
        window->move(centredIn(screen->availableGeometry(), window->size()));
}

void setTransientOwner(QWidget *window, QWidget *owner)
{
    if (!window || !owner || window == owner)
        return;
    QWidget *top = owner->window();
    // winId() creates the native windows on both sides, because setTransientParent() works on
    // QWindow handles.
    if (!top->windowHandle())
        top->winId();
    window->winId(); // creates the window handle
    if (QWindow *handle = window->windowHandle())
        handle->setTransientParent(top->windowHandle());
}
