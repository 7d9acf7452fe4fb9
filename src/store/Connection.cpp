/*
 * Wraps one sqlite3 handle behind throwing calls. openWithFlags() opens and keys the file and runs
 * a first read to prove the key. open() adds checks that writing will work. Queries go through
 * prepareSingle(), which refuses more than one statement. selectRows(), firstRow() and
 * execCached() reuse prepared statements cached by their SQL text. close() finalizes the cached
 * statements before the handle goes, so every reuse ends with a reset to free the statement's read
 * state.
 */
#include "store/Connection.h"

#include "store/CipherSettings.h"
#include "store/DbError.h"
#include "store/SqliteStatement.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

// Parameter indexes start at 1. Integer and bool types bind as 64-bit integers, dates as text
// SQLite can compare, and anything else as UTF-8 text. SQLITE_TRANSIENT makes SQLite copy the
// local buffers, which die at the end of each case.
void bindValue(sqlite3 *db, sqlite3_stmt *stmt, int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            // A fixed "2024-05-01 08:30:00"-style form sorts and compares correctly as text.
            const QByteArray text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate: {
            const QByteArray text = value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
            rc = sqlite3_bind_text(stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        throwLastError(db);
}

// Maps the column's storage class back to a QVariant. Integers come back as qint64 whatever type
// was bound; NULL gives an invalid QVariant.
QVariant columnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                          sqlite3_column_bytes(stmt, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    default:
        return QVariant();
    }
}

Connection::Connection(QObject *parent)
    : QObject(parent)
{
}

Connection::~Connection()
{
    close();
}

void Connection::open(const QString &path, const QByteArray &key)
{
    openWithFlags(path, key, SQLITE_OPEN_READWRITE);
    // SQLite falls back to reading silently when it may not write; the first
    // write would then fail with a misleading text. Say so now, with the place.
    QString problem;
    // A value of 1 means the file was opened read-only even though read-write was asked for.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        problem = QStringLiteral("题库文件“%1”是只读的，学习记录无法保存。请为该文件设置写入权限后重新启动程序。")
                      .arg(QDir::toNativeSeparators(path));
    } else {
        // Writing also needs a journal beside the file.
        const QString folder = QFileInfo(path).absolutePath();
        // Creating a temporary file in the folder proves that a journal could be created there;
        // the probe is deleted when it goes out of scope.
        QTemporaryFile probe(folder + QStringLiteral("/.lumora-write-check-XXXXXX"));
        if (!probe.open())
            problem = QStringLiteral("题库所在的文件夹“%1”不能写入（%2），学习记录无法保存。请为该文件夹设置写入权限后重新启动程序。")
                          .arg(QDir::toNativeSeparators(folder), probe.errorString());
    }
    if (!problem.isEmpty()) {
        // The handle is closed before throwing, so a failed open leaves the connection unopened.
        close();
        throw DbError(problem);
    }
}

void Connection::openForReading(const QString &path, const QByteArray &key)
{
    openWithFlags(path, key, SQLITE_OPEN_READONLY);
}

