#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

class Connection;

// Every table and column of a question-bank file, in one place. The program
// never creates or migrates a schema: banks are built by the bank tool, which
// uses this description, and restores check candidates against it.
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
};

const QVector<Table> &tables();
QStringList tableNames();

// The statements that create every table and index.
QStringList createStatements();
void createAll(Connection &connection);

} // namespace Schema
