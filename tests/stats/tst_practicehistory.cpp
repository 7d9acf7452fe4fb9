// The practice history in the bank file: an older bank gains its table and
// keeps every other table as it was, backups carry it, and the figures and
// the wrong-answer drill read from a fixture history equal hand-computed ones.
#include "practice/pages/PracticePages.h"
#include "store/BankFile.h"
#include "store/CipherSettings.h"
#include "store/Connection.h"
#include "store/DataModule.h"
#include "store/PracticeHistory.h"
#include "store/QuestionRows.h"
#include "store/Schema.h"
#include "support/FixtureBank.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QtTest>

namespace {

using PracticeHistory::Answer;

// Parses a "yyyy-MM-dd hh:mm:ss" string. Text in any other shape gives an invalid QDateTime.
QDateTime at(const char *when)
{
    return QDateTime::fromString(QLatin1String(when), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Every row of a table, typed values included, as one digest.
QByteArray contentOf(Connection &c, const QString &table)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QVariantList &row : c.selectRows(QStringLiteral("select * from %1 order by rowid").arg(table))) {
        for (const QVariant &v : row)
            hash.addData(QStringLiteral("%1:%2|").arg(v.typeName() ? v.typeName() : "null", v.toString()).toUtf8());
        hash.addData("\n");
    }
    return hash.result();
}

QMap<QString, QByteArray> everyTable(Connection &c)
{
    QMap<QString, QByteArray> tables;
    // Maps every sqlite_master entry to its creation SQL, and tables also get their content digest
    // in hex. Comparing two maps therefore catches a changed definition, changed rows, or an
    // object added or dropped.
    for (const QVariantList &row : c.selectRows(QStringLiteral("select name, sql, type from sqlite_master order by name"))) {
        QByteArray entry = row.value(1).toString().toUtf8();
        if (row.value(2).toString() == QLatin1String("table"))
            entry += contentOf(c, row.value(0).toString()).toHex();
        tables.insert(row.value(0).toString(), entry);
    }
    return tables;
}

} // namespace

class TestPracticeHistory : public QObject
{
    Q_OBJECT

private slots:
    // A fresh ProgramOnBank for each test, reset afterwards, so answers written by one test cannot
    // reach the next.
    void init()
    {
        m_program = std::make_unique<ProgramOnBank>();
    }
    void cleanup()
    {
        m_program.reset();
    }

