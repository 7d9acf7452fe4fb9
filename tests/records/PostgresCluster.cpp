/*
 * Brings up a private PostgreSQL cluster for tests and gives ODBC access to it. The constructor
 * calls start(), which finds the newest server programs, writes a password file, runs initdb and
 * then pg_ctl on a free port, creates the database dizivud through a short-lived connection to
 * "postgres", and then creates TBL_ERROR_FEEDBACK through exec(). Every external program goes
 * through run(), which under root wraps it in runuser for the user postgres. exec() and rows()
 * share one named ODBC connection to dizivud that adminDatabase() opens once and reuses. The
 * destructor closes that connection before it stops the server in immediate mode.
 */
#include "PostgresCluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QVersionNumber>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The role name given to initdb and sent as UID in every connection string. kPassword is both
// written to the password file and sent as PWD, so the two must stay equal.
const char kUser[] = "lumora";
const char kPassword[] = "lumora-test";
// Name of the shared connection that exec() and rows() reuse and the destructor removes. It
// differs from the one-off setup connection name in start(), so removing one never touches the
// other.
const char kAdminConnection[] = "lumora-test-admin";

// The newest installed server's programs.
QString serverBinaries()
{
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Directory names are compared as version numbers, newest first. For example "16" comes before
    // "9", although it sorts lower as text.
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) {
        return QVersionNumber::fromString(a) > QVersionNumber::fromString(b);
    });
    // The first version that has both initdb and pg_ctl wins. An empty result makes start() fail
    // with the install message.
    for (const QString &version : versions) {
        const QString bin = root.filePath(version + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return QString();
}

quint16 freePort()
{
    // Port 0 lets the system pick a free port. The probe closes when it goes out of scope, so the
    // port is only likely to stay free; start() therefore retries with a new port. Returns 0 if
    // listening fails.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

PostgresCluster::PostgresCluster()
{
    // running() is false whenever m_error holds text, so a false start() must always leave some
    // message; the fallback covers a failure without one.
    if (!start()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("the PostgreSQL server did not start");
    }
}

bool PostgresCluster::start()
{
    m_binaries = serverBinaries();
    if (m_binaries.isEmpty()) {
        m_error = QStringLiteral("no PostgreSQL server is installed (/usr/lib/postgresql/*/bin)");
        return false;
    }
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString base = m_folder.path();
    // PostgreSQL will not run under root. With effective uid 0, run() executes every command as
    // postgres, and the folders that user writes must belong to it.
    m_asPostgres = geteuid() == 0;
    if (m_asPostgres) {
        const passwd *account = getpwnam("postgres");
        if (!account) {
            m_error = QStringLiteral("running as root, but there is no system user \"postgres\" to run the server");
            return false;
        }
        // The server's user must reach the folder and own what it writes.
        ::chmod(QFile::encodeName(base).constData(), 0755);
        if (::chown(QFile::encodeName(base).constData(), account->pw_uid, account->pw_gid) != 0) {
            m_error = QStringLiteral("cannot hand %1 to the user postgres").arg(base);
            return false;
        }
    }
    // initdb reads the superuser password from this file through --pwfile. Under root the file is
    // handed to postgres so that user can read it.
    QFile password(base + QStringLiteral("/password"));
    if (!password.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write %1").arg(password.fileName());
        return false;
    }
    password.write(kPassword);
    password.close();
    if (m_asPostgres) {
        const passwd *account = getpwnam("postgres");
        ::chown(QFile::encodeName(password.fileName()).constData(), account->pw_uid, account->pw_gid);
    }

    QString output;
    // scram-sha-256 makes the server demand the password on each connection. The C locale and UTF8
    // keep the cluster independent of the host's settings, and --no-sync skips flushing to disk
    // for a cluster that is thrown away.
    if (!run({m_binaries + QStringLiteral("/initdb"), QStringLiteral("-D"), base + QStringLiteral("/data"),
              QStringLiteral("-U"), QLatin1String(kUser), QStringLiteral("--auth=scram-sha-256"),
              QStringLiteral("--pwfile=") + password.fileName(), QStringLiteral("-E"), QStringLiteral("UTF8"),
              QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
             &output)) {
        m_error = QStringLiteral("initdb failed: ") + output;
        return false;
    }
    // The Unix socket directory is kept inside the temporary folder (passed as -k below) rather
    // than the system default. Under root it must be writable by postgres.
    QDir(base).mkpath(QStringLiteral("socket"));
    if (m_asPostgres) {
        const passwd *account = getpwnam("postgres");
        ::chown(QFile::encodeName(base + QStringLiteral("/socket")).constData(), account->pw_uid, account->pw_gid);
    }
    // Up to three attempts, each on a freshly probed port, in case another process takes the port
    // before the server binds it. output keeps the text of the last attempt for the error message.
    for (int attempt = 0; attempt < 3 && !m_started; ++attempt) {
        m_port = freePort();
        const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                                    .arg(m_port)
                                    .arg(base + QStringLiteral("/socket"));
        m_started = run({m_binaries + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), base + QStringLiteral("/data"),
                         QStringLiteral("-o"), options, QStringLiteral("-l"), base + QStringLiteral("/data/server.log"),
                         QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
                        &output);
    }
    if (!m_started) {
        m_error = QStringLiteral("pg_ctl start failed: ") + output;
        return false;
    }

    // The database of the feedback table.
    {
        // The new database is created from the existing postgres database. This connection has its
        // own name, so it can be removed here without touching the shared one.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("lumora-test-setup"));
        admin.setDatabaseName(connectionString(QStringLiteral("postgres")));
        if (!admin.open()) {
            m_error = QStringLiteral("no ODBC connection to the test server: ") + admin.lastError().text();
        } else {
            QSqlQuery create(admin);
            // template0 lets the new database take UTF8 whatever encoding template1 has.
            if (!create.exec(QStringLiteral("create database dizivud encoding 'UTF8' template template0")))
                m_error = create.lastError().text();
            admin.close();
        }
    }
    // removeDatabase runs after the QSqlDatabase handle has left its scope, which Qt requires
    // before it can release the connection.
    QSqlDatabase::removeDatabase(QStringLiteral("lumora-test-setup"));
    if (!m_error.isEmpty())
        return false;
    // Goes through exec(), which opens the shared connection to dizivud. Its returned error text
    // becomes m_error, so an empty string means the cluster is ready.
    m_error = exec(QStringLiteral(
        "create table TBL_ERROR_FEEDBACK (id serial primary key, lei varchar(50), xueke varchar(100),"
        " first_Row1 varchar(200), image_not_show int, not_in_outline int, not_in_subject int, old_problem int,"
        " error_word int, train_not_stem int, train_not_image int, train_not_answer int, train_error_word int,"
        " repeat_problem int, FEEDBACK_CONTENT text, LEVEL_ID int, LEVEL_TYPE int)"));
    return m_error.isEmpty();
}

PostgresCluster::~PostgresCluster()
{
    // The shared connection is closed and removed before the server stops, so no open ODBC session
    // outlives it.
    if (QSqlDatabase::contains(QLatin1String(kAdminConnection))) {
        QSqlDatabase::database(QLatin1String(kAdminConnection), false).close();
        QSqlDatabase::removeDatabase(QLatin1String(kAdminConnection));
    }
    // Only a server that pg_ctl reported as started is stopped. Immediate mode skips a clean
    // shutdown; the folder itself is deleted afterwards by m_folder.
    if (m_started)
        run({m_binaries + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), m_folder.path() + QStringLiteral("/data"),
             QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

QString PostgresCluster::connectionString(const QString &database) const
{
    // With port 54321 and the default database this gives
    // "...PORT=54321;DATABASE=dizivud;UID=lumora;PWD=lumora-test". The multi-argument arg() fills
    // %2 to %4 in one pass, so a "%" inside a value is never substituted again.
    return QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=%1;DATABASE=%2;UID=%3;PWD=%4")
        .arg(m_port)
        .arg(database, QLatin1String(kUser), QLatin1String(kPassword));
}

bool PostgresCluster::run(const QStringList &command, QString *output) const
{
    QProcess process;
    QStringList arguments = command;
    QString program = arguments.takeFirst();
    if (m_asPostgres) {
        // Under root, for example "initdb -D dir" becomes "runuser -u postgres -- initdb -D dir".
        // The "--" stops runuser from reading the program's options as its own.
        arguments = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + arguments;
        program = QStringLiteral("runuser");
    }
    // Standard error is merged into standard output, so the text handed back for an error message
    // includes the tool's diagnostics.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The server must not inherit the test's standard output: ctest would wait for it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Waits up to two minutes. A timeout, a crash and a nonzero exit code all count as failure.
    const bool finished = process.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

namespace {

// Returns the shared connection if it exists; otherwise it creates and opens one with the given
// string, so later calls ignore the argument. A failed open still leaves the named connection
// registered, and QSqlDatabase::database tries to open it again on the next call.
QSqlDatabase adminDatabase(const QString &connection)
{
    if (QSqlDatabase::contains(QLatin1String(kAdminConnection)))
        return QSqlDatabase::database(QLatin1String(kAdminConnection));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QLatin1String(kAdminConnection));
    db.setDatabaseName(connection);
    db.open();
    return db;
}

} // namespace

QString PostgresCluster::exec(const QString &sql) const
{
    QSqlDatabase db = adminDatabase(connectionString());
    // An unopened connection yields the driver's error text, keeping the rule that an empty result
    // means success.
    if (!db.isOpen())
        return db.lastError().text();
    QSqlQuery query(db);
    if (!query.exec(sql))
        return query.lastError().text();
    return QString();
}

QList<QVariantList> PostgresCluster::rows(const QString &sql) const
{
    QList<QVariantList> out;
    QSqlDatabase db = adminDatabase(connectionString());
    QSqlQuery query(db);
    if (!query.exec(sql))
        return out;
    while (query.next()) {
        QVariantList row;
        // Each column of the current row is copied in order. The result is empty when the query
        // fails or returns no rows.
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        out << row;
    }
    return out;
}
