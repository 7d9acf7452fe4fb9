// The store: opening the encrypted bank, the query objects' reading and
// writing rules, transactions and the data module's named queries.
#include "store/CipherSettings.h"
#include "store/Connection.h"
#include "store/DataModule.h"
#include "store/DbError.h"
#include "support/FixtureBank.h"
#include "store/QuestionTables.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <future>
#include <thread>

namespace {

// Root may write any file a mode forbids; the immutable flag stops root too.
bool setImmutable(const QString &path, bool on)
{
    // Opened read-only just to get a descriptor for the flag ioctls; false when the file cannot be
    // opened.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    // Reads the inode flags, sets or clears the immutable bit and writes them back; false if
    // either ioctl fails.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

bool makeUnwritable(const QString &path)
{
    // Root ignores permission bits and needs the immutable flag; other users lose the write bit, a
    // folder keeping read and execute so its files can still be listed and opened.
    if (::geteuid() == 0)
        return setImmutable(path, true);
    return QFile::setPermissions(path, QFileInfo(path).isDir()
                                           ? QFile::ReadOwner | QFile::ExeOwner
                                           : QFile::ReadOwner);
}

// Reverses makeUnwritable so cleanup can delete the folder; for other users the owner gets read,
// write and execute on files and folders alike.
void makeWritable(const QString &path)
{
    if (::geteuid() == 0)
        setImmutable(path, false);
    else
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestStore : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh program folder for each test, with the bank built from the small fixture, so
        // tests can overwrite, lock or remove it.
        m_folder.reset(new TempProgramFolder);
        buildBankInto(m_folder->path(), sourceFile(QStringLiteral("tests/fixtures/small_bank.json")));
    }
    void cleanup() { m_folder.reset(); }

    void dataModuleOpensTreesAndFollowsOutline()
    {
        TDm_Sqlite dm;
        dm.DataModuleCreate();
        QVERIFY(dm.UniConnection_Lm.connected());
        QCOMPARE(dm.Qry_Tree_KaoSDG.recordCount(), 5);
        // The top two levels of the question tree, by ORDERNUMBER.
        QStringList titles;
        for (dm.Qry_Tree_KaoSProblem.first(); !dm.Qry_Tree_KaoSProblem.eof(); dm.Qry_Tree_KaoSProblem.next())
            titles << dm.Qry_Tree_KaoSProblem.fieldByName(QStringLiteral("TREE_TITLE")).asString();
        QCOMPARE(titles, QStringList({"基础知识", "专业知识", "药理学", "临床"}));

        // The outline text follows the outline's current row.
        QVERIFY(dm.Qry_Tree_KaoSDG.locate(QStringLiteral("OUTLINE_ID"), 3));
        // Moving the outline to OUTLINE_ID 3 refreshes the detail query with that outline's text.
        QCOMPARE(dm.Qry_Detail_Tree_Content.fieldByName(QStringLiteral("OUTLINE_VALUE_STR")).asString(),
                 QStringLiteral("<p>药动学要点：t<sub>1/2</sub></p>"));
        QVERIFY(dm.Qry_Tree_KaoSDG.locate(QStringLiteral("OUTLINE_ID"), 1));
        // Outline 1 has no detail row, and fieldByName on the empty query reads an empty string
        // instead of throwing.
        QVERIFY(dm.Qry_Detail_Tree_Content.isEmpty());
        QCOMPARE(dm.Qry_Detail_Tree_Content.fieldByName(QStringLiteral("OUTLINE_VALUE_STR")).asString(), QString());

        // Destroying the module closes the connection and deactivates its queries.
        dm.DataModuleDestroy();
        QVERIFY(!dm.UniConnection_Lm.connected());
        QVERIFY(!dm.Qry_Tree_KaoSDG.active());
    }

    void unusableFilesFailWithTheDatabaseText_data()
    {
        QTest::addColumn<QByteArray>("content");   // empty: no file at all
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong key") << QByteArray() << QByteArray("not the key") << "file is encrypted or is not a database";
        QTest::newRow("foreign file") << QByteArray("this is a text file, not a bank\n").repeated(100)
                                      << CipherSettings::key() << "file is encrypted or is not a database";
        QTest::newRow("missing file") << QByteArray("-") << CipherSettings::key() << "unable to open database file";
    }
    void unusableFilesFailWithTheDatabaseText()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, key);
        QFETCH(QString, message);
        const QString path = m_folder->file(QStringLiteral("data/Lm_Data.db3"));
        // "-" removes the bank and other content overwrites it, while empty content leaves the
        // built bank in place, so the wrong-key row opens the real bank with a bad key.
        if (content == "-")
            QFile::remove(path);
        else if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        }
        // The error must carry the database's own text, and the connection must stay closed.
        Connection c;
        try {
            c.open(path, key);
            QFAIL("the file opened");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), message);
        }
        QVERIFY(!c.connected());

        // The data module reports the same error and stays usable, closed.
        if (key == CipherSettings::key()) {
            TDm_Sqlite dm;
            QVERIFY_THROWS_EXCEPTION(DbError, dm.DataModuleCreate());
            QVERIFY(!dm.UniConnection_Lm.connected());
            QVERIFY_THROWS_EXCEPTION(DbError, TDm_Sqlite::openSql(dm.Qry_Temp, QStringLiteral("select 1")));
        }
    }

    void fieldsReadAsTheProgramExpects()
    {
        TDm_Sqlite dm;
        dm.DataModuleCreate();
        Query &q = dm.Qry_Temp;
        // One reading rule per column: a whole real, null, numeric text, a fraction and a
        // non-numeric text; matching is case-insensitive, so T and t2 remain distinct names.
        TDm_Sqlite::openSql(q, QStringLiteral("select 3462.0 as ID, null as N, '12' as T, 2.5 as F, 'x' as t2"));
        QCOMPARE(q.fieldByName(QStringLiteral("id")).asString(), QStringLiteral("3462"));   // case-insensitive, no ".0"
        QCOMPARE(q.fieldByName(QStringLiteral("N")).asString(), QString());
        QCOMPARE(q.fieldByName(QStringLiteral("N")).asInteger(), 0);
        QCOMPARE(q.fieldByName(QStringLiteral("T")).asInteger(), 12);
        QCOMPARE(q.fieldByName(QStringLiteral("F")).asString(), QStringLiteral("2.5"));
        // fields(0) reads by position.
        QCOMPARE(q.fields(0).asInteger(), 3462);
        QVERIFY_THROWS_EXCEPTION(DbError, q.fieldByName(QStringLiteral("missing")));
        // asInteger on 'x' throws, while null reads as 0.
        QVERIFY_THROWS_EXCEPTION(DbError, q.fieldByName(QStringLiteral("t2")).asInteger());

        // Of two columns with one name, the first wins (level table before tbl_collect).
        dm.UniConnection_Lm.execSql(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE) values (1, 1, 999, 1)"));
        // Both tables have TREE_ID: 103 in the radio table's row and 999 in the inserted row;
        // reading by name gives 103.
        TDm_Sqlite::openSql(q, QStringLiteral("select * from ICOM_RADIO_LEVEL_TABLE a, tbl_collect b where b.FUNCTION_TYPE=1 and a.LEVEL_ID=b.LEVEL_ID"));
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName(QStringLiteral("TREE_ID")).asInteger(), 103);

        // An empty maximum reads as 0.
        TDm_Sqlite::openSql(q, QuestionTables::countSql(1, 102));
        QVERIFY(q.fields(0).isNull());
        QCOMPARE(q.fields(0).asInteger(), 0);
    }

    void postWritesUserTextWithBoundParameters()
    {
        TDm_Sqlite dm;
        dm.DataModuleCreate();
        Query &q = dm.Qry_Collect;
        q.open();
        QVERIFY(q.editable());
        // The text holds quotes, a statement terminator and a comment marker; it comes back
        // unchanged, and tbl_collect still exists for the later read, only when post binds values
        // instead of splicing them into SQL.
        const QString hostile = QStringLiteral("it's a \"note\"'); drop table tbl_collect; --");
        q.append();
        q.fieldByName(QStringLiteral("level_id")).setValue(7);
        // FUNCTION_TYPE is set as the string "2" and found below with FUNCTION_TYPE=2.
        q.fieldByName(QStringLiteral("FUNCTION_TYPE")).setValue(QStringLiteral("2"));
        q.fieldByName(QStringLiteral("notes")).setValue(hostile);
        q.post();
        QCOMPARE(q.recordCount(), 1);

        // Editing the posted row and posting again updates it: one row, with the doubled text.
        q.edit();
        q.fieldByName(QStringLiteral("notes")).setValue(hostile + hostile);
        q.post();

        TDm_Sqlite::openSql(dm.Qry_Temp, QStringLiteral("select * from tbl_collect where FUNCTION_TYPE=2"));
        QCOMPARE(dm.Qry_Temp.recordCount(), 1);
        QCOMPARE(dm.Qry_Temp.fieldByName(QStringLiteral("notes")).asString(), hostile + hostile);

        // Defaults of the table show in the posted row.
        TDm_Sqlite::openSql(dm.Qry_Class, QStringLiteral("select * from ICOM_Person_Machine"));
        dm.Qry_Class.append();
        dm.Qry_Class.fieldByName(QStringLiteral("lsid")).setValue(1);
        dm.Qry_Class.post();
        QCOMPARE(dm.Qry_Class.fieldByName(QStringLiteral("IF_TRUE")).asInteger(), 0);
        QVERIFY(dm.Qry_Class.fieldByName(QStringLiteral("IF_TRUE")).value().isValid());

        // Joins and sub-selects are read-only.
        TDm_Sqlite::openSql(dm.Qry_Temp, QStringLiteral("select * from tbl_collect a, kemu b"));
        // A query over two tables is not editable and refuses append.
        QVERIFY(!dm.Qry_Temp.editable());
        QVERIFY_THROWS_EXCEPTION(DbError, dm.Qry_Temp.append());
    }

    void transactionsCommitAndRollBack()
    {
        TDm_Sqlite dm;
        dm.DataModuleCreate();
        Connection &c = dm.UniConnection_Lm;
        c.startTransaction();
        c.execSql(QStringLiteral("insert into tbl_temp_threetree (tree_id) values (1)"));
        c.rollback();
        // Rolled back: the table is empty again.
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from tbl_temp_threetree")).toInt(), 0);
        c.startTransaction();
        c.execSql(QStringLiteral("insert into tbl_temp_threetree (tree_id) values (2)"));
        c.commit();
        dm.DataModuleDestroy();

        // Written to the file: a new connection sees it.
        TDm_Sqlite again;
        again.DataModuleCreate();
        QCOMPARE(again.UniConnection_Lm.scalar(QStringLiteral("select tree_id from tbl_temp_threetree")).toInt(), 2);
    }

    void oneStatementPerCall_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("two statements") << "delete from kemu; delete from tbl_collect";
        QTest::newRow("pasted value") << "select * from tbl_collect where level_id=1; drop table kemu";
        QTest::newRow("second one broken") << "select 1; this is no sql";
    }
    void oneStatementPerCall()
    {
        QFETCH(QString, sql);
        TDm_Sqlite dm;
        dm.DataModuleCreate();
        // True only for a DbError with exactly this message; no throw, or another DbError message,
        // gives false.
        const auto refused = [](auto &&run) {
            try {
                run();
            } catch (const DbError &e) {
                return e.message() == QStringLiteral("一次只能执行一条SQL语句");
            }
            return false;
        };
        // The same refusal through the connection and through both static query helpers.
        QVERIFY(refused([&] { dm.UniConnection_Lm.execSql(sql); }));
        QVERIFY(refused([&] { TDm_Sqlite::openSql(dm.Qry_Temp, sql); }));
        QVERIFY(refused([&] { TDm_Sqlite::execSql(dm.Qry_Temp, sql); }));
        // Nothing of it ran.
        QCOMPARE(dm.UniConnection_Lm.scalar(QStringLiteral("select count(*) from kemu")).toInt(), 1);
        // A closing ";" and comments are fine.
        TDm_Sqlite::openSql(dm.Qry_Collect, QStringLiteral("select * from tbl_collect; -- all of them"));
        dm.UniConnection_Lm.execSql(QStringLiteral("delete from tbl_collect;"));
    }

    void aBriefLockOfAnotherConnectionIsWaitedOut()
    {
        const QString path = m_folder->file(QStringLiteral("data/Lm_Data.db3"));
        // The promise tells the main thread that the other connection holds its exclusive lock, so
        // the data module starts only while that lock is held.
        std::promise<void> locked;
        std::thread other([&] {
            Connection c;
            c.open(path, CipherSettings::key());
            // The exclusive lock lasts through the second the thread sleeps; the main thread's
            // insert must wait for the commit instead of failing as busy.
            c.execSql(QStringLiteral("BEGIN EXCLUSIVE"));
            c.execSql(QStringLiteral("insert into tbl_temp_threetree (tree_id) values (1)"));
            locked.set_value();
            std::this_thread::sleep_for(std::chrono::seconds(1));   // the other process at work
            c.commit();
        });
        locked.get_future().wait();
        TDm_Sqlite dm;
        try {
            dm.DataModuleCreate();
            dm.UniConnection_Lm.execSql(QStringLiteral("insert into tbl_temp_threetree (tree_id) values (2)"));
        } catch (const DbError &e) {
            // The thread is joined before QFAIL returns from the test, since destroying a
            // still-joinable std::thread calls std::terminate.
            other.join();
            QFAIL(qPrintable(e.message()));
        }
        other.join();
        // Both inserts landed: the other thread's row 1 and this thread's row 2.
        QCOMPARE(dm.UniConnection_Lm.scalar(QStringLiteral("select count(*) from tbl_temp_threetree")).toInt(), 2);
    }

    void aBankThatCannotBeWrittenIsRefusedWithWhereAndWhy_data()
    {
        QTest::addColumn<QString>("target");   // what is made unwritable
        QTest::addColumn<QString>("says");
        QTest::newRow("read-only file") << "data/Lm_Data.db3" << "是只读的";
        QTest::newRow("read-only folder") << "data" << "不能写入";
    }
    void aBankThatCannotBeWrittenIsRefusedWithWhereAndWhy()
    {
        QFETCH(QString, target);
        QFETCH(QString, says);
        const QString path = m_folder->file(target);
        // Skipped when this user cannot make the target unwritable here.
        if (!makeUnwritable(path))
            QSKIP("cannot make a file unwritable for this user here");
        TDm_Sqlite dm;
        QString message;
        try {
            dm.DataModuleCreate();
        } catch (const DbError &e) {
            message = e.message();
        }
        // Write access is restored before any check, because a failing QVERIFY returns early and
        // cleanup must still be able to remove the folder.
        makeWritable(path);
        // The message must say why (a read-only file or a folder that cannot be written) and
        // where, with the path in native separators.
        QVERIFY2(message.contains(says), qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        QVERIFY(!dm.UniConnection_Lm.connected());
    }

    void laterErrorsNameTheBankThatFailedToOpen()
    {
        QFile::remove(m_folder->file(QStringLiteral("data/Lm_Data.db3")));
        TDm_Sqlite dm;
        // After the failed create, later statements through the module still name the bank that
        // failed, in native separators.
        QVERIFY_THROWS_EXCEPTION(DbError, dm.DataModuleCreate());
        try {
            TDm_Sqlite::openSql(dm.Qry_Temp, QStringLiteral("select * from kemu"));
            QFAIL("a closed bank answered");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), QStringLiteral("题库未打开：%1")
                                      .arg(QDir::toNativeSeparators(m_folder->file(QStringLiteral("data/Lm_Data.db3")))));
        }
    }

    void aDamagedBankPointsToTheBackup()
    {
        // Expected to begin with the quoted path and the database's message and to mention 数据还原.
        const QString text = TDm_Sqlite::openFailureText(QStringLiteral("/x/data/Lm_Data.db3"),
                                                         QStringLiteral("database disk image is malformed"));
        QVERIFY(text.startsWith(QStringLiteral("无法打开题库文件“/x/data/Lm_Data.db3”：database disk image is malformed")));
        QVERIFY(text.contains(QStringLiteral("数据还原")));
    }

    void chapterCountsByTreeCode_data()
    {
        // Tree code, chapter and expected count; countSql reads max(LEVEL_CODE), so the count is
        // the largest code in the chapter.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("treeId");
        QTest::addColumn<int>("count");
        QTest::newRow("single choice") << 1 << 103 << 3;
        QTest::newRow("empty chapter counts 0") << 1 << 102 << 0;
        QTest::newRow("multiple choice") << 2 << 101 << 2;
        QTest::newRow("groups count sub-questions") << 3 << 201 << 5;
        // Chapter 202 mixes question sets, and its largest LEVEL_CODE is 4.
        QTest::newRow("mixed set: largest LEVEL_CODE") << 4 << 202 << 4;
        QTest::newRow("subjective: sub-questions only") << 6 << 203 << 2;
        QTest::newRow("shared options") << 8 << 204 << 2;
    }
    void chapterCountsByTreeCode()
    {
        QFETCH(int, code);
        QFETCH(int, treeId);
        QFETCH(int, count);
        TDm_Sqlite dm;
        dm.DataModuleCreate();
        TDm_Sqlite::openSql(dm.Qry_Temp, QuestionTables::countSql(code, treeId));
        // The first column holds the maximum; for the empty chapter 102 it reads 0.
        QCOMPARE(dm.Qry_Temp.fields(0).asInteger(), count);
    }

    void countStatementsKeepTheirText()
    {
        // The statement text is compared exactly, double space before UPPER_LEVEL_ID included.
        QCOMPARE(QuestionTables::countSql(6, 3462),
                 QStringLiteral("select max(LEVEL_CODE) from ICOM_MAIN_LEVEL_TABLE where  UPPER_LEVEL_ID <> -1 and TREE_ID=3462"));
        QCOMPARE(QuestionTables::countSql(2, 17), QStringLiteral("select max(LEVEL_CODE) from ICOM_CHECK_LEVEL_TABLE where TREE_ID=17"));
        // Codes 5 and 7 have no count statement and yield an empty string.
        QVERIFY(QuestionTables::countSql(5, 1).isEmpty());
        QVERIFY(QuestionTables::countSql(7, 1).isEmpty());
    }

private:
    std::unique_ptr<TempProgramFolder> m_folder;
};

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
