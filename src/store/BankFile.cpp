/*
 * Copies whole bank files through a temporary file beside the target, named like
 * ".bank.db.XXXXXX.part". TemporaryCopy creates that file, fills it from the source with a flush
 * and fsync, and either renames it over the target, keeps it for later, or deletes it in its
 * destructor. backup() fills the copy while ReadLock holds the database, checks it with
 * problemWith() and renames it. A restore calls stageRestore() while the bank is open, then
 * installStaged() once the connection is closed. removeLeftovers() runs before each new copy and
 * deletes copies a killed process left behind.
 */
#include "store/BankFile.h"

#include "store/Connection.h"
#include "store/DbError.h"
#include "store/Schema.h"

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

// Reads and writes in 1 MiB pieces, so memory use stays the same however large the bank is.
constexpr qint64 kChunk = 1 << 20;

// Turns an errno value into readable text, decoded from the local 8-bit encoding that strerror
// uses.
QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A temporary file beside a target, removed unless it was renamed into place.
class TemporaryCopy
{
public:
    // The copy is created in the target's own folder so that the later rename stays on one file
    // system. Throws DbError, naming the folder, when the file cannot be created there.
    explicit TemporaryCopy(const QString &target)
        : m_file(leftoverTemplate(target))
    {
        // Deletion is left to the destructor and m_kept, so a copy that was renamed or kept
        // outlives the QTemporaryFile object.
        m_file.setAutoRemove(false);
        if (!m_file.open())
            throw DbError(QStringLiteral("不能在%1中创建文件：%2")
                              .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()), m_file.errorString()));
        // Read after open(), because the XXXXXX part of the template is filled in only then.
        m_path = m_file.fileName();
    }
    // Unless the copy was renamed or kept, it is deleted here. This cleans up after every
    // exception thrown by fill() or by the checks that callers run after it.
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
            throw DbError(QStringLiteral("不能读取%1：%2").arg(QDir::toNativeSeparators(source), in.errorString()));
        // read() returns an empty array both at the end of the file and on an error; error() tells
        // the two apart.
        QByteArray buffer;
        for (;;) {
            buffer = in.read(kChunk);
            if (buffer.isEmpty()) {
                if (in.error() != QFileDevice::NoError)
                    throw DbError(QStringLiteral("不能读取%1：%2").arg(QDir::toNativeSeparators(source), in.errorString()));
                break;
            }
            if (m_file.write(buffer) != buffer.size())
                throw DbError(QStringLiteral("不能写入%1：%2").arg(QDir::toNativeSeparators(m_path), m_file.errorString()));
        }
        // Moves Qt's own buffer to the system first; fsync only reaches bytes the system already
        // holds.
        if (!m_file.flush())
            throw DbError(QStringLiteral("不能写入%1：%2").arg(QDir::toNativeSeparators(m_path), m_file.errorString()));
        // A file system that cannot sync says so (EINVAL and the like); a
        // failed write shows up here as EIO or ENOSPC.
        if (::fsync(m_file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP && errno != ENOSYS)
            throw DbError(QStringLiteral("不能写入%1：%2").arg(QDir::toNativeSeparators(m_path), systemError(errno)));
        // The copy gets the permissions of the file it copies, not those of a
        // temporary file.
        m_file.setPermissions(QFileInfo(source).permissions());
        m_file.close();
        // Compares sizes after close, so any loss is caught: a 5 MiB source with a 4 MiB copy
        // throws.
        if (in.size() != QFileInfo(m_path).size())
            throw DbError(QStringLiteral("%1的副本不完整").arg(QDir::toNativeSeparators(source)));
    }

    // Renames the copy over the target and flushes the folder.
    void moveOnto(const QString &target)
    {
        // Closed before the rename so no buffered write can land after the file has its new name.
        m_file.close();
        // std::rename replaces an existing target in one step; QFile::rename refuses to overwrite
        // an existing file.
        if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0)
            throw DbError(QStringLiteral("不能替换%1：%2").arg(QDir::toNativeSeparators(target), systemError(errno)));
        // Set before syncFolder, which cannot throw, so the destructor does not try to delete a
        // name that has already moved.
        m_kept = true;
        syncFolder(target);
    }

    // Leaves the copy for a later step (a staged restore).
    QString keep()
    {
        // The caller now owns the file and must rename or remove it.
        m_kept = true;
        return m_path;
    }

    static QString leftoverTemplate(const QString &target)
    {
        const QFileInfo info(target);
        // A target of "/data/bank.db" gives "/data/.bank.db.XXXXXX.part". The leading dot hides
        // the file, and the name matches leftoverPattern().
        return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX.part");
    }

    // A rename is durable only once the folder entry is flushed; errors are ignored because the
    // rename has already taken effect.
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

