/*
 * Drives a modal window with timers while that window's own event loop runs. A poll every 20 ms
 * calls find until it returns a visible window, then act stops both timers and runs the action
 * once. A single-shot give-up timer starts together with the poll and restarts after an action
 * that leaves the window visible; when it fires, it fails the test and closes whatever is still
 * open. m_window is a QPointer, so a window deleted by the action reads as null.
 */
#include "support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QtTest>

namespace {

void closeWindow(QWidget *window)
{
    // A dialog is rejected so that its exec() call returns; any other window is closed.
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}

} // namespace

ModalDriver::ModalDriver(std::function<QWidget *()> find, std::function<void(QWidget *)> action, int timeoutMs)
    : m_find(std::move(find))
    , m_action(std::move(action))
{
    // The timers only fire while some event loop runs, such as the modal window's own loop.
    m_poll.setInterval(20);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        QWidget *window = m_find();
        if (window && window->isVisible())
            act(window);
    });
    m_giveUp.setSingleShot(true);
    m_giveUp.setInterval(timeoutMs);
    connect(&m_giveUp, &QTimer::timeout, this, &ModalDriver::giveUp);
    m_poll.start();
    m_giveUp.start();
}

void ModalDriver::act(QWidget *window)
{
    m_poll.stop();
    m_giveUp.stop();
    // m_shown never goes above 1, because the poll is stopped before the action and is never
    // started again.
    ++m_shown;
    m_window = window;
    m_action(window);
    if (!m_window || !m_window->isVisible())
        return;
    // A failed check inside the action must not leave the modal loop running;
    // otherwise the window may still be closing (a fading box).
    if (QTest::currentTestFailed())
        closeWindow(m_window);
    else
        m_giveUp.start();
}

void ModalDriver::giveUp()
{
    m_poll.stop();
    // The window never showed: the test fails, and the active modal widget, if any, is closed so
    // the test's own blocking call can return.
    if (!m_shown) {
        QTest::qFail("the modal window never showed", __FILE__, __LINE__);
        if (QWidget *modal = QApplication::activeModalWidget())
            closeWindow(modal);
    } else if (m_window && m_window->isVisible()) {
        QTest::qFail("the modal window stayed open after the action", __FILE__, __LINE__);
        closeWindow(m_window);
    }
}
