/*
 * Describes every bank table once (its columns, declared types and index column lists) and turns
 * that description into CREATE TABLE and CREATE INDEX text. Helper functions produce the column
 * sets of the level tables and option tables, so tables of the same shape share one definition.
 * tables() builds the list on first use, and the name lists, statement builders and both writers
 * walk it in the same order. addMissingTables looks in sqlite_master only for tables marked
 * addedLater and creates the missing ones inside one Transaction. createAll runs every statement
 * directly.
 */
#include "store/Schema.h"

#include "store/Connection.h"
#include "store/Transaction.h"

namespace Schema {

namespace {

// Every level table has the eight base columns. `kinds` appends level_type, and `sharedOptions`
// then appends Answer_Count and ANSWER. For example, (true, true) gives eleven columns ending
// level_type, Answer_Count, ANSWER, which is the shape of ICOM_EXERCISE_LEVEL_TABLE.
QVector<Column> levelColumns(bool kinds, bool sharedOptions)
{
    // UPPER_LEVEL_ID defaults to -1. The reading search in UserRecords treats -1 and null alike as
    // "no stem".
    QVector<Column> c = {
        {"LEVEL_ID", "INTEGER PRIMARY KEY"},
        {"TREE_ID", "INTEGER"},
        {"SUBJECT_ID", "INTEGER"},
        {"LEVEL_CODE", "INTEGER"},
        {"LEVEL_VALUE", "TEXT"},
        {"EXPLAIN_VALUE", "TEXT"},
        {"UPPER_LEVEL_ID", "INTEGER DEFAULT -1"},
        {"config_id", "INTEGER"},
    };
    if (kinds)
        c.append(Column{"level_type", "INTEGER"});
    if (sharedOptions) {
        c.append(Column{"Answer_Count", "INTEGER"});
        c.append(Column{"ANSWER", "TEXT"});
    }
    return c;
}

// Every level table gets these two indexes. indexName puts the table name into each index name, so
// the shared column lists still give distinct index names.
const QStringList levelIndexes = {QStringLiteral("TREE_ID, LEVEL_CODE"), QStringLiteral("UPPER_LEVEL_ID")};

QVector<Column> optionColumns()
{
    return {
        {"QUESTION_ID", "INTEGER PRIMARY KEY"},
        {"LEVEL_ID", "INTEGER"},
        {"QUESTION_CODE", "TEXT"},
        {"QUESTION_VALUE", "TEXT"},
        {"IF_RIGHT", "INTEGER DEFAULT 0"},
    };
}

// Every option table gets this one index.
const QStringList optionIndexes = {QStringLiteral("LEVEL_ID, QUESTION_CODE")};

// The order of this list is the order of tables(), tableNames() and createStatements(). Only
// TBL_PRACTICE_HISTORY passes the fourth initializer (addedLater = true). Every other table keeps
// the default false, which makes it a required table.
QVector<Table> buildTables()
{
    return {
        {"kemu", {{"ID", "TEXT"}, {"mz", "TEXT"}}, {}},
        {"ICOM_OUTLINE_TABLE",
         {{"OUTLINE_ID", "INTEGER PRIMARY KEY"},
          {"ICO_OUTLINE_ID", "INTEGER"},
          {"SUBJECT_ID", "INTEGER"},
          {"OUTLINE_TITLE", "VARCHAR(100)"}},
         {QStringLiteral("ICO_OUTLINE_ID")}},
        {"ICOM_OUTLINE_VALUE_TABLE", {{"OUTLINE_ID", "INTEGER"}, {"OUTLINE_VALUE_STR", "TEXT"}},
         {QStringLiteral("OUTLINE_ID")}},
        {"ICOM_QUESTION_TREE_TABLE",
         {{"TREE_ID", "INTEGER PRIMARY KEY"},
          {"ICO_TREE_ID", "INTEGER"},
          {"SUBJECT_ID", "INTEGER"},
          {"TREE_TITLE", "TEXT"},
          {"LEVEL_TYPE", "INTEGER"},
          {"ORDERNUMBER", "INTEGER"}},
         {QStringLiteral("ICO_TREE_ID, ORDERNUMBER")}},
        {"ICOM_RADIO_LEVEL_TABLE", levelColumns(false, false), levelIndexes},
        {"ICOM_RADIO_QUESTION_TABLE", optionColumns(), optionIndexes},
        {"ICOM_CHECK_LEVEL_TABLE", levelColumns(false, false), levelIndexes},
        {"ICOM_CHECK_QUESTION_TABLE", optionColumns(), optionIndexes},
        {"ICOM_ALL_LEVEL_TABLE", levelColumns(true, false), levelIndexes},
        {"ICOM_ALL_QUESTION_TABLE", optionColumns(), optionIndexes},
        {"ICOM_EXERCISE_LEVEL_TABLE", levelColumns(true, true), levelIndexes},
        {"ICOM_EXERCISE_QUESTION_TABLE", optionColumns(), optionIndexes},
        {"ICOM_MAIN_LEVEL_TABLE", levelColumns(false, false), levelIndexes},
        {"ICOM_B_RADIO_LEVEL_TABLE", levelColumns(false, true), levelIndexes},
        {"ICOM_SUBJECT_TYPE_CONFIG", {{"CONFIG_ID", "INTEGER PRIMARY KEY"}, {"SUBJECT_TYPE_ID", "INTEGER"}}, {}},
        {"ICOM_SUBJECT_TYPE_TABLE", {{"SUBJECT_TYPE_ID", "INTEGER PRIMARY KEY"}, {"SUBJECT_TYPE_TITLE", "TEXT"}}, {}},
        {"problem_type_config",
         {{"CONFIG_ID", "INTEGER"},
          {"SUBJECT_TYPE_ID", "INTEGER"},
          {"SUBJECT_TYPE_TITLE", "TEXT"},
          {"PROBLEM_NO", "INTEGER"},
          {"Real_Type_id", "INTEGER"}},
         {}},
        {"ICOM_Person_Machine",
         {{"level_id", "INTEGER"},
          {"subject_id", "INTEGER"},
          {"tree_id", "INTEGER"},
          {"upper_level_id", "INTEGER"},
          {"level_value", "TEXT"},
          {"level_code", "TEXT"},
          {"explain_value", "TEXT"},
          {"level_type", "INTEGER"},
          {"lsid", "INTEGER"},
          {"serino", "TEXT"},
          {"IF_TRUE", "INTEGER DEFAULT 0"},
          {"USER_ANSWER", "TEXT"},
          {"config_id", "INTEGER"}},
         {QStringLiteral("lsid"), QStringLiteral("level_id")}},
        {"ICOM_Person_Machine_Answer",
         {{"level_id", "INTEGER"},
          {"question_id", "INTEGER"},
          {"question_code", "TEXT"},
          {"question_value", "TEXT"},
          {"if_right", "INTEGER"}},
         {QStringLiteral("level_id")}},
        {"tbl_collect",
         {{"level_id", "INTEGER"},
          {"LEVEL_TYPE", "INTEGER"},
          {"tree_id", "INTEGER"},
          {"FUNCTION_TYPE", "INTEGER"},
          {"notes", "TEXT"}},
         {QStringLiteral("FUNCTION_TYPE, tree_id"), QStringLiteral("level_id")}},
        {"COLLECT_TREE",
         {{"TREE_ID", "INTEGER"},
          {"ICO_TREE_ID", "INTEGER"},
          {"SUBJECT_ID", "INTEGER"},
          {"TREE_TITLE", "TEXT"},
          {"LEVEL_TYPE", "INTEGER"},
          {"FUNCTION_TYPE", "INTEGER"}},
         {QStringLiteral("FUNCTION_TYPE, TREE_ID")}},
        {"TBL_ERROR_FEEDBACK",
         {{"LEVEL_ID", "INTEGER"},
          {"LEVEL_TYPE", "INTEGER"},
          {"image_not_show", "INTEGER"},
          {"not_in_outline", "INTEGER"},
          {"not_in_subject", "INTEGER"},
          {"old_problem", "INTEGER"},
          {"error_word", "INTEGER"},
          {"train_not_stem", "INTEGER"},
          {"train_not_image", "INTEGER"},
          {"train_not_answer", "INTEGER"},
          {"train_error_word", "INTEGER"},
          {"repeat_problem", "INTEGER"},
          {"FEEDBACK_CONTENT", "TEXT"}},
         {QStringLiteral("LEVEL_ID")}},
        {"TBL_KNOWLEDGE_SCORE",
         {{"SUBJECT_TYPE_ID", "INTEGER"},
          {"SUBJECT_TYPE_TITLE", "VARCHAR(100)"},
          {"PROBLEM_TOTAL", "INTEGER"},
          {"RIGHT_TOTAL", "INTEGER"},
          {"SCORE_TOTAL", "REAL"},
          {"SCORE", "REAL"},
          {"ACCURACY", "REAL"}},
         {}},
        {"TBL_SETDATE", {{"id", "INTEGER"}, {"KAOSDATE", "DATETIME"}}, {}},
        // Every answer given in practice: the question (its LEVEL_ID under the
        // tree code of its chapter), the chapter, right or wrong, and when.
        // HISTORY_ID grows with every answer, so the highest one of a question
        // is its last answer.
        {"TBL_PRACTICE_HISTORY",
         {{"HISTORY_ID", "INTEGER PRIMARY KEY"},
          {"LEVEL_ID", "INTEGER"},
          {"LEVEL_TYPE", "INTEGER"},
          {"TREE_ID", "INTEGER"},
          {"IF_RIGHT", "INTEGER"},
          {"ANSWER_DATE", "TEXT"},
          {"ANSWER_TIME", "TEXT"}},
         {QStringLiteral("TREE_ID, LEVEL_TYPE, LEVEL_ID, IF_RIGHT"),
          QStringLiteral("ANSWER_DATE, LEVEL_TYPE, LEVEL_ID, IF_RIGHT")},
         true},
        {"tbl_temp_threetree",
         {{"ORDERNUMBER", "INTEGER"},
          {"tree_id", "INTEGER"},
          {"tree_title", "TEXT"},
          {"level_type", "INTEGER"},
          {"problem_count", "INTEGER"},
          {"chapters", "TEXT"}},
         {}},
    };
}

// Forms "IX_" + table + "_" + columns, with each ", " turned into "_". For example, tbl_collect
// with "FUNCTION_TYPE, tree_id" gives IX_tbl_collect_FUNCTION_TYPE_tree_id.
QString indexName(const char *table, const QString &columns)
{
    QString name = QStringLiteral("IX_") + QLatin1String(table) + QLatin1Char('_') + columns;
    name.replace(QLatin1String(", "), QLatin1String("_"));
    return name;
}

} // namespace

// The function-local static is built on the first call only. The returned reference stays valid
// for the rest of the program.
const QVector<Table> &tables()
{
    static const QVector<Table> all = buildTables();
    return all;
}

QStringList tableNames()
{
    QStringList names;
    for (const Table &t : tables())
        names << QLatin1String(t.name);
    return names;
}

// Leaves out addedLater tables, so a bank written before such a table existed still passes as a
// bank.
QStringList requiredTableNames()
{
    QStringList names;
    for (const Table &t : tables())
        if (!t.addedLater)
            names << QLatin1String(t.name);
    return names;
}

// The CREATE TABLE statement comes first, then one CREATE INDEX per entry of t.indexes, so each
// index is created after its table. For example, tbl_collect yields three statements.
QStringList createStatements(const Table &t)
{
    QStringList statements;
    QStringList columns;
    for (const Column &c : t.columns)
        columns << QLatin1String(c.name) + QLatin1Char(' ') + QLatin1String(c.type);
    statements << QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(t.name), columns.join(QStringLiteral(", ")));
    for (const QString &index : t.indexes)
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(indexName(t.name, index), QLatin1String(t.name), index);
    return statements;
}

