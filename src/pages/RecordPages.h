#pragma once
#include "store/QuestionRows.h"

#include <QString>

#include <optional>

class Connection;

// The pages of recorded questions (favourites, notes, error questions, search
// hits) that the collections view shows for one chapter: the chapter's
// questions that have a record of the kind, in the blocks of the question
// pages with their four buttons. Each is a plain function of the chapter's
// recorded rows (QuestionRows::readRecordedChapter); nothing for a tree code
// the function does not take.
namespace RecordPages {

// Single-choice ("1") and multiple-choice ("2") chapters.
std::optional<QString> Single_Multi_Problem_Common(const QuestionRows::Chapter &chapter);
// Shared-stem chapters ("3") whose records name sub-questions: each recorded
// sub-question in a box of its own under the text of its stem.
std::optional<QString> CaseAnalyse_common(const QuestionRows::Chapter &chapter);
// Shared-stem chapters ("3") whose records name stems (search hits): each
// stem with all its sub-questions.
std::optional<QString> CaseAnalyse_read(const QuestionRows::Chapter &chapter);
// Past-paper chapters ("4"): recorded questions of kinds 1 and 2, and recorded
// questions of the groups (kinds 3 and 7) under the text of their stem.
std::optional<QString> ExercisePage(const QuestionRows::Chapter &chapter);

// The page of a chapter of a tree code for a record kind, as the collections
// view chooses it (code 3: by stems for search hits, else by sub-questions);
// nothing for codes without such a page.
std::optional<QString> chapterPage(Connection &connection, int code, qint64 treeId, int kind);

} // namespace RecordPages
