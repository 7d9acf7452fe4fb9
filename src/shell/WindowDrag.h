#pragma once
#include <QWidget>

#include <functional>

class QLabel;
class QMouseEvent;
class QWindow;

// Moving a borderless window with the mouse. A press starts the platform's
// own window move (the window manager then follows the pointer until the button
// is released); the second press of a double-click starts nothing, since its
// release may reach the program before the window manager takes the move, which
// would leave the window stuck to the pointer.
//
// Returns whether a move was started.
bool startWindowDrag(QWidget *window, const QMouseEvent *event);

// For tests: counts or fakes the platform's move. An empty function restores it.
void setWindowMoveStarter(std::function<bool(QWindow *)> starter);

// An area (a title bar, a status area) that moves its window when pressed.
class WindowDragArea : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// The blue title band (34 pixels high) of the main and practice windows:
// named rzpnlTop, it moves its window when pressed, with the title-bar picture
// (Img_Right) stretched over it by the window's layout.
struct TitleBand
{
    WindowDragArea *band = nullptr;
    QLabel *picture = nullptr;
};
TitleBand titleBand(QWidget *parent);
