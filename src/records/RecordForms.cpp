/*
 * Installs this module's note and error-report windows as the dialogs that question pages open.
 */
#include "records/RecordForms.h"

#include "shell/QuestionDialogs.h"

void registerQuestionDialogs()
{
    QuestionDialogs::setNoteOpener(&TFrm_Notes::openFor);
    QuestionDialogs::setFeedbackOpener(&TFrm_Feedback::openFor);
}
