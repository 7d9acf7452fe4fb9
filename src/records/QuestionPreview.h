#pragma once
#include "store/Records.h"

#include <QString>

class Connection;

// The read-only view of one question in the note and error-report dialogs:
// its number and text, for a grouped question the text of its stem first, and
// its options as inputs that do nothing (no click handler, no answer, no
// explanation, no buttons). The result is a page body for WBLoadHTML; question
// texts are pasted as they stand (they may carry markup and pictures relative
// to the program folder).
//
// By the question's tree code:
//   1, 2  the question with radio (1) or check-box (2) inputs;
//   3     the group's stem, then the sub-question with the inputs of the
//         group's kind (0 or empty: radio, 1: check box, other kinds: none);
//   4     by the row's own kind in the mixed set: 1 and 2 as above, 3 and 7 as
//         a group (radio for 3, check box for 7), 6 and 8 as below;
//   6, 8  subjective and shared-option questions have no option rows: the
//         stem (which lists the shared options for 8), then the sub-question;
//   other codes, or a question that is not in its table: an empty body.
namespace QuestionPreview {

QString body(Connection &connection, const Records::QuestionRef &question);

} // namespace QuestionPreview
