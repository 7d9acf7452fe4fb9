/*
 * Keeps two replaceable callbacks in function-local statics, one for the note dialog and one for
 * the feedback dialog, and routes openNote() and openFeedback() to them. When a callback is empty,
 * placeholder() runs instead: it shows a modal 480×240 CaptionedDialog carrying the dialog's
 * object name and caption, and returns once it closes.
 */
#include "shell/QuestionDialogs.h"

#include "shell/CaptionedDialog.h"

namespace QuestionDialogs {

namespace {

Opener &noteOpener()
{
    static Opener opener;
    return opener;
}

Opener &feedbackOpener()
{
    static Opener opener;
    return opener;
}

void placeholder(QWidget *owner, const char *name, const char *caption)
{
    CaptionedDialog dialog(QLatin1String(name), QString::fromUtf8(caption), owner);
    dialog.resize(480, 240);
    dialog.exec();
}

} // namespace

void setNoteOpener(Opener opener)
{
    noteOpener() = std::move(opener);
}

void setFeedbackOpener(Opener opener)
{
    feedbackOpener() = std::move(opener);
}

void openNote(QWidget *owner, const Records::QuestionRef &question)
{
    if (noteOpener())
        noteOpener()(owner, question);
    else
        placeholder(owner, "Frm_Notes", "笔记");
}

void openFeedback(QWidget *owner, const Records::QuestionRef &question)
{
    if (feedbackOpener())
        feedbackOpener()(owner, question);
    else
        placeholder(owner, "Frm_Feedback", "错题反馈");
}

} // namespace QuestionDialogs
