#pragma once
#include "exam/paper/ExamKinds.h"

class Connection;
class QRandomGenerator;

namespace exam {

// How many top-level items of each kind a paper draws: the deputy-senior paper
// 20 single-choice, 10 multiple-choice, 8 shared stems and 8 cases; the senior
// paper 25 multiple-choice and 10 cases. Every stem brings all its sub-questions.
struct PaperPlan
{
    int single = 0;
    int multiple = 0;
    int sharedStems = 0;
    int caseStems = 0;
};
PaperPlan paperPlan(TitleLevel level);

// What a draw put into the scratch tables.
struct PaperSummary
{
    int single = 0;
    int multiple = 0;
    int sharedStems = 0;
    int caseStems = 0;
    int sharedStemQuestions = 0; // the window's Common_Problem_Count
    int caseQuestions = 0;

    int questionRows() const { return single + multiple + sharedStemQuestions + caseQuestions; }
};

// Empties the scratch tables (ICOM_Person_Machine and its options,
// ICOM_Person_Machine_Answer) and draws a new paper of the level from the bank,
// uniformly at random without repetition, in the order of the random draw.
//
// Numbering: the question rows (every kind but the stems) carry lsid 1, 2, 3 …
// without a gap, in paper order: single choice, multiple choice, the
// sub-questions of the shared stems, the sub-questions of the cases. A bank
// that cannot fill a section gives fewer rows and the next section follows on
// at once. Stems take a range of their own, numbered on from the single- and
// multiple-choice items; a sub-question is labelled (serino) with its stem's
// number, a dot and its place in the stem: "31.2". A stem without
// sub-questions keeps its number but adds no question row.
//
// `random` decides the draw: the program passes a generator seeded from the
// system, tests a seeded one. All or nothing; throws DbError.
PaperSummary drawPaper(Connection &connection, TitleLevel level, QRandomGenerator &random);

} // namespace exam
