// lumora-bank: sources that must be refused, what a good source becomes, the
// demo bank, the generator and the decrypted export.
#include "bank/BankGenerator.h"
#include "bank/BankSource.h"
#include "bank/BankWriter.h"
#include "store/CipherSettings.h"
#include "store/Connection.h"
#include "support/FixtureBank.h"
#include "support/TempProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QJsonObject smallSource()
{
    QFile f(sourceFile(QStringLiteral("tests/fixtures/small_bank.json")));
    f.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Runs the sqlcipher shell on a file with the given script on its input.
QString sqlcipherShell(const QString &db, const QString &script)
{
    QProcess p;
    p.start(QStringLiteral("sqlcipher"), {db});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

QString keyPragma()
{
    return QStringLiteral("PRAGMA key='%1';\n").arg(QString::fromLatin1(CipherSettings::key()));
}

} // namespace

class TestBankTool : public QObject
{
    Q_OBJECT

private slots:
    void badSourcesAreRefusedWithThePlace_data()
    {
        QTest::addColumn<QString>("path");      // where in the JSON to change, "questions/0/answer"
        QTest::addColumn<QJsonValue>("value");  // undefined: remove the field
        QTest::addColumn<QString>("message");

        QTest::newRow("missing kemu") << "kemu" << QJsonValue(QJsonValue::Undefined) << "missing field \"kemu\"";
        QTest::newRow("missing text") << "questions/0/text" << QJsonValue(QJsonValue::Undefined)
                                      << "questions[0]: missing field \"text\"";
        QTest::newRow("unknown tree code") << "tree/4/code" << QJsonValue(12) << "tree[4].code: unknown tree code 12";
        QTest::newRow("unknown group kind") << "questions/5/kind" << QJsonValue(5) << "questions[5].kind: unknown group kind 5";
        QTest::newRow("unknown mixed kind") << "questions/7/kind" << QJsonValue(4) << "questions[7].kind: unknown row kind 4";
        QTest::newRow("duplicate tree id") << "tree/5/id" << QJsonValue(103) << "duplicate tree id 103";
        QTest::newRow("duplicate outline id") << "outline/1/id" << QJsonValue(1) << "duplicate outline id 1";
        QTest::newRow("duplicate question id") << "questions/0/id;questions/1/id" << QJsonValue(5) << "duplicate id 5 in this question table";
        QTest::newRow("dangling tree parent") << "tree/2/parent" << QJsonValue(77) << "tree[2].parent: parent 77 is not a tree id";
        QTest::newRow("dangling outline parent") << "outline/2/parent" << QJsonValue(9) << "outline[2].parent: parent 9 is not an outline id";
        QTest::newRow("unknown chapter") << "questions/0/chapter" << QJsonValue(999) << "questions[0].chapter: chapter 999 is not a tree id";
        QTest::newRow("chapter without questions") << "questions/0/chapter" << QJsonValue(104) << "has tree code 5, which holds no questions";
        QTest::newRow("answer beyond options") << "questions/2/answer" << QJsonValue("C") << "questions[2].answer: names letter C, but there are only 2 options";
        QTest::newRow("two right letters in single choice") << "questions/0/answer" << QJsonValue("AB") << "needs exactly 1 right letter(s), has 2";
        QTest::newRow("one right letter in multiple choice") << "questions/3/answer" << QJsonValue("A") << "needs at least 2 right letter(s), has 1";
        QTest::newRow("unknown config") << "questions/0/config" << QJsonValue(42) << "config 42 is not among";
        QTest::newRow("shared option out of range") << "questions/13/subs/0/answer" << QJsonValue("E") << "questions[13].subs[0].answer";
        QTest::newRow("missing picture") << "questions/0/text" << QJsonValue("<img src=\"pictures/none.png\">")
                                         << "questions[0].text: picture \"pictures/none.png\" is not beside the source";
        QTest::newRow("id as text") << "tree/0/id" << QJsonValue("1") << "tree[0].id: expected a whole number";
    }

    void badSourcesAreRefusedWithThePlace()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, value);
        QFETCH(QString, message);

        QJsonObject source = smallSource();
        for (const QString &one : path.split(QLatin1Char(';')))
            setPath(source, one.split(QLatin1Char('/')), value);

        QTemporaryDir dir;
        const QString sourcePath = dir.filePath(QStringLiteral("bad.json"));
        QFile f(sourcePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(source).toJson());
        f.close();

        // Through the real command: exit code 1, the message, no output left.
        const QString out = dir.filePath(QStringLiteral("out.db3"));
        QProcess p;
        p.start(QStringLiteral(LUMORA_BANK_EXE), {QStringLiteral("build"), sourcePath, out});
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("bad.json")), qPrintable(err));
        QVERIFY(!QFile::exists(out));
        QVERIFY(!QFile::exists(out + QStringLiteral(".part")));
    }

    void aFailedBuildKeepsThePreviousBank()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("bank.db3"));
        QFile previous(out);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous bank");
        previous.close();
        QVERIFY_THROWS_EXCEPTION(bank::SourceError, bank::writeBank(bank::readSource(dir.filePath(QStringLiteral("none.json"))), out));
        QFile check(out);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArray("previous bank"));
    }

    void goodSourceNumbersAndLinksRows()
    {
        const bank::Bank b = bank::readSource(sourceFile(QStringLiteral("tests/fixtures/small_bank.json")));
        // Shared-stem groups: stems take their first sub-question's number, subs run on.
        const bank::QuestionTable &groups = b.tables[3];
        QCOMPARE(groups.rows.size(), 7);
        QCOMPARE(groups.rows[0].upperId, -1);
        QCOMPARE(groups.rows[0].levelCode, 1);
        QCOMPARE(groups.rows[1].upperId, groups.rows[0].id);
        QCOMPARE(groups.rows[3].levelCode, 3);   // second stem
        QCOMPARE(groups.rows[6].levelCode, 5);
        // Options: letters in order, right ones marked.
        QStringList right;
        for (const bank::OptionRow &o : b.tables[2].options)
            if (o.levelId == b.tables[2].rows[1].id && o.right)
                right << o.letter;
        QCOMPARE(right.join(QString()), QStringLiteral("BCD"));
        // Defaults: explanation "略", config from the chapter.
        QCOMPARE(b.tables[1].rows[1].explain, QStringLiteral("略"));
        QCOMPARE(b.tables[8].rows[0].configId, 5);
        QCOMPARE(b.tables[8].rows[0].answerCount.toInt(), 4);
        QCOMPARE(b.tables[8].rows[1].answer.toString(), QStringLiteral("D"));
    }

    void demoBankOpensOnlyUnderTheKey()
    {
        TempProgramFolder folder;
        buildBankInto(folder.path(), sourceFile(QStringLiteral("bank/demo.json")));
        if (QTest::currentTestFailed())
            return;
        const QString db = folder.file(QStringLiteral("data/Lm_Data.db3"));
        QCOMPARE(sqlcipherShell(db, keyPragma() + QStringLiteral("select count(*) from kemu;\n")), QStringLiteral("1"));
        QVERIFY(sqlcipherShell(db, QStringLiteral("select count(*) from kemu;\n")).contains(QStringLiteral("file is encrypted or is not a database")));
        // The header is not a plain SQLite header.
        QFile f(db);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.read(16).startsWith("SQLite format 3"));
    }

    void demoBankFillsBothExaminationPapers()
    {
        TempProgramFolder folder;
        buildBankInto(folder.path(), sourceFile(QStringLiteral("bank/demo.json")));
        if (QTest::currentTestFailed())
            return;
        Connection c;
        c.open(folder.file(QStringLiteral("data/Lm_Data.db3")), CipherSettings::key());
        auto count = [&](const char *sql) { return c.scalar(QString::fromLatin1(sql)).toInt(); };
        QVERIFY(count("select count(*) from ICOM_RADIO_LEVEL_TABLE") >= 25);
        QVERIFY(count("select count(*) from ICOM_CHECK_LEVEL_TABLE") >= 30);
        QVERIFY(count("select count(*) from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID=-1 and level_type=0") >= 10);
        QVERIFY(count("select count(*) from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID=-1 and level_type=1") >= 12);
        // Every group has 3 to 5 sub-questions.
        QCOMPARE(count("select count(*) from (select a.LEVEL_ID, (select count(*) from ICOM_ALL_LEVEL_TABLE b "
                       "where b.UPPER_LEVEL_ID=a.LEVEL_ID) n from ICOM_ALL_LEVEL_TABLE a where a.UPPER_LEVEL_ID=-1) "
                       "where n<3 or n>5"), 0);
        // Chapters of every code, a mixed set with every row kind.
        for (int code : {1, 2, 3, 4, 6, 8})
            QVERIFY2(c.scalar(QStringLiteral("select count(*) from ICOM_QUESTION_TREE_TABLE where LEVEL_TYPE=%1").arg(code)).toInt() > 0,
                     qPrintable(QString::number(code)));
        QCOMPARE(count("select count(distinct level_type) from ICOM_EXERCISE_LEVEL_TABLE where UPPER_LEVEL_ID=-1"), 6);
        // The paper's sections in order, 20 and 10 for single and multiple choice.
        QCOMPARE(count("select PROBLEM_NO from problem_type_config where SUBJECT_TYPE_ID=1"), 20);
        QCOMPARE(count("select PROBLEM_NO from problem_type_config where SUBJECT_TYPE_ID=2"), 10);
        QCOMPARE(count("select count(*) from ICOM_OUTLINE_TABLE a where exists (select 1 from ICOM_OUTLINE_TABLE b "
                       "where b.ICO_OUTLINE_ID=a.OUTLINE_ID) and a.ICO_OUTLINE_ID=-1") > 0, true);
    }

    void generatorIsDeterministicAndCoversEveryCode()
    {
        auto digest = [](const bank::Bank &b) {
            QCryptographicHash h(QCryptographicHash::Sha256);
            for (const bank::TreeNode &n : b.tree)
                h.addData(QString::number(n.id).toUtf8() + n.title.toUtf8());
            for (const bank::QuestionTable &t : b.tables)
                for (const bank::LevelRow &r : t.rows)
                    h.addData(r.text.toUtf8() + QByteArray::number(r.levelCode));
            return h.result();
        };
        const bank::Bank a = bank::generateBank(3000, 7);
        QCOMPARE(digest(a), digest(bank::generateBank(3000, 7)));
        QVERIFY(digest(a) != digest(bank::generateBank(3000, 8)));
        for (int code : {1, 2, 3, 4, 6, 8})
            QVERIFY2(!a.tables.value(code).rows.isEmpty(), qPrintable(QString::number(code)));
        QVERIFY(a.questionCount() >= 3000);
        QVERIFY(a.questionCount() < 3600);
    }

    void exportWritesAPlainCopy()
    {
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("bank.db3"));
        const QString plain = dir.filePath(QStringLiteral("plain.sqlite"));
        bank::writeBank(bank::readSource(sourceFile(QStringLiteral("tests/fixtures/small_bank.json"))), db);
        bank::exportPlain(db, plain);
        QFile f(plain);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(16).startsWith("SQLite format 3"));
        QCOMPARE(sqlcipherShell(plain, QStringLiteral("select ID from kemu;\n")), QStringLiteral("测试科目（药学）"));
    }

private:
    static void setPath(QJsonObject &object, QStringList path, const QJsonValue &value)
    {
        const QString key = path.takeFirst();
        if (path.isEmpty()) {
            if (value.isUndefined())
                object.remove(key);
            else
                object[key] = value;
            return;
        }
        QJsonValue child = object.value(key);
        setPath(child, path, value);
        object[key] = child;
    }
    static void setPath(QJsonValue &node, QStringList path, const QJsonValue &value)
    {
        if (node.isObject()) {
            QJsonObject o = node.toObject();
            setPath(o, path, value);
            node = o;
            return;
        }
        QJsonArray array = node.toArray();
        const int index = path.takeFirst().toInt();
        QJsonValue element = array.at(index);
        if (path.isEmpty())
            element = value;
        else
            setPath(element, path, value);
        array[index] = element;
        node = array;
    }
};

QTEST_GUILESS_MAIN(TestBankTool)
#include "tst_banktool.moc"
