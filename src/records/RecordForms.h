#pragma once
// The windows of the study records, one class per window.
#include "records/FeedbackForm.h"
#include "records/NotesForm.h"
#include "records/ProblemSearchForm.h"
#include "records/SetDateForm.h"

// Makes the note and error-report dialogs the ones that question pages open
// (shell/QuestionDialogs.h). The main window calls it when it is created.
void registerQuestionDialogs();
