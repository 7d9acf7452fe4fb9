#include "shell/WindowDrag.h"

#include <QMouseEvent>
#include <QWindow>

namespace {
std::function<bool(QWindow *)> &moveStarter()
{
    static std::function<bool(QWindow *)> starter;
    return starter;
}
} // namespace

bool startWindowDrag(QWidget *window, const QMouseEvent *event)
{
    if (!window || !event || event->type() != QEvent::MouseButtonPress)
        return false;
    QWindow *handle = window->window()->windowHandle();
    if (!handle)
        return false;
    if (moveStarter())
        return moveStarter()(handle);
    return handle->startSystemMove();
}

void setWindowMoveStarter(std::function<bool(QWindow *)> starter)
{
    moveStarter() = std::move(starter);
}

void WindowDragArea::mousePressEvent(QMouseEvent *event)
{
    startWindowDrag(this, event);
    event->accept();
}

void WindowDragArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept(); // never a second move
}
