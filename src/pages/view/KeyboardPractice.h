#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class BrowserView;
class QKeyEvent;

// Keyboard practice on question pages: one question is current and visibly
// marked, and keys act on it as the mouse would, through the page's own
// buttons and options (so the page actions, the progress panel and the
// records follow exactly as after a click):
//
//   A-E, 1-5   pick that option (a check box is ticked or unticked)
//   Enter      confirm the options ticked and go on to the next question
//   Left, J    previous question          Right, K   next question
//   Space      show or hide the answer    F          add or remove the favourite
//   ?          show or hide the key help line
//
// Keys typed into a text box stay there (Esc leaves the box). The page's
// script in the program's own script world does the work; keys pressed while
// another control of the window has the focus are handed on with press().
// Clicking into a question makes it current too.
class KeyboardPractice : public QObject
{
    Q_OBJECT
public:
    explicit KeyboardPractice(BrowserView *view);

    // The key as the page script names it, or an empty string for a key it
    // does not handle (modifiers other than Shift included).
    static QString keyName(const QKeyEvent *event);

    // A key pressed elsewhere in the window, for the page.
    void press(const QString &key);
    // Recite mode: every answer and explanation shown, options resting; off
    // again hides every answer, keeping what was picked.
    void setRecite(bool on);
    void toggleHelp();
    // Makes the question numbered `number` current (the progress panel's jump).
    void goToNumber(int number);

    // The key help line.
    static QString helpText();

public slots:
    // Called by the page script: the current question changed.
    void current(int number, const QString &id);

signals:
    // The current question: its number on the page (0 when it has none) and
    // its LEVEL_ID.
    void currentQuestion(int number, qint64 id);

private:
    void run(const QString &script);
    QPointer<BrowserView> m_view;
};
