#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

class Connection;

// Every table and column of a question-bank file, in one place. Banks are
// built by the bank tool, which uses this description, and restores check
// candidates against it. The program itself only adds the tables of later
// versions to an older bank when it opens it; nothing else is ever migrated.
namespace Schema {

struct Column
{
    const char *name;
    const char *type;   // declared type, e.g. "INTEGER", "TEXT", "INTEGER DEFAULT 0"
};

struct Table
{
    const char *name;
    QVector<Column> columns;
    QStringList indexes;   // each a column list, e.g. "TREE_ID, LEVEL_CODE"
    // A table that banks written before it existed lack: a bank without it is
    // still a bank (a restore accepts it) and gets it when it is opened.
    bool addedLater = false;
};

const QVector<Table> &tables();
QStringList tableNames();
// The tables every bank file has, from the first bank on.
QStringList requiredTableNames();

// The statements that create every table and index.
QStringList createStatements();
void createAll(Connection &connection);
// The statements that create one table and its indexes.
QStringList createStatements(const Table &table);

// Adds the later tables a bank file lacks (with their indexes), all or none;
// nothing else in the file changes. Returns the names of the tables added.
QStringList addMissingTables(Connection &connection);

} // namespace Schema
