#include "store/BankFile.h"

#include "store/Connection.h"
#include "store/DbError.h"
#include "store/Schema.h"
#include "store/SqlCipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BankFile {

namespace {

constexpr qint64 kChunk = 1 << 20;

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// An open read-only handle on a candidate file, closed on every path.
struct ReadOnlyHandle
{
    sqlite3 *db = nullptr;
    ~ReadOnlyHandle() { sqlite3_close_v2(db); }
};

QString lastError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Runs a statement and collects the first column of every row, or returns the
// database layer's error text in *error.
QStringList firstColumn(sqlite3 *db, const char *sql, QString *error)
{
    QStringList values;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        *error = lastError(db);
        return values;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        values << QString::fromUtf8(text ? text : "");
    }
    if (rc != SQLITE_DONE)
        *error = lastError(db);
    sqlite3_finalize(stmt);
    return values;
}

// A temporary file beside a target, removed unless it was renamed into place.
class TemporaryCopy
{
public:
    explicit TemporaryCopy(const QString &target)
        : m_file(leftoverTemplate(target))
    {
        m_file.setAutoRemove(false);
        if (!m_file.open())
            throw DbError(QStringLiteral("Cannot create a file in %1: %2")
                              .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()), m_file.errorString()));
        m_path = m_file.fileName();
    }
    ~TemporaryCopy()
    {
        if (!m_kept) {
            m_file.close();
            QFile::remove(m_path);
        }
    }
    TemporaryCopy(const TemporaryCopy &) = delete;
    TemporaryCopy &operator=(const TemporaryCopy &) = delete;

    QString path() const { return m_path; }

    // Copies a whole file in and makes it durable; throws on a short read or
    // write (a full disk among them).
    void fill(const QString &source)
    {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(source), in.errorString()));
        QByteArray buffer;
        for (;;) {
            buffer = in.read(kChunk);
            if (buffer.isEmpty()) {
                if (in.error() != QFileDevice::NoError)
                    throw DbError(QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(source), in.errorString()));
                break;
            }
            if (m_file.write(buffer) != buffer.size())
                throw DbError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(m_path), m_file.errorString()));
        }
        if (!m_file.flush())
            throw DbError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(m_path), m_file.errorString()));
        // A file system that cannot sync says so (EINVAL and the like); a
        // failed write shows up here as EIO or ENOSPC.
        if (::fsync(m_file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != ENOSYS)
            throw DbError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(m_path), systemError(errno)));
        // The copy gets the permissions of the file it copies, not those of a
        // temporary file.
        m_file.setPermissions(QFileInfo(source).permissions());
        m_file.close();
        if (in.size() != QFileInfo(m_path).size())
            throw DbError(QStringLiteral("The copy of %1 is incomplete").arg(QDir::toNativeSeparators(source)));
    }

    // Renames the copy over the target and flushes the folder.
    void moveOnto(const QString &target)
    {
        m_file.close();
        if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0)
            throw DbError(QStringLiteral("Cannot replace %1: %2").arg(QDir::toNativeSeparators(target), systemError(errno)));
        m_kept = true;
        syncFolder(target);
    }

    // Leaves the copy for a later step (a staged restore).
    QString keep()
    {
        m_kept = true;
        return m_path;
    }

    static QString leftoverTemplate(const QString &target)
    {
        const QFileInfo info(target);
        return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX.part");
    }

    static void syncFolder(const QString &path)
    {
        const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        ::fsync(fd); // file systems without directory sync report EINVAL: the rename stands anyway
        ::close(fd);
    }

private:
    QTemporaryFile m_file;
    QString m_path;
    bool m_kept = false;
};

bool sameFile(const QString &a, const QString &b)
{
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Holds a read lock on the connection's file: no write can start or be half
// done while the file is copied.
class ReadLock
{
public:
    explicit ReadLock(Connection &connection)
        : m_connection(connection)
    {
        m_connection.execSql(QStringLiteral("BEGIN"));
        try {
            m_connection.scalar(QStringLiteral("select count(*) from sqlite_master"));
        } catch (...) {
            m_connection.rollback();
            throw;
        }
    }
    ~ReadLock()
    {
        try {
            m_connection.rollback();
        } catch (...) {
            // Nothing was written under the lock; the next statement reports a broken connection.
        }
    }
    ReadLock(const ReadLock &) = delete;
    ReadLock &operator=(const ReadLock &) = delete;

private:
    Connection &m_connection;
};

void requireRegularFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        throw DbError(QStringLiteral("%1 is a folder").arg(QDir::toNativeSeparators(path)));
    if (!info.exists())
        throw DbError(QStringLiteral("%1 does not exist").arg(QDir::toNativeSeparators(path)));
    if (!info.isFile())
        throw DbError(QStringLiteral("%1 is not a regular file").arg(QDir::toNativeSeparators(path)));
}

} // namespace

