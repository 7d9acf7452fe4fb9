/*
 * Holds the single bank connection and the named queries every window shares, all built on that
 * connection. The constructor gives most queries their starting SQL and makes the outline text
 * query follow the outline query's current row. DataModuleCreate opens the file, adds tables a
 * bank lacks, and opens the outline, its text and the question tree. On any DbError it closes the
 * connection and rethrows with a text that names the file. DataModuleDestroy closes the
 * connection, which each query follows through the connection's aboutToClose signal.
 */
#include "store/DataModule.h"

#include "store/CipherSettings.h"
#include "store/DbError.h"
#include "store/ProgramFolder.h"
#include "store/Schema.h"

#include <QDir>

// The global module. The destructor resets it only while it still names the module being
// destroyed.
TDm_Sqlite *Dm_Sqlite = nullptr;

// The header declares the connection before the queries, so it is built first. Each query can then
// connect to its aboutToClose signal while it is being constructed.
TDm_Sqlite::TDm_Sqlite(QObject *parent)
    : QObject(parent)
    , UniConnection_Lm(this)
    , Qry_Tree_KaoSDG(&UniConnection_Lm, QStringLiteral("Qry_Tree_KaoSDG"), this)
    , Qry_Detail_Tree_Content(&UniConnection_Lm, QStringLiteral("Qry_Detail_Tree_Content"), this)
    , Qry_Tree_KaoSProblem(&UniConnection_Lm, QStringLiteral("Qry_Tree_KaoSProblem"), this)
    , Qry_Three_Tree(&UniConnection_Lm, QStringLiteral("Qry_Three_Tree"), this)
    , Qry_Knowledge_Score(&UniConnection_Lm, QStringLiteral("Qry_Knowledge_Score"), this)
    , Qry_SetDate(&UniConnection_Lm, QStringLiteral("Qry_SetDate"), this)
    , Qry_Class_Answer(&UniConnection_Lm, QStringLiteral("Qry_Class_Answer"), this)
    , Qry_Temp(&UniConnection_Lm, QStringLiteral("Qry_Temp"), this)
    , Qry_Temp_Detail(&UniConnection_Lm, QStringLiteral("Qry_Temp_Detail"), this)
    , Qry_Detail_Content(&UniConnection_Lm, QStringLiteral("Qry_Detail_Content"), this)
    , Qry_Two_Level(&UniConnection_Lm, QStringLiteral("Qry_Two_Level"), this)
    , Qry_Radio_Answer(&UniConnection_Lm, QStringLiteral("Qry_Radio_Answer"), this)
    , Qry_Collect(&UniConnection_Lm, QStringLiteral("Qry_Collect"), this)
    , Qry_Tree_KsProblem(&UniConnection_Lm, QStringLiteral("Qry_Tree_KsProblem"), this)
    , Qry_Problem_Config(&UniConnection_Lm, QStringLiteral("Qry_Problem_Config"), this)
    , Qry_Upper_Level(&UniConnection_Lm, QStringLiteral("Qry_Upper_Level"), this)
    , Qry_Single_Edu(&UniConnection_Lm, QStringLiteral("Qry_Single_Edu"), this)
    , Qry_Class(&UniConnection_Lm, QStringLiteral("Qry_Class"), this)
    , Qry_Error_Feedback(&UniConnection_Lm, QStringLiteral("Qry_Error_Feedback"), this)
    , Qry_Problem_Search(&UniConnection_Lm, QStringLiteral("Qry_Problem_Search"), this)
    , Qry_Three_Level(&UniConnection_Lm, QStringLiteral("Qry_Three_Level"), this)
    , UniQuery2(&UniConnection_Lm, QStringLiteral("UniQuery2"), this)
{
    setObjectName(QStringLiteral("Dm_Sqlite"));
    UniConnection_Lm.setObjectName(QStringLiteral("UniConnection_Lm"));

    Qry_Tree_KaoSDG.setSql(QStringLiteral("select * from ICOM_OUTLINE_TABLE"));
    Qry_Detail_Tree_Content.setSql(QStringLiteral("select * from ICOM_OUTLINE_VALUE_TABLE where OUTLINE_ID=:OUTLINE_ID"));
    // From here on, each change of the outline's current row reopens the text query with
    // OUTLINE_ID bound to that row's value. A row with OUTLINE_ID 7 gives the texts where
    // OUTLINE_ID=7.
    Qry_Detail_Tree_Content.setMaster(&Qry_Tree_KaoSDG, QStringLiteral("OUTLINE_ID"));
    // Selects the nodes whose ico_tree_id is -1 and their direct children; union drops duplicate
    // rows. Because the text starts "select * from (", it is not the single-table form, so this
    // query is read-only.
    Qry_Tree_KaoSProblem.setSql(
        QStringLiteral("select * from (select * from ICOM_QUESTION_TREE_TABLE where ico_tree_id =-1\r\n"
                       "union\r\n"
                       "select * from ICOM_QUESTION_TREE_TABLE where ico_tree_id in (select tree_id from "
                       "ICOM_QUESTION_TREE_TABLE where ico_tree_id =-1)) order by ORDERNUMBER"));
    Qry_Three_Tree.setSql(QStringLiteral("select * from tbl_temp_threetree order by ORDERNUMBER"));
    Qry_Knowledge_Score.setSql(QStringLiteral("select * from TBL_KNOWLEDGE_SCORE"));
    Qry_SetDate.setSql(QStringLiteral("select * from TBL_SETDATE"));
    Qry_Class_Answer.setSql(QStringLiteral("select * from ICOM_Person_Machine_Answer"));

    // These queries get a starting SQL here, although their users replace it before running them.
    Qry_Radio_Answer.setSql(QStringLiteral("select * from ICOM_RADIO_QUESTION_TABLE"));
    Qry_Collect.setSql(QStringLiteral("select * from tbl_collect;"));
    Qry_Tree_KsProblem.setSql(QStringLiteral("select * from COLLECT_TREE"));
    Qry_Problem_Config.setSql(QStringLiteral("select * from problem_type_config order by CONFIG_ID"));
    Qry_Upper_Level.setSql(QStringLiteral("select * from problem_type_config order by CONFIG_ID"));
    Qry_Single_Edu.setSql(QStringLiteral("select * from ICOM_RADIO_LEVEL_TABLE"));
    Qry_Class.setSql(QStringLiteral("select * from ICOM_Person_Machine"));
    Qry_Error_Feedback.setSql(QStringLiteral("select * from TBL_ERROR_FEEDBACK"));
}

