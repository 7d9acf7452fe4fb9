#pragma once
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

// The one way every message box of the program is shown: the program's own box
// (InfoDlg, OKCancelDlg), the plain system box and the standard error box.
// A test installs a responder; every box then goes to the responder, which
// records it and answers it, instead of being shown. Nothing ever blocks on a
// modal box in a test.
namespace DialogSeam {

enum class Kind {
    ProgramBox, // TFrmMessageBox; mode is its tag 0-5
    PlainBox,   // the system's plain box with an OK button; mode is -1
    ErrorBox,   // the standard error box; mode is -1
};

struct Request
{
    int mode = -1;
    QString title;
    QString text;
    Kind kind = Kind::ProgramBox;
};

// Answers a box with the result the user's choice would give (1 OK, 2 Cancel,
// 6 Yes, 7 No). A responder may throw to stand for a box that fails to show.
using Responder = std::function<int(const Request &)>;

// An empty responder restores the real boxes.
void setResponder(Responder responder);
Responder responder();
bool hasResponder();
// Hands the request to the responder; only valid while one is set.
int respond(const Request &request);

// The answer of the first button of a box: what the user would usually pick.
int firstButtonResult(const Request &request);

} // namespace DialogSeam

// For tests: while it lives, every box is recorded and answered, from a queue
// of answers first and then with the first button's result. Restores the
// previous responder when it goes.
class ScopedDialogResponder
{
public:
    ScopedDialogResponder();
    ~ScopedDialogResponder();
    ScopedDialogResponder(const ScopedDialogResponder &) = delete;
    ScopedDialogResponder &operator=(const ScopedDialogResponder &) = delete;

    void queueAnswer(int result);
    // The next box fails to show: the responder throws std::runtime_error with
    // this message.
    void queueFailure(const QString &message);

    const QList<DialogSeam::Request> &requests() const { return m_requests; }
    QStringList texts() const;
    int count() const { return int(m_requests.size()); }
    DialogSeam::Request last() const;
    void clear() { m_requests.clear(); }

private:
    struct Answer
    {
        int result = 0;
        QString failure;
    };

    int answer(const DialogSeam::Request &request);

    QList<DialogSeam::Request> m_requests;
    QQueue<Answer> m_answers;
    DialogSeam::Responder m_previous;
};
