#include "bank/BankWriter.h"

#include "store/CipherSettings.h"
#include "store/Connection.h"
#include "store/DbError.h"
#include "store/QuestionTables.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bank {

namespace {

QString insertSql(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

// Whether the schema gives a table a column (the level tables differ in the
// question kind and the shared options they keep).
bool hasColumn(const QString &table, const char *column)
{
    for (const Schema::Table &t : Schema::tables())
        if (table == QLatin1String(t.name))
            for (const Schema::Column &c : t.columns)
                if (qstrcmp(c.name, column) == 0)
                    return true;
    return false;
}

void writeRows(Connection &c, const Bank &bank, const std::function<void(qint64, qint64)> &progress)
{
    const QVariant subject = bank.subjectId;

    c.execCached(QStringLiteral("insert into kemu (ID, mz) values (?, ?)"), {bank.kemuId, bank.kemuMz});

    {
        const QString ins = insertSql(QStringLiteral("ICOM_SUBJECT_TYPE_TABLE"), {"SUBJECT_TYPE_ID", "SUBJECT_TYPE_TITLE"});
        for (const SubjectType &t : bank.subjectTypes)
            c.execCached(ins, {t.id, t.title});
    }
    {
        const QString ins = insertSql(QStringLiteral("ICOM_SUBJECT_TYPE_CONFIG"), {"CONFIG_ID", "SUBJECT_TYPE_ID"});
        for (const TypeConfig &t : bank.typeConfigs)
            c.execCached(ins, {t.configId, t.subjectTypeId});
    }
    {
        const QString ins = insertSql(QStringLiteral("problem_type_config"),
                                 {"CONFIG_ID", "SUBJECT_TYPE_ID", "SUBJECT_TYPE_TITLE", "PROBLEM_NO", "Real_Type_id"});
        for (const ProblemType &p : bank.problemTypes)
            c.execCached(ins, {p.configId, p.subjectTypeId, p.title, p.problemNo, p.realTypeId});
    }
    {
        const QString item = insertSql(QStringLiteral("ICOM_OUTLINE_TABLE"),
                                  {"OUTLINE_ID", "ICO_OUTLINE_ID", "SUBJECT_ID", "OUTLINE_TITLE"});
        const QString text = insertSql(QStringLiteral("ICOM_OUTLINE_VALUE_TABLE"), {"OUTLINE_ID", "OUTLINE_VALUE_STR"});
        for (const OutlineItem &o : bank.outline) {
            c.execCached(item, {o.id, o.parent, subject, o.title});
            if (o.hasText)
                c.execCached(text, {o.id, o.text});
        }
    }
    {
        const QString ins = insertSql(QStringLiteral("ICOM_QUESTION_TREE_TABLE"),
                                 {"TREE_ID", "ICO_TREE_ID", "SUBJECT_ID", "TREE_TITLE", "LEVEL_TYPE", "ORDERNUMBER"});
        for (const TreeNode &n : bank.tree)
            c.execCached(ins, {n.id, n.parent, subject, n.title, n.code, n.order});
    }

    qint64 total = 0;
    for (const QuestionTable &t : bank.tables)
        total += t.rows.size();
    qint64 done = 0;
    for (auto it = bank.tables.cbegin(); it != bank.tables.cend(); ++it) {
        const int code = it.key();
        const QString levelTable = QuestionTables::levelTable(code);
        const bool kinds = hasColumn(levelTable, "level_type");
        const bool shared = hasColumn(levelTable, "Answer_Count");
        QStringList columns = {"LEVEL_ID", "TREE_ID", "SUBJECT_ID", "LEVEL_CODE", "LEVEL_VALUE",
                               "EXPLAIN_VALUE", "UPPER_LEVEL_ID", "config_id"};
        if (kinds)
            columns << QStringLiteral("level_type");
        if (shared)
            columns << QStringLiteral("Answer_Count") << QStringLiteral("ANSWER");
        const QString level = insertSql(levelTable, columns);
        for (const LevelRow &r : it->rows) {
            QVariantList values = {r.id, r.treeId, subject, r.levelCode, r.text, r.explain, r.upperId, r.configId};
            if (kinds)
                values << r.kind;
            if (shared)
                values << r.answerCount << r.answer;
            c.execCached(level, values);
            if (progress && (++done % 5000 == 0 || done == total))
                progress(done, total);
        }
        const QString optionTable = QuestionTables::optionTable(code);
        if (optionTable.isEmpty())
            continue;
        const QString option = insertSql(optionTable, {"QUESTION_ID", "LEVEL_ID", "QUESTION_CODE", "QUESTION_VALUE", "IF_RIGHT"});
        for (const OptionRow &o : it->options)
            c.execCached(option, {o.id, o.levelId, o.letter, o.text, o.right ? 1 : 0});
    }
}

// The chapter list shows the count that the program computes for a chapter;
// it must be the number of questions the chapter holds.
void checkChapterCounts(Connection &c, const Bank &bank)
{
    const QHash<qint64, qint64> held = bank.questionsPerChapter();
    for (const TreeNode &node : bank.tree) {
        const QString sql = QuestionTables::countSql(node.code, node.id);
        if (sql.isEmpty())
            continue;
        const qint64 counted = c.scalar(sql).toLongLong();
        const qint64 questions = held.value(node.id);
        if (counted != questions) {
            const QString where = node.origin.isEmpty() ? QString() : node.origin + QStringLiteral(": ");
            throw std::runtime_error(QStringLiteral("%1chapter %2 would be listed with %3 question(s) but holds %4: its "
                                                    "largest number is %3; number its questions 1 to %4 and give each "
                                                    "stem the number of its first sub-question")
                                         .arg(where).arg(node.id).arg(counted).arg(questions).toStdString());
        }
    }
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Part files of a target "bank.db3" are named ".bank.db3.XXXXXXXX.part".
QString partPrefix(const QString &targetName)
{
    return QLatin1Char('.') + targetName + QLatin1Char('.');
}
const QString kPartSuffix = QStringLiteral(".part");
constexpr int kPartTokenLength = 8;

bool isPartName(const QString &name, const QString &targetName)
{
    const QString prefix = partPrefix(targetName);
    if (!name.startsWith(prefix) || !name.endsWith(kPartSuffix)
        || name.size() != prefix.size() + kPartTokenLength + kPartSuffix.size())
        return false;
    for (const QChar ch : name.mid(prefix.size(), kPartTokenLength))
        if (!((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))))
            return false;
    return true;
}

bool sameInode(int fd, const QByteArray &path)
{
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

// Removes the part files of earlier builds of the same target that were
// killed before they finished. A build holds a lock on its part file as long
// as it runs, so a part file whose lock can be taken is abandoned.
void removeAbandonedParts(const QString &folder, const QString &targetName)
{
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!isPartName(name, targetName))
            continue;
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameInode(fd, path))
            ::unlink(path.constData());
        ::close(fd);
    }
}

