#include "BankWriter.h"

#include "CipherSettings.h"
#include "Connection.h"
#include "DbError.h"
#include "QuestionTables.h"
#include "Schema.h"
#include "SqlCipher.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

namespace bank {

namespace {

// A prepared insert that is reused for every row.
class Insert
{
public:
    Insert(sqlite3 *db, const QString &sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Insert() { sqlite3_finalize(m_stmt); }
    Insert(const Insert &) = delete;
    Insert &operator=(const Insert &) = delete;

    void run(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            bindValue(m_db, m_stmt, i + 1, values.at(i));
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

QString insertSql(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

void writeRows(Connection &c, const Bank &bank, const std::function<void(qint64, qint64)> &progress)
{
    sqlite3 *db = c.handle();
    const QVariant subject = bank.subjectId;

    Insert(db, QStringLiteral("insert into kemu (ID, mz) values (?, ?)")).run({bank.kemuId, bank.kemuMz});

    {
        Insert ins(db, insertSql(QStringLiteral("ICOM_SUBJECT_TYPE_TABLE"), {"SUBJECT_TYPE_ID", "SUBJECT_TYPE_TITLE"}));
        for (const SubjectType &t : bank.subjectTypes)
            ins.run({t.id, t.title});
    }
    {
        Insert ins(db, insertSql(QStringLiteral("ICOM_SUBJECT_TYPE_CONFIG"), {"CONFIG_ID", "SUBJECT_TYPE_ID"}));
        for (const TypeConfig &t : bank.typeConfigs)
            ins.run({t.configId, t.subjectTypeId});
    }
    {
        Insert ins(db, insertSql(QStringLiteral("problem_type_config"),
                                 {"CONFIG_ID", "SUBJECT_TYPE_ID", "SUBJECT_TYPE_TITLE", "PROBLEM_NO", "Real_Type_id"}));
        for (const ProblemType &p : bank.problemTypes)
            ins.run({p.configId, p.subjectTypeId, p.title, p.problemNo, p.realTypeId});
    }
    {
        Insert item(db, insertSql(QStringLiteral("ICOM_OUTLINE_TABLE"),
                                  {"OUTLINE_ID", "ICO_OUTLINE_ID", "SUBJECT_ID", "OUTLINE_TITLE"}));
        Insert text(db, insertSql(QStringLiteral("ICOM_OUTLINE_VALUE_TABLE"), {"OUTLINE_ID", "OUTLINE_VALUE_STR"}));
        for (const OutlineItem &o : bank.outline) {
            item.run({o.id, o.parent, subject, o.title});
            if (o.hasText)
                text.run({o.id, o.text});
        }
    }
    {
        Insert ins(db, insertSql(QStringLiteral("ICOM_QUESTION_TREE_TABLE"),
                                 {"TREE_ID", "ICO_TREE_ID", "SUBJECT_ID", "TREE_TITLE", "LEVEL_TYPE", "ORDERNUMBER"}));
        for (const TreeNode &n : bank.tree)
            ins.run({n.id, n.parent, subject, n.title, n.code, n.order});
    }

    qint64 total = 0;
    for (const QuestionTable &t : bank.tables)
        total += t.rows.size();
    qint64 done = 0;
    for (auto it = bank.tables.cbegin(); it != bank.tables.cend(); ++it) {
        const int code = it.key();
        const bool kinds = code == 3 || code == 4;
        const bool shared = code == 4 || code == 8;
        QStringList columns = {"LEVEL_ID", "TREE_ID", "SUBJECT_ID", "LEVEL_CODE", "LEVEL_VALUE",
                               "EXPLAIN_VALUE", "UPPER_LEVEL_ID", "config_id"};
        if (kinds)
            columns << QStringLiteral("level_type");
        if (shared)
            columns << QStringLiteral("Answer_Count") << QStringLiteral("ANSWER");
        Insert level(db, insertSql(QuestionTables::levelTable(code), columns));
        for (const LevelRow &r : it->rows) {
            QVariantList values = {r.id, r.treeId, subject, r.levelCode, r.text, r.explain, r.upperId, r.configId};
            if (kinds)
                values << r.kind;
            if (shared)
                values << r.answerCount << r.answer;
            level.run(values);
            if (progress && (++done % 5000 == 0 || done == total))
                progress(done, total);
        }
        const QString optionTable = QuestionTables::optionTable(code);
        if (optionTable.isEmpty())
            continue;
        Insert option(db, insertSql(optionTable, {"QUESTION_ID", "LEVEL_ID", "QUESTION_CODE", "QUESTION_VALUE", "IF_RIGHT"}));
        for (const OptionRow &o : it->options)
            option.run({o.id, o.levelId, o.letter, o.text, o.right ? 1 : 0});
    }
}

} // namespace

void writeBank(const Bank &bank, const QString &outPath, const std::function<void(qint64, qint64)> &progress)
{
    const QString partPath = outPath + QStringLiteral(".part");
    QFile::remove(partPath);
    QDir().mkpath(QFileInfo(outPath).absolutePath());
    try {
        Connection c;
        c.create(partPath, CipherSettings::key());
        c.startTransaction();
        Schema::createAll(c);
        writeRows(c, bank, progress);
        c.commit();
        c.close();
    } catch (...) {
        QFile::remove(partPath);
        throw;
    }
    QFile::remove(outPath);
    if (!QFile::rename(partPath, outPath)) {
        QFile::remove(partPath);
        throw std::runtime_error(QStringLiteral("cannot write %1").arg(outPath).toStdString());
    }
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