void Connection::create(const QString &path, const QByteArray &key)
{
    openWithFlags(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Connection::openWithFlags(const QString &path, const QByteArray &key, int flags)
{
    // Any earlier handle is closed first, so a Connection holds at most one database.
    close();
    m_path = path; // kept on failure too, so later errors can name the file
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still return a handle that must be closed; no handle at all means the
        // allocation failed.
        const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw DbError(text);
    }
    // A brief lock held by another process (a backup, the updater) is waited
    // out, from the first read on.
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    QString error = CipherSettings::apply(db, key);
    // The key is only checked when the first page is read.
    if (error.isEmpty()
        && sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(db));
    if (!error.isEmpty()) {
        sqlite3_close(db);
        throw DbError(error);
    }
    // A page cache that holds a large bank's indexes (the default 2 MB does not).
    sqlite3_exec(db, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
    m_db = db;
}

void Connection::close()
{
    if (!m_db)
        return;
    // Emitted while the handle still works, before the cached statements are finalized.
    emit aboutToClose();
    for (sqlite3_stmt *stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    m_statements.clear();
    // A transaction still open is rolled back, so closing does not keep half of a write.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

sqlite3 *Connection::handle() const
{
    if (!m_db)
        throw DbError(m_path.isEmpty() ? QStringLiteral("题库未打开")
                                        : QStringLiteral("题库未打开：%1").arg(QDir::toNativeSeparators(m_path)));
    return m_db;
}

void Connection::startTransaction()
{
    execSql(QStringLiteral("BEGIN"));
}

void Connection::commit()
{
    execSql(QStringLiteral("COMMIT"));
}

void Connection::rollback()
{
    if (inTransaction())
        execSql(QStringLiteral("ROLLBACK"));
}

bool Connection::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

qint64 Connection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(handle());
}

sqlite3_stmt *Connection::cachedStatement(const QString &sql)
{
    // Cached statements are keyed by exact SQL text; a reused one is reset and its bindings
    // cleared before new values are bound.
    sqlite3 *db = handle();
    if (sqlite3_stmt *stmt = m_statements.value(sql)) {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return stmt;
    }
    sqlite3_stmt *stmt = nullptr;
    prepareSingle(db, sql, &stmt);
    // Text that is only white space or a comment yields no statement and is refused here, while
    // execSql() treats it as a no-op.
    if (!stmt)
        throw DbError(QStringLiteral("SQL语句为空"));
    m_statements.insert(sql, stmt);
    return stmt;
}

void Connection::execCached(const QString &sql, const QVariantList &params)
{
    sqlite3 *db = handle();
    sqlite3_stmt *stmt = cachedStatement(sql);
    for (int i = 0; i < params.size(); ++i)
        bindValue(db, stmt, i + 1, params.at(i));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // Reset before the error check, so the cached statement frees its locks even when the step
    // failed.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        throwLastError(db);
}

void Connection::execSql(const QString &sql, const QVariantList &params)
{
    sqlite3 *db = handle();
    Statement s;
    prepareSingle(db, sql, &s.stmt);
    if (!s.stmt)
        return; // white space or a comment
    for (int i = 0; i < params.size(); ++i)
        bindValue(db, s.stmt, i + 1, params.at(i));
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throwLastError(db);
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params)
{
    sqlite3 *db = handle();
    Statement s;
    prepareSingle(db, sql, &s.stmt);
    if (!s.stmt)
        throw DbError(QStringLiteral("SQL语句为空"));
    for (int i = 0; i < params.size(); ++i)
        bindValue(db, s.stmt, i + 1, params.at(i));
    // Only the first column of the first row is read. A query with no rows returns an invalid
    // QVariant.
    const int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW)
        return columnValue(s.stmt, 0);
    if (rc != SQLITE_DONE)
        throwLastError(db);
    return QVariant();
}

QVector<QVariantList> Connection::selectRows(const QString &sql, const QVariantList &params)
{
    sqlite3 *db = handle();
    sqlite3_stmt *stmt = cachedStatement(sql);
    for (int i = 0; i < params.size(); ++i)
        bindValue(db, stmt, i + 1, params.at(i));
    QVector<QVariantList> rows;
    const int columns = sqlite3_column_count(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << columnValue(stmt, c);
        rows << row;
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        throwLastError(db);
    return rows;
}

QVariantList Connection::firstRow(const QString &sql, const QVariantList &params)
{
    sqlite3 *db = handle();
    sqlite3_stmt *stmt = cachedStatement(sql);
    for (int i = 0; i < params.size(); ++i)
        bindValue(db, stmt, i + 1, params.at(i));
    QVariantList row;
    const int rc = sqlite3_step(stmt);
    // With no row the list stays empty, which callers can tell apart from a row of NULLs.
    if (rc == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row << columnValue(stmt, c);
    sqlite3_reset(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throwLastError(db);
    return row;
}

// Each remaining piece of text is prepared in turn. Any real statement or parse error fails the
// call: "select 1; select 2" throws, while "select 1; -- note" passes.
void prepareSingle(sqlite3 *db, const QString &sql, sqlite3_stmt **stmt)
{
    const QByteArray text = sql.toUtf8();
    const char *const end = text.constData() + text.size();
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), stmt, &tail) != SQLITE_OK)
        throwLastError(db);
    // What follows the first statement may only be white space, comments and ";".
    while (tail && tail < end) {
        sqlite3_stmt *next = nullptr;
        const char *after = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, int(end - tail), &next, &after);
        const bool another = rc != SQLITE_OK || next != nullptr;
        sqlite3_finalize(next);
        if (another) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
            throw DbError(QStringLiteral("一次只能执行一条SQL语句"));
        }
        tail = after;
    }
}
