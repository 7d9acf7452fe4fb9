#include "bank/BankWriter.h"

#include "store/CipherSettings.h"
#include "store/Connection.h"
#include "store/QuestionTables.h"
#include "store/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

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
        const bool kinds = code == 3 || code == 4;
        const bool shared = code == 4 || code == 8;
        QStringList columns = {"LEVEL_ID", "TREE_ID", "SUBJECT_ID", "LEVEL_CODE", "LEVEL_VALUE",
                               "EXPLAIN_VALUE", "UPPER_LEVEL_ID", "config_id"};
        if (kinds)
            columns << QStringLiteral("level_type");
        if (shared)
            columns << QStringLiteral("Answer_Count") << QStringLiteral("ANSWER");
        const QString level = insertSql(QuestionTables::levelTable(code), columns);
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
