#pragma once
#include "exam/paper/ExamKinds.h"
#include "exam/paper/PaperRows.h"

#include <QString>
#include <QVector>

#include <optional>

class Connection;

// Hand-in: the score of every section into TBL_KNOWLEDGE_SCORE and the wrongly
// answered questions into the user's error questions.
namespace exam {

// Points of one question of a section with n question rows: single choice 1,
// multiple choice 2, the shared-stem section shares 24 points and the case
// section 36 (deputy-senior) or 50 (senior), each share rounded to two
// decimals. No rule for any other section, and none for an empty one.
std::optional<double> pointsPerQuestion(int subjectTypeId, int n, TitleLevel level);

// The share of right answers as a whole percentage: right / n rounded to two
// decimals, halves to the even neighbour, times 100 (3 of 8 gives 38, 1 of 8
// gives 12).
double accuracyPercent(int right, int n);

// One row of TBL_KNOWLEDGE_SCORE.
struct SectionScore
{
    QString subjectTypeId;
    QString title;
    int problemTotal = 0;
    int rightTotal = 0;
    double scoreTotal = 0;
    double score = 0;
    double accuracy = 0;
};

// The score of a section from the answer states of its question rows; none
// for an empty section or one without a points rule.
std::optional<SectionScore> scoreSection(const PaperSection &section, const QVector<int> &states, TitleLevel level);

struct HandInResult
{
    QVector<SectionScore> scores;
    int filed = 0; // error questions added
};

// Scores the paper in the scratch tables section by section (sections without
// rows or points rule get no row and the walk goes on), replaces the rows of
// TBL_KNOWLEDGE_SCORE with the new ones and files every wrongly answered
// question as an error question. One transaction: a failure (DbError) leaves
// the scores, the records and the collections tree as they were.
HandInResult handInPaper(Connection &connection, const QVector<PaperSection> &sections, TitleLevel level);

// Files a wrongly answered question as an error question (tbl_collect, kind
// 3) with the section's SUBJECT_TYPE_ID as LEVEL_TYPE, and mirrors its chapter
// into the collections tree. A question already filed is not filed again. The
// same LEVEL_ID in another level table is another question: codes 1 and 2
// name their own tables, 3 and 7 both name the shared-stem table. Returns
// whether a row was added.
bool fileErrorQuestion(Connection &connection, qint64 levelId, int subjectTypeId, qint64 treeId);

// The rows of TBL_KNOWLEDGE_SCORE in the order they were written.
QVector<SectionScore> knowledgeScores(Connection &connection);

} // namespace exam