TDm_Sqlite::~TDm_Sqlite()
{
    // Closes while the connection and every query member still exist, since members are destroyed
    // only after this body.
    DataModuleDestroy();
    if (Dm_Sqlite == this)
        Dm_Sqlite = nullptr;
}

QString TDm_Sqlite::databasePath()
{
    // The path is relative to AppPath(), so setAppPathOverride moves the bank along with the
    // program folder.
    return AppPath() + QStringLiteral("data/Lm_Data.db3");
}

void TDm_Sqlite::DataModuleCreate()
{
    try {
        UniConnection_Lm.open(databasePath(), CipherSettings::key());
        // A bank written by an earlier version gets the tables added since.
        Schema::addMissingTables(UniConnection_Lm);
        // Opening the outline lands on its first row and emits currentRowChanged, which has
        // already opened the text query through setMaster.
        Qry_Tree_KaoSDG.open();
        // With an empty outline, the master hook closed the text query. Binding NULL opens it
        // active but without rows, since OUTLINE_ID=NULL matches no row.
        if (!Qry_Detail_Tree_Content.active()) {
            // An outline without rows leaves the detail closed; open it on nothing.
            Qry_Detail_Tree_Content.setParam(QStringLiteral("OUTLINE_ID"),
                                             Qry_Tree_KaoSDG.isEmpty()
                                                 ? QVariant()
                                                 : Qry_Tree_KaoSDG.fieldByName(QStringLiteral("OUTLINE_ID")).value());
            Qry_Detail_Tree_Content.open();
        }
        Qry_Tree_KaoSProblem.open();
    } catch (const DbError &error) {
        // Closing first leaves the module able to try DataModuleCreate again, and clears any query
        // that had opened before the failure.
        UniConnection_Lm.close();
        throw DbError(openFailureText(databasePath(), error.message()));
    }
}

QString TDm_Sqlite::openFailureText(const QString &path, const QString &reason)
{
    // Compared in native form (backslashes on Windows), the same form as the text shown to the
    // user.
    const QString file = QDir::toNativeSeparators(path);
    // Returned unchanged so the file is not named twice.
    if (reason.contains(file))
        return reason; // already says where
    QString text = QStringLiteral("无法打开题库文件“%1”：%2").arg(file, reason);
    // "malformed" is the word SQLite uses for a damaged database file; only then is the backup
    // hint added.
    if (reason.contains(QLatin1String("malformed")))
        text += QStringLiteral("\n题库文件已损坏。如果您备份过数据，可以在首页用“数据还原”恢复备份。");
    return text;
}

void TDm_Sqlite::DataModuleDestroy()
{
    UniConnection_Lm.close();
}

void TDm_Sqlite::openSql(Query &query, const QString &sql)
{
    query.close();
    query.setSql(sql);
    query.open();
}

void TDm_Sqlite::execSql(Query &query, const QString &sql)
{
    query.close();
    // Runs the text through the connection without binding the query's parameters, so the SQL must
    // carry its own values.
    query.setSql(sql);
    query.execSql();
}
