#pragma once
#include "store/Connection.h"
#include "store/Query.h"

#include <QObject>

// The data module: the one connection to the question bank and the named
// query objects every window shares. A user of a shared query replaces its
// SQL, opens or executes it and reads what it needs before calling anything
// that may reuse the same query.
class TDm_Sqlite : public QObject
{
    Q_OBJECT
public:
    explicit TDm_Sqlite(QObject *parent = nullptr);
    ~TDm_Sqlite() override;

    // Opens AppPath() + "data/Lm_Data.db3" under the bank key, then the outline
    // tree, its text (following the outline's current row) and the top two
    // levels of the question tree. Throws DbError with a text that names the
    // file; the connection is closed again after a failure and the module
    // stays usable.
    void DataModuleCreate();
    // The text of a failure to open the bank: the file and the database
    // layer's reason, and for a damaged file the way back through a backup.
    static QString openFailureText(const QString &path, const QString &reason);
    void DataModuleDestroy();
    static QString databasePath();

    // Runs a statement on a shared query in the usual way: close, replace the
    // SQL, open.
    static void openSql(Query &query, const QString &sql);
    static void execSql(Query &query, const QString &sql);

    Connection UniConnection_Lm;

    // Queries with fixed SQL.
    Query Qry_Tree_KaoSDG;
    Query Qry_Detail_Tree_Content;
    Query Qry_Tree_KaoSProblem;
    Query Qry_Three_Tree;
    Query Qry_Knowledge_Score;
    Query Qry_SetDate;
    Query Qry_Class_Answer;

    // Queries whose SQL each user replaces.
    Query Qry_Temp;
    Query Qry_Temp_Detail;
    Query Qry_Detail_Content;
    Query Qry_Two_Level;
    Query Qry_Radio_Answer;
    Query Qry_Collect;
    Query Qry_Tree_KsProblem;
    Query Qry_Problem_Config;
    Query Qry_Upper_Level;
    Query Qry_Single_Edu;
    Query Qry_Class;
    Query Qry_Error_Feedback;
    Query Qry_Problem_Search;
    Query Qry_Three_Level;
    Query UniQuery2;
};

extern TDm_Sqlite *Dm_Sqlite;
