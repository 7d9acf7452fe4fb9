#pragma once
#include <QList>
#include <QString>

// The question-tree codes (LEVEL_TYPE of ICOM_QUESTION_TREE_TABLE) and the
// tables that hold a chapter's questions.
namespace QuestionTables {

// The level table of a tree code, or an empty string for a code without
// questions (anything but 1, 2, 3, 4, 6 and 8).
QString levelTable(int code);
// The option table of a tree code (codes 1 to 4), or an empty string.
QString optionTable(int code);

// The statement that counts a chapter's questions: the largest LEVEL_CODE of
// the chapter in its level table (code 6 counts sub-questions only). Empty for
// a code without questions. The tree id is pasted as a whole number.
QString countSql(int code, qint64 treeId);

// The same count as an expression over a row of ICOM_QUESTION_TREE_TABLE
// named `alias`: one statement can then count many chapters. `codes` limits
// it to the tree codes that occur (every code with questions when empty);
// any other code counts 0.
QString countExpression(const QString &alias, const QList<int> &codes = {});

// The tree codes that have question tables.
QList<int> codesWithQuestions();

} // namespace QuestionTables
