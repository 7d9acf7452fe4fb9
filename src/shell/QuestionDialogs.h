#pragma once
#include "store/Records.h"

#include <functional>

class QWidget;

// The two dialogs a question page opens for one of its questions: the note
// dialog and the error-report dialog. Pages live below the windows that
// implement the dialogs, so those windows register themselves here at start;
// the page-action code only asks for "the note dialog of this question".
// Both run modally and return when the dialog has closed.
namespace QuestionDialogs {

using Opener = std::function<void(QWidget *owner, const Records::QuestionRef &question)>;

void setNoteOpener(Opener opener);
void setFeedbackOpener(Opener opener);

// Without a registered dialog a plain placeholder window with the dialog's
// caption is shown modally instead.
void openNote(QWidget *owner, const Records::QuestionRef &question);
void openFeedback(QWidget *owner, const Records::QuestionRef &question);

} // namespace QuestionDialogs
