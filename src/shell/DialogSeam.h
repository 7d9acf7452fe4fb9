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

// The system's file dialogs go the same way: a test installs a file responder,
// which records each dialog and names the file the user would choose.
enum class FileKind { Save, Open };

struct FileRequest
{
    FileKind kind = FileKind::Open;
    QString filter;    // "label|mask", e.g. "All files (*.db3)|*.*"
    QString fileName;  // the proposed file name (save dialogs)
    QString folder;    // the folder the dialog opens in
};

// Answers a file dialog with the chosen full path, or an empty string for a
// cancel.
using FileResponder = std::function<QString(const FileRequest &)>;

// An empty responder restores the real dialogs.
void setFileResponder(FileResponder responder);
FileResponder fileResponder();
bool hasFileResponder();
QString respondFile(const FileRequest &request);

} // namespace DialogSeam

// For tests: while it lives, every box is recorded and answered, from a queue
// of answers first and then with the first button's result; every file dialog
// is recorded and answered from a queue of file names, and cancelled when the
// queue is empty. Restores the previous responders when it goes.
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
    // The next file dialog returns this full path ...
    void queueFile(const QString &path);
    // ... or is cancelled.
    void queueFileCancel();

    const QList<DialogSeam::Request> &requests() const { return m_requests; }
    QStringList texts() const;
    int count() const { return int(m_requests.size()); }
    DialogSeam::Request last() const;
    void clear() { m_requests.clear(); }

    const QList<DialogSeam::FileRequest> &fileRequests() const { return m_fileRequests; }

private:
    struct Answer
    {
        int result = 0;
        QString failure;
    };

    int answer(const DialogSeam::Request &request);
    QString answerFile(const DialogSeam::FileRequest &request);

    QList<DialogSeam::Request> m_requests;
    QQueue<Answer> m_answers;
    DialogSeam::Responder m_previous;
    QList<DialogSeam::FileRequest> m_fileRequests;
    QQueue<QString> m_files;
    DialogSeam::FileResponder m_previousFiles;
};
