#pragma once
#include <QtGlobal>

class Connection;

// The user's records of questions (tbl_collect) and the mirror of the question
// tree that lists, per record kind, the chapters holding such records
// (COLLECT_TREE). Every writer here keeps the two in step inside one
// transaction: a failure leaves both as they were.
namespace Records {

// FUNCTION_TYPE of tbl_collect and COLLECT_TREE.
enum Kind { Favourite = 1, Note = 2, ErrorQuestion = 3, SearchHit = 4 };

// A question as records name it: its LEVEL_ID, the tree code of its table
// (stored as LEVEL_TYPE) and its chapter.
struct QuestionRef
{
    qint64 levelId = 0;
    int code = 0;
    qint64 treeId = 0;
};

// Copies a chapter and its ancestors into COLLECT_TREE for a kind, from the
// bottom up, until a node already mirrored for that kind is met (at most three
// nodes: the question tree has three levels). A node missing from the question
// tree ends the walk.
void mirrorChapter(Connection &connection, int kind, qint64 treeId);

// The reverse walk after records of a kind were removed from a chapter: the
// chapter's node goes when no record of the kind is left in it, then each
// ancestor that no longer has a child node of the kind, at most three nodes.
void unmirrorChapter(Connection &connection, int kind, qint64 treeId);

// A record of a kind for a question, with its chapter mirrored into
// COLLECT_TREE, in one transaction. A question that already has a record of
// the kind under its tree code gets no second row. Returns whether a row was
// added.
bool addRecord(Connection &connection, int kind, const QuestionRef &question);

// Favourites. Adding a question that already is a favourite (under its tree
// code) adds no second row; removing removes its favourite rows of that tree
// code. Both keep COLLECT_TREE in step. Return whether a row was added / removed.
inline bool addFavourite(Connection &connection, const QuestionRef &question)
{
    return addRecord(connection, Favourite, question);
}
bool removeFavourite(Connection &connection, const QuestionRef &question);

// How many records of a kind a question has under a tree code (the captions of
// a question's buttons follow these counts).
qint64 countOf(Connection &connection, int kind, qint64 levelId, int code);

} // namespace Records
