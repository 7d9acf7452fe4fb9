#pragma once
#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVector>

// A question bank in memory, as the bank tool builds it before writing the
// encrypted file. Built from a hand-written source or generated.
namespace bank {

// The option letters in order; a choice question has at most this many options.
inline const QString kOptionLetters = QStringLiteral("ABCDEFGHIJKLMNO");

struct OutlineItem
{
    qint64 id = 0;
    qint64 parent = -1;
    QString title;
    QString text;
    bool hasText = false;
};

struct TreeNode
{
    qint64 id = 0;
    qint64 parent = -1;
    QString title;
    int code = 0;       // LEVEL_TYPE: tree code of a chapter, 0 for inner nodes
    qint64 order = 0;   // ORDERNUMBER
    QString origin;     // where a source defines the node ("choice.json: tree[3]"), for messages
};

struct LevelRow
{
    qint64 id = 0;
    qint64 treeId = 0;
    qint64 levelCode = 0;
    qint64 upperId = -1;
    qint64 configId = 0;
    QString text;
    QString explain;
    QVariant kind;          // level_type of ICOM_ALL_LEVEL_TABLE / ICOM_EXERCISE_LEVEL_TABLE
    QVariant answerCount;   // Answer_Count of shared-option stems
    QVariant answer;        // ANSWER of shared-option sub-questions
};

struct OptionRow
{
    qint64 id = 0;
    qint64 levelId = 0;
    QString letter;
    QString text;
    bool right = false;
};

// The rows of one tree code's level table and option table.
struct QuestionTable
{
    QVector<LevelRow> rows;
    QVector<OptionRow> options;
};

struct SubjectType
{
    qint64 id = 0;
    QString title;
};

struct TypeConfig
{
    qint64 configId = 0;
    qint64 subjectTypeId = 0;
};

struct ProblemType
{
    qint64 configId = 0;
    qint64 subjectTypeId = 0;
    QString title;
    qint64 problemNo = 0;
    qint64 realTypeId = 0;
};

struct Bank
{
    QString kemuId;
    QString kemuMz;
    qint64 subjectId = 1;
    QVector<SubjectType> subjectTypes;
    QVector<TypeConfig> typeConfigs;
    QVector<ProblemType> problemTypes;
    QVector<OutlineItem> outline;
    QVector<TreeNode> tree;
    QMap<int, QuestionTable> tables;   // tree code → its tables

    // Answerable questions: every row of codes 1 and 2, the plain choice rows
    // of a mixed set, and sub-questions.
    static bool isQuestion(int code, const LevelRow &row);
    qint64 questionCount() const;
    // The answerable questions of each chapter (tree id → count).
    QHash<qint64, qint64> questionsPerChapter() const;
};

} // namespace bank
