/*
 * Sends an error report to the remote feedback table and waits for it without freezing the
 * windows. send() copies the connection string, then starts a detached worker that runs
 * exchange(). exchange() opens its own uniquely named QODBC connection and calls sendOn(), which
 * counts the existing row of the question and subject, then updates or inserts it with bound
 * parameters. The waiting side runs a local event loop until the worker posts quit or the deadline
 * timer fires. The two sides share an Exchange through a shared_ptr, and its mutex guards the
 * receiver, the finished flag and the outcome.
 */
#include "records/RemoteFeedback.h"

#include "records/FeedbackSettings.h"
#include "store/UserRecords.h"

#include <QEventLoop>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QTimer>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <memory>
#include <thread>

namespace RemoteFeedback {

namespace {

// A function-local static that is filled from the build setting on first use; setConnectionString
// replaces it for the rest of the process.
QString &currentConnection()
{
    static QString connection = builtInConnectionString();
    return connection;
}

QString errorText(const QSqlError &error)
{
    // The fallback text means that a failed outcome always carries some error text, even when the
    // driver gives none.
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

// Prepares a statement and limits its execution to the command time-out. The
// ODBC statement handle exists once the statement is prepared.
void prepare(QSqlQuery &query, const QString &sql)
{
    if (!query.prepare(sql))
        throw errorText(query.lastError());
    // The driver's statement handle comes wrapped in a QVariant. The size check makes sure that
    // the variant holds a value of handle size before it is read as an SQLHANDLE. ODBC takes the
    // time-out as an integer passed in the pointer argument.
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (handle.isValid() && handle.metaType().sizeOf() == int(sizeof(SQLHANDLE))) {
        SQLHANDLE statement = *static_cast<const SQLHANDLE *>(handle.constData());
        if (statement)
            SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(CommandTimeoutSeconds)), 0);
    }
}

// Texts are sent as texts: an empty one is '' on the server, never NULL.
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

void run(QSqlQuery &query)
{
    // Failures are thrown as a QString. exchange() catches them and turns them into the outcome's
    // error.
    if (!query.exec())
        throw errorText(query.lastError());
}

void sendOn(QSqlDatabase &db, const Report &r)
{
    // Each flag becomes 0 or 1, in the same order as UserRecords::reasonColumns(), which names the
    // matching columns below.
    QVariantList reasons;
    for (bool reason : r.reasons)
        reasons << (reason ? 1 : 0);

    // The report of this question and subject, if the server has one.
    QSqlQuery count(db);
    prepare(count, QStringLiteral("select count(*) from TBL_ERROR_FEEDBACK where LEVEL_ID=? and LEVEL_TYPE=? and xueke=?"));
    count.addBindValue(r.levelId);
    count.addBindValue(r.levelType);
    count.addBindValue(text(r.xueke));
    run(count);
    // With no row returned, the count is 0 and the report is inserted.
    const qint64 existing = count.next() ? count.value(0).toLongLong() : 0;
    // Releases the count's result set before the second statement runs on the same connection.
    count.finish();

    const auto &columns = UserRecords::reasonColumns();
    QSqlQuery write(db);
    // The bind order must follow the placeholders: lei, first_Row1, each reason column,
    // FEEDBACK_CONTENT, then the three keys of the where clause. xueke is only a key here and is
    // not rewritten.
    if (existing > 0) {
        QString sets = QStringLiteral("lei=?, first_Row1=?");
        for (const QString &column : columns)
            sets += QStringLiteral(", ") + column + QStringLiteral("=?");
        prepare(write, QStringLiteral("update TBL_ERROR_FEEDBACK set ") + sets
                           + QStringLiteral(", FEEDBACK_CONTENT=? where LEVEL_ID=? and LEVEL_TYPE=? and xueke=?"));
        write.addBindValue(text(r.lei));
        write.addBindValue(text(r.firstRow1));
        for (const QVariant &reason : reasons)
            write.addBindValue(reason);
        write.addBindValue(text(r.content));
        write.addBindValue(r.levelId);
        write.addBindValue(r.levelType);
        write.addBindValue(text(r.xueke));
    } else {
        QString names = QStringLiteral("lei, xueke, first_Row1");
        for (const QString &column : columns)
            names += QStringLiteral(", ") + column;
        names += QStringLiteral(", FEEDBACK_CONTENT, LEVEL_ID, LEVEL_TYPE");
        QString marks = QStringLiteral("?");
        // The loop starts from the single "?" and adds one mark for each further column: 3
        // leading, the reasons, and 3 trailing. With 5 reason columns, it gives 11 marks for the
        // 11 names.
        for (int i = 1; i < 3 + int(columns.size()) + 3; ++i)
            marks += QStringLiteral(",?");
        prepare(write, QStringLiteral("insert into TBL_ERROR_FEEDBACK (") + names + QStringLiteral(") values (") + marks
                           + QStringLiteral(")"));
        // This order must match the column list built in names.
        write.addBindValue(text(r.lei));
        write.addBindValue(text(r.xueke));
        write.addBindValue(text(r.firstRow1));
        for (const QVariant &reason : reasons)
            write.addBindValue(reason);
        write.addBindValue(text(r.content));
        write.addBindValue(r.levelId);
        write.addBindValue(r.levelType);
    }
    run(write);
}

// What the waiting side and the worker share. The worker may outlive the
// wait (a driver that ignores its time-outs); it then finds no receiver.
struct Exchange
{
    // Guards the three fields below, which both threads touch.
    QMutex mutex;
    // Points to send()'s local loop while send() waits. It is reset to null once send() stops
    // waiting, so a late worker posts nothing to a destroyed loop.
    QEventLoop *receiver = nullptr;
    bool finished = false;
    Outcome outcome;
};

} // namespace

