#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of a size goes in an area: centred across and down, then
// raised by `raise` pixels. Integer division truncates towards zero, also for a
// window larger than the area.
QPoint centredIn(const QRect &area, const QSize &size, int raise = 0);

// Places a window in the middle of the available area of its screen.
void centreOnScreen(QWidget *window);

// Makes a window a transient child of `owner`'s window, so that a window
// manager stacks it above it and a modal window shown before it does not
// block it.
void setTransientOwner(QWidget *window, QWidget *owner);
