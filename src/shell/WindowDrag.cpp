/*
 * Starts a window-manager move of the top-level window under a press. The move goes through a
 * replaceable starter kept in a function-local static, or else through QWindow::startSystemMove().
 * WindowDragArea calls this on each press and accepts double-clicks without moving. titleBand()
 * builds the blue 34-pixel band with its title picture.
 */
#include "shell/WindowDrag.h"

#include "shell/PictureButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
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
    // Only a genuine press qualifies, so double-click events never start a move.
    if (!window || !event || event->type() != QEvent::MouseButtonPress)
        return false;
    // The handle of the top-level window is null until that window has a native window; then no
    // move starts.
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

TitleBand titleBand(QWidget *parent)
{
    TitleBand parts;
    parts.band = new WindowDragArea(parent);
    parts.band->setObjectName(QStringLiteral("rzpnlTop"));
    parts.band->setFixedHeight(34);
    parts.band->setAutoFillBackground(true);
    QPalette colours = parts.band->palette();
    colours.setColor(QPalette::Window, QColor(0x17, 0x5c, 0xa8));
    parts.band->setPalette(colours);
    parts.picture = decorationPicture(parts.band, QStringLiteral("Img_Right"), QStringLiteral("TitleBar.png"));
    return parts;
}
