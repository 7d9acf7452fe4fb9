#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

// Acts on a modal window once it shows: `find` names the window, `action`
// runs on it inside the window's own loop and closes it. A window that does
// not show within the time-out (whatever is modal then is closed), or that
// stays open after the action, fails the test and is closed, so that no test
// waits forever. The driver acts while it lives.
class ModalDriver : public QObject
{
public:
    ModalDriver(std::function<QWidget *()> find, std::function<void(QWidget *)> action, int timeoutMs = 20000);

    // How often the action ran: 0 or 1.
    int shown() const { return m_shown; }

private:
    void act(QWidget *window);
    void giveUp();

    std::function<QWidget *()> m_find;
    std::function<void(QWidget *)> m_action;
    QTimer m_poll;
    QTimer m_giveUp;
    QPointer<QWidget> m_window;
    int m_shown = 0;
};
