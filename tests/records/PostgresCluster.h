#pragma once
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A throw-away PostgreSQL server on 127.0.0.1 for the tests of the feedback
// database: a new cluster in a temporary folder (initdb), started on a free
// port (pg_ctl), with a database "dizivud" that holds TBL_ERROR_FEEDBACK. It is
// reached through the ODBC driver of PostgreSQL, exactly as the program reaches
// its feedback database. PostgreSQL refuses to run as root, so under root the
// server runs as the system user "postgres".
class PostgresCluster
{
public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster &) = delete;
    PostgresCluster &operator=(const PostgresCluster &) = delete;

    // Why the server could not be started; empty when it runs.
    QString error() const { return m_error; }
    bool running() const { return m_error.isEmpty(); }

    quint16 port() const { return m_port; }
    // The ODBC connection string of a database of the server.
    QString connectionString(const QString &database = QStringLiteral("dizivud")) const;

    // Runs statements on "dizivud" (through an ODBC connection of the calling
    // thread); returns the error text or an empty string.
    QString exec(const QString &sql) const;
    // Rows of a select, each value as text (NULL as an invalid QVariant).
    QList<QVariantList> rows(const QString &sql) const;

private:
    bool run(const QStringList &command, QString *output = nullptr) const;
    bool start();

    QTemporaryDir m_folder;
    QString m_binaries;
    quint16 m_port = 0;
    QString m_error;
    bool m_asPostgres = false;
    bool m_started = false;
};