    void anOlderBankGainsTheTableAndKeepsEverythingElse()
    {
        // Dropping the history table and adding rows to other tables makes the bank look like an
        // older one holding the user's records. The snapshot taken then is what reopening must
        // keep.
        Connection &db = Dm_Sqlite->UniConnection_Lm;
        // An older bank: no history table, some records of the user.
        db.execSql(QStringLiteral("drop table TBL_PRACTICE_HISTORY"));
        db.execSql(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE, notes) "
                                  "values (2, 1, 103, 2, '旧笔记')"));
        db.execSql(QStringLiteral("insert into TBL_SETDATE (id, KAOSDATE) values (1, '2027-05-20')"));
        const QMap<QString, QByteArray> before = everyTable(db);
        QVERIFY(!before.contains(QStringLiteral("TBL_PRACTICE_HISTORY")));
        // Deleting Dm_Sqlite closes the bank so its file can be checked alone. An empty result
        // from problemWith shows a bank without the history table is still accepted.
        delete Dm_Sqlite;
        // A backup of it is still a bank that may be restored.
        QCOMPARE(BankFile::problemWith(TDm_Sqlite::databasePath()), QString());

        // DataModuleCreate reopens the bank and must add the table and its two indexes. remove
        // fails the check if one of the three is absent. With them gone, the map must equal the
        // earlier snapshot, so no other table, row or index changed.
        Dm_Sqlite = new TDm_Sqlite;
        Dm_Sqlite->DataModuleCreate();
        Connection &opened = Dm_Sqlite->UniConnection_Lm;
        QMap<QString, QByteArray> after = everyTable(opened);
        const QStringList added = {QStringLiteral("TBL_PRACTICE_HISTORY"),
                                   QStringLiteral("IX_TBL_PRACTICE_HISTORY_TREE_ID_LEVEL_TYPE_LEVEL_ID_IF_RIGHT"),
                                   QStringLiteral("IX_TBL_PRACTICE_HISTORY_ANSWER_DATE_LEVEL_TYPE_LEVEL_ID_IF_RIGHT")};
        for (const QString &name : added)
            QVERIFY2(after.remove(name), qPrintable(name));
        QCOMPARE(after, before);
        // And it takes answers.
        PracticeHistory::record(opened, {{1, 1, 103, true, at("2026-12-01 08:00:00")}});
        QCOMPARE(opened.scalar(QStringLiteral("select count(*) from TBL_PRACTICE_HISTORY")).toInt(), 1);
        // Opening it again adds nothing.
        QCOMPARE(Schema::addMissingTables(opened), QStringList());
    }

    void backupAndRestoreCarryTheHistory()
    {
        Connection &db = Dm_Sqlite->UniConnection_Lm;
        // One question answered wrong and then right. After the backup every history row is
        // deleted, so the rows read at the end can only have come back from the backup.
        PracticeHistory::record(db, {{1, 1, 103, false, at("2026-12-01 08:00:00")},
                                     {1, 1, 103, true, at("2026-12-01 08:01:00")}});
        const QString backup = m_program->folder().file(QStringLiteral("Lumora医药软件数据备份20261201"));
        BankFile::backup(db, backup);
        db.execSql(QStringLiteral("delete from TBL_PRACTICE_HISTORY"));
        delete Dm_Sqlite;
        Dm_Sqlite = nullptr;
        // The backup is staged and then installed in place of the bank file while Dm_Sqlite is
        // deleted and null, so the bank is not open while its file is replaced.
        BankFile::installStaged(BankFile::stageRestore(backup, TDm_Sqlite::databasePath()), TDm_Sqlite::databasePath());
        Dm_Sqlite = new TDm_Sqlite;
        Dm_Sqlite->DataModuleCreate();
        // The answer time comes back split into ANSWER_DATE and ANSWER_TIME text, and IF_RIGHT as
        // 0 or 1.
        QCOMPARE(Dm_Sqlite->UniConnection_Lm.selectRows(QStringLiteral(
                     "select LEVEL_ID, IF_RIGHT, ANSWER_DATE, ANSWER_TIME from TBL_PRACTICE_HISTORY order by HISTORY_ID")),
                 (QVector<QVariantList>{{1, 0, QStringLiteral("2026-12-01"), QStringLiteral("08:00:00")},
                                        {1, 1, QStringLiteral("2026-12-01"), QStringLiteral("08:01:00")}}));
    }

    void theRecorderWritesLaterAndBeforeTheBankCloses()
    {
        Connection &db = Dm_Sqlite->UniConnection_Lm;
        // The recorder queues answers given to add and writes them later, emitting written with
        // the number of rows it wrote.
        PracticeHistory::Recorder *recorder = PracticeHistory::Recorder::instance();
        QVERIFY(recorder);
        QSignalSpy written(recorder, &PracticeHistory::Recorder::written);
        recorder->add({1, 1, 103, false, at("2026-12-02 09:00:00")});
        recorder->add({2, 1, 103, true, at("2026-12-02 09:00:05")});
        // Straight after add the table is still empty. written must fire within five seconds
        // carrying 2, and only then do both rows appear.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from TBL_PRACTICE_HISTORY")).toInt(), 0);
        QVERIFY(written.wait(5000));
        QCOMPARE(written.first().first().toInt(), 2);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from TBL_PRACTICE_HISTORY")).toInt(), 2);
        // Closing the bank (a restore, the end of the program) writes what is left.
        recorder->add({3, 1, 103, true, at("2026-12-02 09:00:09")});
        // One answer is still queued when the connection closes. Closing must write it, so pending
        // drops to 0, and after reopening with the same path and key the table holds 3 rows.
        db.close();
        QCOMPARE(recorder->pending(), 0);
        db.open(TDm_Sqlite::databasePath(), CipherSettings::key());
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from TBL_PRACTICE_HISTORY")).toInt(), 3);
    }

    void figuresOfAFixtureHistory()
    {
        Connection &db = Dm_Sqlite->UniConnection_Lm;
        // Chapter 103 (single choice, 3 questions), 101 (multiple choice, 2)
        // and 201 (shared stems, 5 sub-questions).
        PracticeHistory::record(db, {
            {1, 1, 103, false, at("2026-12-01 08:00:00")},   // day 1: q1 wrong, then right
            {1, 1, 103, true, at("2026-12-01 08:00:30")},
            {2, 1, 103, false, at("2026-12-01 08:01:00")},   // day 1: q2 wrong
            {1, 2, 101, false, at("2026-12-01 08:02:00")},   // day 1: multiple q1 wrong
            {2, 1, 103, true, at("2026-12-03 20:00:00")},    // day 3: q2 right
            {1, 1, 103, false, at("2026-12-03 20:01:00")},   // day 3: q1 wrong (its last answer)
            {3, 1, 103, true, at("2026-12-03 20:02:00")},    // day 3: q3 right
        });
        // answers counts every stored row, 7 here. Within a day a question counts once and is
        // judged by its last answer that day. So question 1 of 103 counts as right on day one even
        // though it was answered wrong first.
        const PracticeHistory::Summary s = PracticeHistory::summarise(db);
        QCOMPARE(s.answers, 7);
        // Day 1: questions 103/1 (last right), 103/2 (wrong), 101/1 (wrong): 3 answered, 1 right.
        // Day 3: 103/2 right, 103/1 wrong, 103/3 right: 3 answered, 2 right.
        QCOMPARE(s.days.size(), 2);
        QCOMPARE(s.days.at(0).day, QDate(2026, 12, 1));
        QCOMPARE(s.days.at(0).questions, 3);
        QCOMPARE(s.days.at(0).right, 1);
        QCOMPARE(s.days.at(1).day, QDate(2026, 12, 3));
        QCOMPARE(s.days.at(1).questions, 3);
        QCOMPARE(s.days.at(1).right, 2);
        // accuracy() is right over questions: 2 of 3 on day three.
        QCOMPARE(s.days.at(1).accuracy(), 2.0 / 3.0);
        // Chapters in tree order: 103 before 101 (ORDERNUMBER), both under 药理学.
        QCOMPARE(s.chapters.size(), 2);
        const PracticeHistory::Chapter &multi = s.chapters.at(0);
        const PracticeHistory::Chapter &single = s.chapters.at(1);
        QCOMPARE(multi.treeId, 101);
        QCOMPARE(single.treeId, 103);
        QCOMPARE(single.title, QStringLiteral("单选甲"));
        QCOMPARE(single.parentTitle, QStringLiteral("药理学"));
        // Chapter figures span all days. total counts the chapter's questions, practised counts
        // those ever answered, and right counts those whose latest answer is right. Question 1 of
        // 103 ended wrong on day three, so right is 2 and wrong() is 3 - 2 = 1.
        QCOMPARE(single.total, 3);
        QCOMPARE(single.practised, 3);
        QCOMPARE(single.right, 2);   // q2 and q3; q1's last answer was wrong
        QCOMPARE(single.wrong(), 1);
        QCOMPARE(multi.practised, 1);
        QCOMPARE(multi.right, 0);
        QCOMPARE(multi.total, 2);
        // Never practised: the answerable chapters with questions (102 has none;
        // 104, 105, 203 and 204 have no right or wrong).
        QStringList untouched;
        for (const PracticeHistory::Chapter &c : s.untouched)
            untouched << QString::number(c.treeId);
        QCOMPARE(untouched, (QStringList{QStringLiteral("201"), QStringLiteral("202")}));

        // The drill: exactly the questions last answered wrong.
        QCOMPARE(PracticeHistory::lastWrong(db, 1, 103), (QSet<qint64>{1}));
        QCOMPARE(PracticeHistory::lastWrong(db, 2, 101), (QSet<qint64>{1}));
        QCOMPARE(PracticeHistory::lastWrongCount(db, 1, 103), 1);
        // The same LEVEL_ID under another tree code is another question.
        QCOMPARE(PracticeHistory::lastWrong(db, 2, 103), QSet<qint64>());
        // Answering it right takes it off the list.
        PracticeHistory::record(db, {{1, 1, 103, true, at("2026-12-04 07:00:00")}});
        QCOMPARE(PracticeHistory::lastWrongCount(db, 1, 103), 0);
    }

    // Each row gives a type code and tree, the LEVEL_IDs treated as wrong, and the choice numbers
    // the drill must show. An empty list must leave no question on the page.
    void theDrillPageHoldsOnlyTheWrongQuestions_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<qint64>("treeId");
        QTest::addColumn<QList<qint64>>("wrong");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("single choice") << 1 << qint64(103) << QList<qint64>{1, 3} << QList<int>{1, 3};
        QTest::newRow("multiple choice") << 2 << qint64(101) << QList<qint64>{2} << QList<int>{2};
        QTest::newRow("nothing wrong") << 1 << qint64(103) << QList<qint64>{} << QList<int>{};
    }
    void theDrillPageHoldsOnlyTheWrongQuestions()
    {
        QFETCH(int, code);
        QFETCH(qint64, treeId);
        QFETCH(QList<qint64>, wrong);
        QFETCH(QList<int>, numbers);
        const QuestionRows::Chapter all = QuestionRows::readChapter(Dm_Sqlite->UniConnection_Lm, code, treeId);
        // onlyQuestions keeps just the listed LEVEL_IDs. The loop then requires a result_<id>
        // element on the page for exactly those questions of the full chapter.
        const QuestionRows::Chapter drill = PracticePages::onlyQuestions(all, QSet<qint64>(wrong.begin(), wrong.end()));
        QCOMPARE(PracticePages::choiceNumbers(drill), QVector<int>(numbers.begin(), numbers.end()));
        const QString page = *PracticePages::chapterPage(drill);
        for (const QuestionRows::Level &q : all.rows)
            QCOMPARE(page.contains(QStringLiteral("id=\"result_%1\"").arg(q.levelId)), wrong.contains(q.levelId));
    }

    void aDrillOfSharedStemsKeepsTheirStems()
    {
        // Tree 201 under code 3 holds two shared stems, each with sub-questions. Keeping only the
        // second sub of the second stem must leave that stem as the single row with that one sub.
        // The page must show the second stem's text and not the first's, and the choice number is
        // the sub's levelCode as an integer.
        const QuestionRows::Chapter all = QuestionRows::readChapter(Dm_Sqlite->UniConnection_Lm, 3, 201);
        QCOMPARE(all.rows.size(), 2);
        const qint64 secondStem = all.rows.at(1).levelId;
        const QuestionRows::Level sub = all.subs(secondStem).at(1);
        const QuestionRows::Chapter drill = PracticePages::onlyQuestions(all, {sub.levelId});
        QCOMPARE(drill.rows.size(), 1);
        QCOMPARE(drill.rows.first().levelId, secondStem);
        QCOMPARE(drill.subs(secondStem).size(), 1);
        const QString page = *PracticePages::chapterPage(drill);
        QVERIFY(page.contains(QStringLiteral("案例乙")));
        QVERIFY(!page.contains(QStringLiteral("共用题干甲")));
        QCOMPARE(PracticePages::choiceNumbers(drill), QVector<int>{sub.levelCode.toInt()});
    }

private:
    // Owns the program set up by init for the length of one test. cleanup releases it.
    std::unique_ptr<ProgramOnBank> m_program;
};

QTEST_GUILESS_MAIN(TestPracticeHistory)
#include "tst_practicehistory.moc"
