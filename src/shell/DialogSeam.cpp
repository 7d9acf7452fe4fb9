/*
 * Holds two process-wide hooks, one for message boxes and one for file dialogs, each kept as a
 * function-local static that starts empty. respond() and respondFile() call a copy of the current
 * hook. ScopedDialogResponder installs lambdas that record every request and answer it from its
 * own queues. Its destructor puts back the hooks that were there before.
 */
#include "shell/DialogSeam.h"

#include <stdexcept>

namespace DialogSeam {
namespace {
Responder &current()
{
    static Responder responder;
    return responder;
}
} // namespace

void setResponder(Responder responder)
{
    current() = std::move(responder);
}

Responder responder()
{
    return current();
}

bool hasResponder()
{
    return bool(current());
}

int respond(const Request &request)
{
    // A copy, so that a responder that replaces itself stays alive while it runs.
    const Responder responder = current();
    if (!responder)
        throw std::logic_error("DialogSeam::respond called without a responder");
    return responder(request);
}

int firstButtonResult(const Request &request)
{
    // Program boxes of modes 4 and 5 answer 6 (Yes). Every other request answers 1 (OK).
    if (request.kind == Kind::ProgramBox && (request.mode == 4 || request.mode == 5))
        return 6;
    return 1;
}

namespace {
FileResponder &currentFiles()
{
    static FileResponder responder;
    return responder;
}
} // namespace

void setFileResponder(FileResponder responder)
{
    currentFiles() = std::move(responder);
}

FileResponder fileResponder()
{
    return currentFiles();
}

bool hasFileResponder()
{
    return bool(currentFiles());
}

QString respondFile(const FileRequest &request)
{
    // Taken as a copy for the same reason as in respond().
    const FileResponder responder = currentFiles();
    if (!responder)
        throw std::logic_error("DialogSeam::respondFile called without a responder");
    return responder(request);
}

} // namespace DialogSeam

// The installed lambdas capture this, which is why copying is deleted. Nested scopes restore
// correctly only when they are destroyed in reverse order of creation.
ScopedDialogResponder::ScopedDialogResponder()
    : m_previous(DialogSeam::responder()) // nested responders unwind in order
    , m_previousFiles(DialogSeam::fileResponder())
{
    DialogSeam::setResponder([this](const DialogSeam::Request &request) { return answer(request); });
    DialogSeam::setFileResponder([this](const DialogSeam::FileRequest &request) { return answerFile(request); });
}

ScopedDialogResponder::~ScopedDialogResponder()
{
    DialogSeam::setResponder(m_previous);
    DialogSeam::setFileResponder(m_previousFiles);
}

void ScopedDialogResponder::queueFile(const QString &path)
{
    m_files.enqueue(path);
}

void ScopedDialogResponder::queueFileCancel()
{
    // A null path is the cancel answer.
    m_files.enqueue(QString());
}

QString ScopedDialogResponder::answerFile(const DialogSeam::FileRequest &request)
{
    m_fileRequests << request;
    // The request is recorded first. With nothing queued, the dialog counts as cancelled.
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

void ScopedDialogResponder::queueAnswer(int result)
{
    m_answers.enqueue(Answer{result, QString()});
}

void ScopedDialogResponder::queueFailure(const QString &message)
{
    m_answers.enqueue(Answer{0, message});
}

QStringList ScopedDialogResponder::texts() const
{
    QStringList result;
    for (const DialogSeam::Request &request : m_requests)
        result << request.text;
    return result;
}

DialogSeam::Request ScopedDialogResponder::last() const
{
    // A default Request when nothing has been recorded.
    return m_requests.isEmpty() ? DialogSeam::Request() : m_requests.constLast();
}

int ScopedDialogResponder::answer(const DialogSeam::Request &request)
{
    // Recorded before the answer is chosen, so a box queued to fail is still counted.
    m_requests << request;
    if (m_answers.isEmpty())
        return DialogSeam::firstButtonResult(request);
    const Answer next = m_answers.dequeue();
    if (!next.failure.isEmpty())
        throw std::runtime_error(next.failure.toStdString());
    return next.result;
}
