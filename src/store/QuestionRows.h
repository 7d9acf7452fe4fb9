#pragma once
#include <QHash>
#include <QString>
#include <QVector>

class Connection;

// Rows of the question bank as the page builders read them. Values come as
// the pages print them (fieldText() in store/Query.h): text as stored, NULL as
// "", whole numbers without a fraction.
namespace QuestionRows {

// One row of a level table: a question, a stem or a sub-question.
struct Level
{
    qint64 levelId = 0;
    qint64 treeId = 0;
    qint64 upperLevelId = -1;   // the stem, or -1
    QString levelCode;          // LEVEL_CODE, the number printed
    QString levelValue;         // the question or stem text (HTML)
    QString explainValue;
    QString configId;           // config_id, "" when NULL
    QString levelType;          // level_type of the mixed and group tables, else ""
    QString answerCount;        // Answer_Count of shared-option stems, else ""
    QString answer;             // ANSWER of shared-option sub-questions, else ""
};

// One option of a choice question, in letter order.
struct Option
{
    qint64 questionId = 0;
    qint64 levelId = 0;
    QString code;    // QUESTION_CODE, the letter
    QString value;   // QUESTION_VALUE
    bool right = false;   // IF_RIGHT reads 1
};

// Everything a page of one chapter needs, read in a few statements instead of
// a few per question. Rows keep the order of the statement that selects them.
struct Chapter
{
    int code = 0;        // the chapter's tree code
    qint64 treeId = 0;
    QVector<Level> rows;                       // by config_id, LEVEL_CODE (code 4: by level_type, LEVEL_CODE)
    QHash<qint64, QVector<Level>> subsOf;      // stem LEVEL_ID -> its sub-questions by config_id, LEVEL_CODE
    QHash<qint64, QVector<Option>> optionsOf;  // LEVEL_ID -> its options by QUESTION_CODE
    QHash<qint64, qint64> favourites;          // LEVEL_ID -> favourite records under the chapter code
    QHash<qint64, qint64> notes;               // LEVEL_ID -> note records under the chapter code
    QHash<qint64, Level> stems;                // recorded chapters: the stems of recorded sub-questions
    QHash<QString, QString> kindTitles;        // config_id -> title of its question kind (headings)

    // The heading title of a config_id; empty when it names no kind.
    QString kindTitle(const QString &configId) const { return kindTitles.value(configId); }

    const QVector<Level> &subs(qint64 stem) const;
    const QVector<Option> &options(qint64 levelId) const;
};

// Reads a chapter of a tree code with a level table (1, 2, 3, 4, 6, 8); an
// empty Chapter for any other code. Its rows are every row of the chapter
// (codes 1, 2, 4, 6) or its stems (codes 3 and 8); the sub-questions of its
// stems are read under them.
Chapter readChapter(Connection &connection, int code, qint64 treeId);

// The recorded questions of a chapter: the rows of its level table joined with
// the records of one kind that name a question of that table (one row per
// record), by config_id, LEVEL_CODE, with
// their options, sub-questions (code 3) and record counts. For the collections
// view's pages.
Chapter readRecordedChapter(Connection &connection, int code, qint64 treeId, int kind);


} // namespace QuestionRows
