#pragma once
#include "exam/paper/PaperRows.h"

#include <QString>

// The body of an examination page: one question row with its options, the
// hidden verdict and answer holders and the right-answer box. Texts from the
// bank are HTML and go in as they stand.
namespace exam {

// The right letters of a question: the letters of its right options in
// option order, as stored.
QString rightLetters(const QVector<ExamOption> &options);

// Whether an option shows checked for a stored answer: its letter occurs in
// the answer, compared in upper case ("ac" checks A and C).
bool preChecked(const QString &optionCode, const QString &userAnswer);

// The page body. Before hand-in the right-answer box is hidden and holds the
// explanation; after it the box shows "正确答案：" and the right letters.
// Every option navigates to "http://scbt_" + lsid after the page script has
// judged the click. A sub-question repeats its stem above it; a row of any
// other kind, or a sub-question without a stem, gives an empty body.
QString examPageBody(const ExamPage &page, bool handedIn);

} // namespace exam
