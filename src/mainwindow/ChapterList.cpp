#include "mainwindow/ChapterList.h"

#include "store/DataModule.h"
#include "store/QuestionTables.h"
#include "store/Transaction.h"

qint64 totalQuestionCount(TDm_Sqlite &dm)
{
    // Every node's count (the largest LEVEL_CODE of its table) added up in one
    // statement; nodes of codes without a question table add nothing.
    const QVariant total = dm.UniConnection_Lm.scalar(
        QStringLiteral("select sum(%1) from ICOM_QUESTION_TREE_TABLE t").arg(QuestionTables::countExpression(QStringLiteral("t"))));
    return total.toLongLong();
}

namespace {

// After the table was emptied, its row ids run 1, 2, … in insert order, unless
// a column of it is the row id (a table of another make might declare one).
bool rowIdsNumberTheList(Connection &c)
{
    for (const QVariantList &column : c.selectRows(QStringLiteral("PRAGMA table_info(tbl_temp_threetree)")))
        if (column.value(5).toInt() != 0)
            return false;
    return true;
}

} // namespace

void buildChapterList(TDm_Sqlite &dm, qint64 nodeTreeId)
{
    Connection &c = dm.UniConnection_Lm;
    // Only the question tables of the codes this node's chapters have.
    QList<int> codes;
    for (const QVariantList &row : c.selectRows(
             QStringLiteral("select distinct LEVEL_TYPE from ICOM_QUESTION_TREE_TABLE where ico_tree_id=?"), {nodeTreeId}))
        codes << row.value(0).toInt();
    codes.removeIf([](int code) { return QuestionTables::levelTable(code).isEmpty(); });

    try {
        Transaction work(c);
        c.execSql(QStringLiteral("delete from tbl_temp_threetree"));
        // In ORDERNUMBER order into the emptied table: row ids then follow the
        // list order and number the chapters.
        c.execSql(QStringLiteral("insert into tbl_temp_threetree (ORDERNUMBER,tree_id,tree_title,level_type,problem_count) "
                                 "select ORDERNUMBER,tree_id,tree_title,level_type,%1 from ICOM_QUESTION_TREE_TABLE a "
                                 "where a.ico_tree_id=? order by ORDERNUMBER")
                      .arg(codes.isEmpty() ? QStringLiteral("0") : QuestionTables::countExpression(QStringLiteral("a"), codes)),
                  {nodeTreeId});
        c.execSql(rowIdsNumberTheList(c)
                      ? QStringLiteral("update tbl_temp_threetree set chapters='第' || rowid || '章'")
                      : QStringLiteral("update tbl_temp_threetree set chapters='第' || (select count(*) from tbl_temp_threetree b "
                                       "where b.rowid <= tbl_temp_threetree.rowid) || '章'"));
        work.commit();
    } catch (...) {
        // The list shows what the table holds: nothing of the failed build.
        try {
            dm.Qry_Three_Tree.open();
        } catch (...) {
        }
        throw;
    }
    // The grid shows the new list with its first row current.
    dm.Qry_Three_Tree.open();
}