QString builtInConnectionString()
{
    return QStringLiteral(LUMORA_FEEDBACK_CONNECTION);
}

QString connectionString()
{
    return currentConnection();
}

void setConnectionString(const QString &connection)
{
    currentConnection() = connection;
}

namespace {

// One exchange with the server on the calling thread, until it ends (send()
// runs it on its worker).
Outcome exchange(const QString &connection, const Report &report)
{
    // Connection names are process-wide in QSqlDatabase. The serial keeps a worker that is still
    // running after a deadline from clashing with the next send, for example "lumora-feedback-1"
    // and then "lumora-feedback-2".
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("lumora-feedback-%1").arg(++serial);
    Outcome outcome;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        if (!db.isValid()) {
            outcome.error = QStringLiteral("the ODBC driver of Qt (QODBC) is not available");
        } else {
            db.setDatabaseName(connection);
            // The login time-out uses ConnectTimeoutSeconds, and the connection time-out uses
            // CommandTimeoutSeconds.
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%2")
                                     .arg(ConnectTimeoutSeconds)
                                     .arg(CommandTimeoutSeconds));
            if (!db.open()) {
                outcome.error = errorText(db.lastError());
            } else {
                try {
                    sendOn(db, report);
                    // Set only after both the count and the write have succeeded.
                    outcome.sent = true;
                } catch (const QString &error) {
                    outcome.error = error;
                }
                db.close();
            }
        }
    }
    // This runs after the inner scope has destroyed db, because removeDatabase expects no
    // QSqlDatabase object of that name to remain.
    QSqlDatabase::removeDatabase(name);
    return outcome;
}

} // namespace

Outcome send(const Report &report)
{
    // Read on the calling thread and captured by value, so the worker never touches the shared
    // static.
    const QString connection = connectionString();
    if (connection.trimmed().isEmpty())
        return {false, QStringLiteral("no feedback database is configured")};

    // Shared ownership keeps the Exchange alive for a worker that finishes after send() has
    // returned.
    auto shared = std::make_shared<Exchange>();
    QEventLoop loop;
    shared->receiver = &loop;
    // The lambda captures copies of the connection and the report, so the worker needs nothing
    // from send()'s stack frame.
    std::thread([shared, connection, report] {
        const Outcome outcome = exchange(connection, report);
        QMutexLocker lock(&shared->mutex);
        shared->outcome = outcome;
        shared->finished = true;
        if (shared->receiver)
            QMetaObject::invokeMethod(shared->receiver, "quit", Qt::QueuedConnection);
    }).detach();

    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // With the constants shown, the deadline is (10 + 2 × 10 + 5) × 1000 = 35000 ms.
    deadline.start(DeadlineMilliseconds);
    {
        QMutexLocker lock(&shared->mutex);
        // When the worker has already finished, its outcome is returned without entering the loop.
        if (shared->finished)
            return shared->outcome;
    }
    loop.exec();

    QMutexLocker lock(&shared->mutex);
    // Cleared under the mutex before loop goes out of scope; see receiver.
    shared->receiver = nullptr;
    if (shared->finished)
        return shared->outcome;
    // With the deadline shown, 35000 / 1000 reports 35 seconds.
    return {false, QStringLiteral("no answer from the feedback database within %1 seconds").arg(DeadlineMilliseconds / 1000)};
}

} // namespace RemoteFeedback
