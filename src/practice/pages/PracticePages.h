#pragma once
#include "store/QuestionRows.h"

#include <QSet>
#include <QString>
#include <QVector>

#include <optional>

class Connection;

// The page bodies of the practice window, one builder per tree code. They are
// plain functions of a chapter's rows (QuestionRows::Chapter): no window, no
// view. WBLoadHTML wraps a body in the page frame.
//
// Every page starts with a heading naming the kind of its questions (the kind
// of the first row; on a mixed page a new heading wherever the kind changes).
// A kind without a title gets no heading. Every question has its own answer
// element, also one without a right option (its right letters are then empty).
namespace PracticePages {

// Single-choice (code 1) and multiple-choice (code 2) chapters.
QString Single_Multi_Problem(const QuestionRows::Chapter &chapter);
// Shared-stem groups (code 3): each stem, then its sub-questions; the stem's
// kind decides the inputs (0 radio buttons, 1 or empty check boxes).
QString CaseAnalyse(const QuestionRows::Chapter &chapter);
// Shared-option groups (code 8): a drop-down list per sub-question.
QString B_Radio(const QuestionRows::Chapter &chapter);
// Subjective questions (code 6): a text box and the reference answer.
QString Subjective(const QuestionRows::Chapter &chapter);
// Past-paper chapters (code 4) mixing every kind, by kind and number.
QString MixedPage(const QuestionRows::Chapter &chapter);

// The page of a chapter by its tree code; nothing for codes without a
// builder (0, 5, 7 and any other).
std::optional<QString> chapterPage(const QuestionRows::Chapter &chapter);
// Reads the chapter and builds its page.
std::optional<QString> chapterPage(Connection &connection, int code, qint64 treeId);

// The chapter with only the choice questions whose LEVEL_ID is in `ids`: a
// group (shared stem, or a group of a past-paper chapter) stays with just
// those of its sub-questions; groups left without any, subjective and
// shared-option questions go. The page of the result is built by the same
// builders (the wrong-answer drill).
QuestionRows::Chapter onlyQuestions(const QuestionRows::Chapter &chapter, const QSet<qint64> &ids);
// The numbers of the choice questions of a chapter (those a progress button
// stands for), in page order.
QVector<int> choiceNumbers(const QuestionRows::Chapter &chapter);

} // namespace PracticePages
