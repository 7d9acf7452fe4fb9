#pragma once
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

} // namespace QuestionTables