// A new bank written beside its target under a name of its own, locked while
// it is written, and renamed over the target when complete: at any moment the
// target is the old bank or the new one. The part file is removed when the
// build fails.
class PartFile
{
public:
    explicit PartFile(const QString &target)
        : m_target(target)
        , m_folder(QFileInfo(target).absolutePath())
    {
        const QString prefix = m_folder + QLatin1Char('/') + partPrefix(QFileInfo(target).fileName());
        static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            QString token;
            for (int i = 0; i < kPartTokenLength; ++i)
                token += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
            const QString path = prefix + token + kPartSuffix;
            const QByteArray encoded = QFile::encodeName(path);
            const int fd = ::open(encoded.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                throw std::runtime_error(QStringLiteral("%1: cannot create a file in the folder: %2")
                                             .arg(m_folder, systemError()).toStdString());
            }
            // A build that sweeps abandoned parts may have taken the lock
            // between open and flock and removed the name; then try another.
            if (::flock(fd, LOCK_EX) == 0 && sameInode(fd, encoded)) {
                m_fd = fd;
                m_path = path;
                return;
            }
            ::close(fd);
        }
        throw std::runtime_error(QStringLiteral("%1: cannot find a free name for the new bank").arg(m_folder).toStdString());
    }

    ~PartFile()
    {
        if (!m_moved)
            ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
    }

    QString path() const { return m_path; }

    // Makes the complete part the target: on disk first, with the old bank's
    // permissions, then renamed over it, and the folder's entry made durable.
    void moveIntoPlace()
    {
        if (::fsync(m_fd) != 0)
            fail(QStringLiteral("cannot write the new bank to disk"));
        const QByteArray target = QFile::encodeName(m_target);
        struct stat old;
        if (::stat(target.constData(), &old) == 0)
            ::fchmod(m_fd, old.st_mode & 07777);
        if (::rename(QFile::encodeName(m_path).constData(), target.constData()) != 0)
            fail(QStringLiteral("cannot replace the bank"));
        m_moved = true;
        const int dir = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw std::runtime_error(QStringLiteral("%1: %2: %3").arg(m_target, what, systemError()).toStdString());
    }

    QString m_target;
    QString m_folder;
    QString m_path;
    int m_fd = -1;
    bool m_moved = false;
};

} // namespace

void writeBank(const Bank &bank, const QString &outPath, const std::function<void(qint64, qint64)> &progress)
{
    const QFileInfo target(outPath);
    if (target.isDir())
        throw std::runtime_error(QStringLiteral("%1: is a folder; name the bank file to write").arg(outPath).toStdString());
    const QString folder = target.absolutePath();
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("%1: cannot create the folder").arg(folder).toStdString());
    removeAbandonedParts(folder, target.fileName());

    PartFile part(target.absoluteFilePath());
    try {
        Connection c;
        c.create(part.path(), CipherSettings::key());
        // The part is thrown away on any failure, so the rollback journal
        // need not survive the process: keeping it in memory leaves no
        // journal file behind after an error or a kill.
        c.execSql(QStringLiteral("PRAGMA journal_mode=MEMORY"));
        c.startTransaction();
        Schema::createAll(c);
        writeRows(c, bank, progress);
        checkChapterCounts(c, bank);
        c.commit();
        c.close();
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("%1: writing the new bank: %2").arg(outPath, e.message()));
    }
    part.moveIntoPlace();
}

void exportPlain(const QString &encryptedPath, const QString &plainPath)
{
    if (QFileInfo::exists(plainPath))
        throw std::runtime_error(QStringLiteral("%1 already exists").arg(plainPath).toStdString());
    Connection c;
    c.open(encryptedPath, CipherSettings::key());
    // The connection may not create files; attach an empty one.
    QFile empty(plainPath);
    if (!empty.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(plainPath, empty.errorString()).toStdString());
    empty.close();
    QString quotedPath = plainPath;
    quotedPath.replace(QLatin1Char('\''), QStringLiteral("''"));
    try {
        c.execSql(QStringLiteral("ATTACH DATABASE '%1' AS plaintext KEY ''").arg(quotedPath));
        c.scalar(QStringLiteral("SELECT sqlcipher_export('plaintext')"));
        c.execSql(QStringLiteral("DETACH DATABASE plaintext"));
    } catch (...) {
        c.close();
        QFile::remove(plainPath);
        throw;
    }
}

} // namespace bank