// The per-table statement lists are joined in the order of tables().
QStringList createStatements()
{
    QStringList statements;
    for (const Table &t : tables())
        statements << createStatements(t);
    return statements;
}

// Only addedLater tables are looked for. The name match applies lower() on both sides, so a table
// stored under a different letter case counts as present.
QStringList addMissingTables(Connection &connection)
{
    QStringList missing;
    for (const Table &t : tables()) {
        if (t.addedLater
            && !connection.scalar(QStringLiteral("select count(*) from sqlite_master where type='table' and lower(name)=lower(?)"),
                                  {QLatin1String(t.name)}).toInt())
            missing << QLatin1String(t.name);
    }
    // When nothing is missing, no transaction is opened and the file stays untouched.
    if (missing.isEmpty())
        return missing;
    // If any statement throws, the Transaction destructor rolls back the tables already created in
    // this call and the exception propagates, so either all missing tables are added or none.
    Transaction work(connection);
    for (const Table &t : tables())
        if (missing.contains(QLatin1String(t.name)))
            for (const QString &statement : createStatements(t))
                connection.execSql(statement);
    work.commit();
    return missing;
}

// Runs every statement in the order of createStatements(), each table before its indexes. It opens
// no transaction of its own.
void createAll(Connection &connection)
{
    for (const QString &statement : createStatements())
        connection.execSql(statement);
}

} // namespace Schema
