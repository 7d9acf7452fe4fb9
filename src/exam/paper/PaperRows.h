#pragma once
#include "exam/paper/ExamKinds.h"

#include <QString>
#include <QVector>

#include <optional>

class Connection;

// Reading and answering the paper in the scratch tables. Every statement
// orders by lsid; values are bound.
namespace exam {

// A question row as the answer sheet needs it.
struct PaperRow
{
    int lsid = 0;
    int kind = 0;
    QString serino;   // the label on the answer sheet: "7", "31.2"
    int state = Unanswered;
};
// Every question row, in lsid order.
QVector<PaperRow> questionRows(Connection &connection);

// A section of the paper as problem_type_config describes it.
struct PaperSection
{
    int subjectTypeId = 0;   // 1 single, 2 multiple, 3 shared stem, 7 case
    QString title;
    int kind = 0;            // the kind of the question rows it holds: 1, 2, 99 or 88
};
// The sections of a level in paper order: all rows of problem_type_config for
// the deputy-senior paper, those of SUBJECT_TYPE_ID 2 and 7 for the senior one.
// A section's rows are those of its Real_Type_id; a row without a usable one
// takes the kind that goes with its SUBJECT_TYPE_ID.
QVector<PaperSection> paperSections(Connection &connection, TitleLevel level);
// The sections completed so that every question row belongs to exactly one:
// a kind listed twice keeps its first section, and a kind of the paper that no
// section lists gets one of its own at the end, with its usual title.
QVector<PaperSection> coverAllKinds(QVector<PaperSection> sections, const QVector<PaperRow> &rows);

// One option of a question as the page shows it.
struct ExamOption
{
    qint64 questionId = 0;
    QString code;        // the letter, in the bank's own case
    QString value;
    bool right = false;
};

// Everything a page of the examination shows.
struct ExamPage
{
    int lsid = 0;
    int kind = 0;
    QString levelCode;     // number on the page (a sub-question: its place in the stem)
    QString levelValue;
    QString explain;
    QString upperLevelId;  // a sub-question's stem, "-1" or "" for none
    QString userAnswer;
    bool hasStem = false;
    QString stemCode;      // the stem's number
    QString stemValue;
    QVector<ExamOption> options; // in QUESTION_CODE order
};
// The page-th question row (1-based, in lsid order) with its stem and options;
// nothing past the last row. Options come from the question's own option table
// in the bank: LEVEL_ID is unique only within a table, so a single-choice
// question and a sub-question of the same paper may share one, and their
// copies in ICOM_Person_Machine_Answer could not be told apart.
std::optional<ExamPage> readExamPage(Connection &connection, int page);

// The answer state a page's verdict holder stands for: "right" 1, "error" 2,
// anything else 0.
AnswerState stateOfVerdict(const QString &verdict);

// Stores the state and the picked letters of the question row `lsid` and
// returns how many questions are answered now. Returns -1 (and writes
// nothing) when the paper has no such question row.
int recordAnswer(Connection &connection, int lsid, AnswerState state, const QString &answer);
int answeredCount(Connection &connection);

// Rows and unanswered rows per answerable kind, for the section gate.
struct KindCounts
{
    int single = 0, singleOpen = 0;
    int multiple = 0, multipleOpen = 0;
    int shared = 0, sharedOpen = 0;
    int cases = 0, casesOpen = 0;
};
KindCounts kindCounts(Connection &connection);

// The usual title of a section of a kind ("单选题", …).
QString defaultSectionTitle(int kind);

} // namespace exam
