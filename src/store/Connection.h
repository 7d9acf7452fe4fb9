#pragma once
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

// The one connection to an encrypted question-bank file. Errors are thrown as
// DbError with the database layer's text.
class Connection : public QObject
{
    Q_OBJECT
public:
    // How long a statement waits for a lock held by another connection.
    static constexpr int BusyTimeoutMs = 5000;

    explicit Connection(QObject *parent = nullptr);
    ~Connection() override;

    // Opens an existing file under the key. A missing file, a foreign file or a
    // wrong key fails here, not at the first query; so does a file that could be
    // read but not written (a read-only file or folder), with a text that says
    // where and why.
    void open(const QString &path, const QByteArray &key);
    // Opens an existing file under the key for reading only (previews, checks).
    void openForReading(const QString &path, const QByteArray &key);
    // Creates (or opens) a file for writing a new bank.
    void create(const QString &path, const QByteArray &key);
    void close();
    bool connected() const { return m_db != nullptr; }
    QString database() const { return m_path; }

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs one statement that returns no rows, with optional positional
    // parameters ("?" marks). Text holding more than one statement is refused
    // (DbError) before anything runs, so a value pasted into SQL can never
    // smuggle in a second statement.
    void execSql(const QString &sql, const QVariantList &params = {});
    // Runs a statement and returns its first column of its first row (a NULL
    // or no row gives an invalid QVariant).
    QVariant scalar(const QString &sql, const QVariantList &params = {});
    // Runs a statement (prepared once and kept, like cachedStatement) with its
    // parameters and returns its rows, or only the first one (empty when there
    // is none). The statement is reset before returning, so no read stays open.
    QVector<QVariantList> selectRows(const QString &sql, const QVariantList &params = {});
    QVariantList firstRow(const QString &sql, const QVariantList &params = {});

    sqlite3 *handle() const;   // throws when not connected
    qint64 lastInsertRowId() const;

    // A prepared statement for SQL that is run again and again (inserts of a
    // query, look-ups by rowid), reset and ready to bind. The connection owns
    // it; it lives until the connection closes.
    sqlite3_stmt *cachedStatement(const QString &sql);
    // Runs one such statement with its parameters.
    void execCached(const QString &sql, const QVariantList &params);

signals:
    void aboutToClose();

private:
    void openWithFlags(const QString &path, const QByteArray &key, int flags);

    sqlite3 *m_db = nullptr;
    QString m_path;
    QHash<QString, sqlite3_stmt *> m_statements;
};

// Binds a value to a prepared statement's parameter (1-based index).
struct sqlite3_stmt;
void bindValue(sqlite3 *db, sqlite3_stmt *stmt, int index, const QVariant &value);
// Reads one column of the current row of a stepped statement.
QVariant columnValue(sqlite3_stmt *stmt, int column);
// Prepares exactly one statement of a text. Throws DbError with the database
// layer's text when it does not compile, and refuses (DbError) text that holds a
// second statement after the first. *stmt is null for text without a statement.
void prepareSingle(sqlite3 *db, const QString &sql, sqlite3_stmt **stmt);
