/*
 * Adds and removes records of a kind in tbl_collect, and keeps COLLECT_TREE in step with them.
 * COLLECT_TREE is a per-kind copy of the question-tree rows above recorded questions. addRecord()
 * inserts a record and then mirrors its chapter and up to two ancestors. removeFavourite() deletes
 * a record and then unmirrors the nodes left with nothing under them. Each change runs inside a
 * Transaction that commits at the end.
 */
#include "store/Records.h"

#include "store/Connection.h"
#include "store/Transaction.h"

namespace Records {

namespace {

// Mirroring walks at most three nodes: the chapter and two ancestors.
const int kTreeLevels = 3;

struct TreeNode
{
    bool found = false;
    QVariant parent;
    QVariant subject;
    QVariant title;
    QVariant code;
};

TreeNode questionTreeNode(Connection &c, qint64 treeId)
{
    TreeNode node;
    const QVariantList row = c.firstRow(QStringLiteral("select ICO_TREE_ID, SUBJECT_ID, TREE_TITLE, LEVEL_TYPE from "
                                                      "ICOM_QUESTION_TREE_TABLE where TREE_ID=?"),
                                       {treeId});
    if (row.isEmpty())
        return node;
    node.found = true;
    node.parent = row.value(0);
    node.subject = row.value(1);
    node.title = row.value(2);
    node.code = row.value(3);
    return node;
}

qint64 count(Connection &c, const QString &sql, const QVariantList &params)
{
    // An empty result reads as 0.
    return c.firstRow(sql, params).value(0).toLongLong();
}

} // namespace

void mirrorChapter(Connection &c, int kind, qint64 treeId)
{
    Transaction work(c);
    // Each pass copies one node's tree row, then climbs to its ICO_TREE_ID; a NULL parent reads as
    // 0.
    qint64 node = treeId;
    for (int pass = 0; pass < kTreeLevels; ++pass) {
        if (count(c, QStringLiteral("select count(*) from COLLECT_TREE where FUNCTION_TYPE=? and TREE_ID=?"), {kind, node}) != 0)
            break; // already mirrored: so are its ancestors
        const TreeNode row = questionTreeNode(c, node);
        if (!row.found)
            break;
        c.execCached(QStringLiteral("insert into COLLECT_TREE (TREE_ID, ICO_TREE_ID, SUBJECT_ID, TREE_TITLE, LEVEL_TYPE, "
                                    "FUNCTION_TYPE) values (?,?,?,?,?,?)"),
                     {node, row.parent, row.subject, row.title, row.code, kind});
        node = row.parent.toLongLong();
    }
    work.commit();
}

void unmirrorChapter(Connection &c, int kind, qint64 treeId)
{
    Transaction work(c);
    qint64 node = treeId;
    for (int pass = 0; pass < kTreeLevels; ++pass) {
        // The chapter stays while any record of this kind names it, and an ancestor stays while
        // any mirrored child of this kind points to it. Example: removing the last favourite of
        // chapter 12, whose parent 5 still has mirrored chapter 13, deletes 12's row and stops at
        // 5.
        const qint64 left = pass == 0
            ? count(c, QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=? and tree_id=?"), {kind, node})
            : count(c, QStringLiteral("select count(*) from COLLECT_TREE where FUNCTION_TYPE=? and ICO_TREE_ID=?"), {kind, node});
        if (left != 0)
            break;
        c.execCached(QStringLiteral("delete from COLLECT_TREE where FUNCTION_TYPE=? and TREE_ID=?"), {kind, node});
        const TreeNode row = questionTreeNode(c, node);
        if (!row.found)
            break;
        node = row.parent.toLongLong();
    }
    work.commit();
}

qint64 countOf(Connection &c, int kind, qint64 levelId, int code)
{
    return count(c, QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=? and LEVEL_ID=? and LEVEL_TYPE=?"),
                 {kind, levelId, code});
}

bool addRecord(Connection &c, int kind, const QuestionRef &q)
{
    Transaction work(c);
    // An existing record leaves the tables unchanged and returns false. The match is on LEVEL_ID
    // and tree code, not on tree id.
    if (countOf(c, kind, q.levelId, q.code) != 0) {
        work.commit();
        return false;
    }
    c.execCached(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE) values (?,?,?,?)"),
                 {q.levelId, q.code, q.treeId, kind});
    mirrorChapter(c, kind, q.treeId);
    work.commit();
    return true;
}

bool removeFavourite(Connection &c, const QuestionRef &q)
{
    Transaction work(c);
    // had is taken before the delete, which removes every matching row. The unmirror runs either
    // way.
    const bool had = countOf(c, Favourite, q.levelId, q.code) != 0;
    c.execCached(QStringLiteral("delete from tbl_collect where FUNCTION_TYPE=? and LEVEL_ID=? and LEVEL_TYPE=?"),
                 {int(Favourite), q.levelId, q.code});
    unmirrorChapter(c, Favourite, q.treeId);
    work.commit();
    return had;
}

} // namespace Records
