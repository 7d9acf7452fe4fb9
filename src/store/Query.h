#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QDateTime>

class Connection;
class Query;

// A stored value as the program reads it as text: NULL as "", whole
// floating-point numbers without ".0", blobs as UTF-8.
QString fieldText(const QVariant &value);
// A stored date or date and time ("yyyy-MM-dd", with " hh:mm:ss", "T" or
// milliseconds); an invalid QDateTime for NULL or any other text.
QDateTime fieldDateTime(const QVariant &value);

// One column of a query's current row (or of the row being inserted or edited).
class Field
{
public:
    Field(Query *query, int column) : m_query(query), m_column(column) {}

    QString fieldName() const;
    QVariant value() const;      // raw value; NULL is an invalid QVariant
    bool isNull() const;
    QString asString() const;    // NULL reads as ""; whole floats print without ".0"
    qint64 asInteger() const;    // NULL reads as 0
    double asFloat() const;      // NULL reads as 0
    QDateTime asDateTime() const;
    bool asBoolean() const;

    // Only while the query is inserting or editing a row.
    void setValue(const QVariant &value);
    void clear() { setValue(QVariant()); }

private:
    Query *m_query;
    int m_column;
};

// A query object: SQL text, a materialised result with a current row, and
// inserting or editing rows of a single-table select with bound parameters.
// Every failure throws DbError with the database layer's text.
class Query : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Insert, Edit };

    Query(Connection *connection, const QString &name, QObject *parent = nullptr);

    Connection *connection() const { return m_connection; }

    // SQL text. Changing it closes the query.
    QString sql() const { return m_sql; }
    void setSql(const QString &sql);

    // Named parameters (":NAME" in the SQL), kept across re-opens.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;

    void open();
    void close();
    void execSql();          // statements that return no rows
    bool active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // Navigation over the materialised rows.
    int recordCount() const { return m_rows.size(); }
    int recNo() const { return m_current; }         // 0-based, -1 when empty
    void setRecNo(int row);
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Moves to the first row whose field equals the value; false when none.
    bool locate(const QString &field, const QVariant &value);

    // Fields by name (case-insensitive; of equal names the first column wins)
    // or by position. An unknown name throws.
    int fieldCount() const { return m_columns.size(); }
    QStringList fieldNames() const { return m_columns; }
    int fieldIndex(const QString &name) const;
    Field fieldByName(const QString &name);
    Field fields(int column);
    // A value of any row as Field::asString() reads it, without moving the
    // current row (for trees and grids).
    QString textAt(int row, int column) const;

    // Writing rows of "select * from TABLE ..." queries.
    bool editable() const { return !m_table.isEmpty(); }
    QString tableName() const { return m_table; }
    void append();
    void edit();
    void post();
    void cancel();
    // Master-detail: whenever the master's current row changes, this query is
    // re-run with the master's field as the parameter of the same name.
    void setMaster(Query *master, const QString &field);

signals:
    void currentRowChanged();
    void reopened();
    void closed();   // an open query was closed (its rows are gone)

private:
    friend class Field;
    QVariant currentValue(int column) const;
    void setBufferValue(int column, const QVariant &value);
    void ensureActive() const;
    void moveTo(int row);
    void run();
    void masterMoved();
    QVariantList readRow(qint64 rowid, QStringList *columns);

    Connection *m_connection;
    QString m_sql;
    QHash<QString, QVariant> m_params;   // upper-case name → value
    State m_state = State::Inactive;
    QStringList m_columns;
    QVector<QVariantList> m_rows;
    QVector<qint64> m_rowids;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    QString m_table;
    QVariantList m_buffer;
    QVector<bool> m_modified;
    Query *m_master = nullptr;
    QString m_masterField;
};