// Compares device and inode numbers, so a link or a different spelling of the same path is caught.
// Returns false when either path cannot be stat'ed, for example a target that does not exist yet.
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
        // A plain BEGIN takes no lock by itself; the read below takes the shared lock that keeps
        // writers from committing during the copy.
        m_connection.execSql(QStringLiteral("BEGIN"));
        try {
            m_connection.scalar(QStringLiteral("select count(*) from sqlite_master"));
        } catch (...) {
            // When the read fails, the open transaction is ended before rethrowing, since the
            // destructor does not run for a constructor that throws.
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

// Why `path` cannot be a bank file before anything is read, or "".
QString fileProblem(const QString &path)
{
    // A folder is checked first so it gets its own reason. Existence comes before isFile so that a
    // missing path reads as missing, not as an irregular file.
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("是文件夹，不是文件");
    if (!info.exists())
        return QStringLiteral("文件不存在");
    if (!info.isFile())
        return QStringLiteral("不是普通文件");
    return QString();
}

} // namespace

QString problemWith(const QString &path, const QByteArray &key)
{
    if (const QString problem = fileProblem(path); !problem.isEmpty())
        return problem;
    // An empty file opens as an empty database; it is no bank.
    if (QFileInfo(path).size() == 0)
        return QStringLiteral("空文件");
    // Errors on opening, such as a wrong key or a file that is no database, come back as the
    // returned reason rather than as an exception.
    try {
        Connection candidate;
        candidate.openForReading(path, key);
        QStringList integrity;
        // The check yields the single row "ok" or one row per problem; only the first five
        // problems go into the reason.
        for (const QVariantList &row : candidate.selectRows(QStringLiteral("PRAGMA integrity_check")))
            integrity << row.value(0).toString();
        if (integrity != QStringList{QStringLiteral("ok")})
            return QStringLiteral("完整性检查未通过：") + integrity.mid(0, 5).join(QStringLiteral("; "));
        // Compared in lowercase because SQLite table names ignore case.
        QSet<QString> present;
        for (const QVariantList &row :
             candidate.selectRows(QStringLiteral("select name from sqlite_master where type='table'")))
            present.insert(row.value(0).toString().toLower());
        QStringList missing;
        for (const QString &table : Schema::requiredTableNames())
            if (!present.contains(table.toLower()))
                missing << table;
        if (!missing.isEmpty())
            return QStringLiteral("缺少数据表：") + missing.join(QStringLiteral(", "));
    } catch (const DbError &error) {
        return error.message();
    }
    return QString();
}

QString leftoverPattern(const QString &path)
{
    // For "bank.db" this gives ".bank.db.*.part", the same shape as TemporaryCopy's template.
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
        throw DbError(QStringLiteral("题库未打开"));
    // A byte copy taken while this connection's own write is open would hold that write half done.
    if (connection.inTransaction())
        throw DbError(QStringLiteral("题库正在写入，请稍后再试"));
    const QString source = connection.database();
    if (target.trimmed().isEmpty())
        throw DbError(QStringLiteral("没有选择备份文件"));
    if (QFileInfo(target).isDir())
        throw DbError(QStringLiteral("%1是文件夹").arg(QDir::toNativeSeparators(target)));
    if (sameFile(source, target))
        throw DbError(QStringLiteral("备份文件不能是题库文件本身"));

    // Deletes copies left by an earlier killed backup to the same target before a new one is made.
    removeLeftovers(target);
    TemporaryCopy copy(target);
    {
        // The lock covers only the byte copy. It is released before the integrity check, which
        // reads the copy and not the live file.
        ReadLock lock(connection);
        copy.fill(source);
    }
    // The copy is byte for byte the same as the source, so the default key opens it as it opens
    // the bank.
    const QString problem = problemWith(copy.path());
    if (!problem.isEmpty())
        throw DbError(QStringLiteral("备份副本检查未通过：") + problem);
    copy.moveOnto(target);
}

QString stageRestore(const QString &candidate, const QString &livePath)
{
    if (const QString problem = fileProblem(candidate); !problem.isEmpty())
        throw DbError(QStringLiteral("%1：%2").arg(QDir::toNativeSeparators(candidate), problem));
    // The copy is made beside the live file so that installStaged() can move it with one rename in
    // the same folder.
    removeLeftovers(livePath);
    TemporaryCopy copy(livePath);
    copy.fill(candidate);
    const QString problem = problemWith(copy.path());
    if (!problem.isEmpty())
        throw DbError(QStringLiteral("%1不能用于恢复：%2").arg(QDir::toNativeSeparators(candidate), problem));
    // Kept so the destructor leaves it; installStaged() either renames it or removes it.
    return copy.keep();
}

void installStaged(const QString &staged, const QString &livePath)
{
    try {
        // SQLite applies a journal it finds beside the file on the next open, which would mix old
        // pages into the new file.
        for (const char *suffix : {"-journal", "-wal"}) {
            if (QFileInfo::exists(livePath + QLatin1String(suffix)))
                throw DbError(QStringLiteral("%1旁有未完成的日志文件").arg(QDir::toNativeSeparators(livePath)));
        }
        if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(livePath).constData()) != 0)
            throw DbError(QStringLiteral("不能替换%1：%2").arg(QDir::toNativeSeparators(livePath), systemError(errno)));
    } catch (...) {
        // The staged copy is removed on any failure, so a failed install leaves nothing behind.
        QFile::remove(staged);
        throw;
    }
    TemporaryCopy::syncFolder(livePath);
}

} // namespace BankFile