QString problemWith(const QString &path, const QByteArray &key)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("a folder, not a file");
    if (!info.exists())
        return QStringLiteral("no such file");
    if (!info.isFile())
        return QStringLiteral("not a regular file");
    // An empty file opens as an empty database; it is no bank.
    if (info.size() == 0)
        return QStringLiteral("empty file");

    ReadOnlyHandle handle;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return handle.db ? lastError(handle.db) : QStringLiteral("out of memory");
    const QString keyError = CipherSettings::apply(handle.db, key);
    if (!keyError.isEmpty())
        return keyError;

    QString error;
    const QStringList integrity = firstColumn(handle.db, "PRAGMA integrity_check", &error);
    if (!error.isEmpty())
        return error;
    if (integrity != QStringList{QStringLiteral("ok")})
        return QStringLiteral("integrity check: ") + integrity.mid(0, 5).join(QStringLiteral("; "));

    const QStringList names = firstColumn(handle.db, "select name from sqlite_master where type='table'", &error);
    if (!error.isEmpty())
        return error;
    QSet<QString> present;
    for (const QString &name : names)
        present.insert(name.toLower());
    QStringList missing;
    for (const QString &table : Schema::requiredTableNames())
        if (!present.contains(table.toLower()))
            missing << table;
    if (!missing.isEmpty())
        return QStringLiteral("missing tables: ") + missing.join(QStringLiteral(", "));
    return QString();
}

QString leftoverPattern(const QString &path)
{
    return QLatin1Char('.') + QFileInfo(path).fileName() + QStringLiteral(".*.part");
}

void removeLeftovers(const QString &path)
{
    const QDir folder = QFileInfo(path).absoluteDir();
    const QStringList names =
        folder.entryList({leftoverPattern(path)}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        QFile::remove(folder.filePath(name));
}

void backup(Connection &connection, const QString &target)
{
    if (!connection.connected())
        throw DbError(QStringLiteral("The database is not open"));
    if (connection.inTransaction())
        throw DbError(QStringLiteral("A write to the database is in progress"));
    const QString source = connection.database();
    if (target.trimmed().isEmpty())
        throw DbError(QStringLiteral("No backup file was chosen"));
    if (QFileInfo(target).isDir())
        throw DbError(QStringLiteral("%1 is a folder").arg(QDir::toNativeSeparators(target)));
    if (sameFile(source, target))
        throw DbError(QStringLiteral("The backup cannot replace the database file itself"));

    removeLeftovers(target);
    TemporaryCopy copy(target);
    {
        ReadLock lock(connection);
        copy.fill(source);
    }
    const QString problem = problemWith(copy.path());
    if (!problem.isEmpty())
        throw DbError(QStringLiteral("The copy does not check: ") + problem);
    copy.moveOnto(target);
}

QString stageRestore(const QString &candidate, const QString &livePath)
{
    requireRegularFile(candidate);
    removeLeftovers(livePath);
    TemporaryCopy copy(livePath);
    copy.fill(candidate);
    const QString problem = problemWith(copy.path());
    if (!problem.isEmpty())
        throw DbError(QStringLiteral("%1 cannot be restored: %2").arg(QDir::toNativeSeparators(candidate), problem));
    return copy.keep();
}

void installStaged(const QString &staged, const QString &livePath)
{
    try {
        for (const char *suffix : {"-journal", "-wal"}) {
            if (QFileInfo::exists(livePath + QLatin1String(suffix)))
                throw DbError(QStringLiteral("%1 has a journal beside it").arg(QDir::toNativeSeparators(livePath)));
        }
        if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(livePath).constData()) != 0)
            throw DbError(QStringLiteral("Cannot replace %1: %2").arg(QDir::toNativeSeparators(livePath), systemError(errno)));
    } catch (...) {
        QFile::remove(staged);
        throw;
    }
    TemporaryCopy::syncFolder(livePath);
}

} // namespace BankFile
