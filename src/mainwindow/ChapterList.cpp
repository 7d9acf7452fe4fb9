#include "mainwindow/ChapterList.h"

#include "store/DataModule.h"
#include "store/QuestionTables.h"

namespace {

// A chapter's question count, or 0 for a code without questions.
qint64 chapterCount(Query &query, int code, qint64 treeId)
{
    const QString sql = QuestionTables::countSql(code, treeId);
    if (sql.isEmpty())
        return 0;
    TDm_Sqlite::openSql(query, sql);
    return query.fields(0).asInteger();
}

} // namespace

qint64 totalQuestionCount(TDm_Sqlite &dm)
{
    Query &tree = dm.Qry_Temp;
    TDm_Sqlite::openSql(tree, QStringLiteral("select * from ICOM_QUESTION_TREE_TABLE"));
    qint64 total = 0;
    for (tree.first(); !tree.eof(); tree.next())
        total += chapterCount(dm.Qry_Temp_Detail, int(tree.fieldByName(QStringLiteral("level_type")).asInteger()),
                              tree.fieldByName(QStringLiteral("TREE_ID")).asInteger());
    return total;
}

void buildChapterList(TDm_Sqlite &dm, qint64 nodeTreeId)
{
    TDm_Sqlite::execSql(dm.Qry_Temp, QStringLiteral("delete from tbl_temp_threetree"));
    Connection &connection = dm.UniConnection_Lm;
    connection.startTransaction();
    try {
        Query &chapters = dm.Qry_Three_Level;
        TDm_Sqlite::openSql(chapters,
                            QStringLiteral("select ORDERNUMBER,tree_id,tree_title,level_type from ICOM_QUESTION_TREE_TABLE a "
                                           "where a.ico_tree_id=")
                                + QString::number(nodeTreeId) + QStringLiteral(" order by ORDERNUMBER"));
        int n = 0;
        for (chapters.first(); !chapters.eof(); chapters.next()) {
            const qint64 treeId = chapters.fieldByName(QStringLiteral("TREE_ID")).asInteger();
            const Field levelType = chapters.fieldByName(QStringLiteral("level_type"));
            connection.execCached(
                QStringLiteral("insert into tbl_temp_threetree (TREE_ID,tree_title,level_type,problem_count,chapters,ORDERNUMBER) "
                               "values (?,?,?,?,?,?)"),
                {treeId, chapters.fieldByName(QStringLiteral("tree_title")).value(), levelType.value(),
                 chapterCount(dm.Qry_Temp, int(levelType.asInteger()), treeId),
                 QStringLiteral("第%1章").arg(++n), chapters.fieldByName(QStringLiteral("ORDERNUMBER")).value()});
        }
        connection.commit();
    } catch (...) {
        connection.rollback();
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
