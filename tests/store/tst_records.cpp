// The user's records and the collections tree kept in step with them: the
// mirror walk and its removal, favourites, and the all-or-nothing rule.
#include "store/Connection.h"
#include "store/DbError.h"
#include "store/Records.h"
#include "store/Transaction.h"
#include "support/FixtureBank.h"

#include <QtTest>

using Records::QuestionRef;

// The fixture's question tree: 1 基础知识 → 10 药理学 → 101, 102, 103 …;
// 2 专业知识 → 20 临床 → 201 … 204.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new opened bank for each test, so rows from one test do not reach the next.
        m_bank.reset(new OpenedBank);
    }
    void cleanup()
    {
        m_bank.reset();
    }

    void mirrorWalk_data()
    {
        // Each row mirrors the nodes in mirroredBefore, then the chapter, and expects the kind's
        // node list, TREE_IDs ascending; the three cases run for kinds 1 to 4.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("mirroredBefore");   // "node,node" of this kind
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("after");
        for (int kind : {1, 2, 3, 4}) {
            const QByteArray k = QByteArray::number(kind);
            QTest::newRow("empty tree: chapter and both ancestors, kind " + k) << kind << "" << 103 << "1,10,103";
            // Here 1 and 10 already exist for 101, so mirroring 103 adds only the row for 103.
            QTest::newRow("parent already mirrored: one row, kind " + k) << kind << "1,10,101" << 103 << "1,10,101,103";
            QTest::newRow("chapter already mirrored: nothing, kind " + k) << kind << "1,10,103" << 103 << "1,10,103";
        }
        // Other kinds do not count.
        QTest::newRow("another kind's nodes are not ours") << 2 << "" << 201 << "2,20,201";
    }
    void mirrorWalk()
    {
        QFETCH(int, kind);
        QFETCH(QString, mirroredBefore);
        QFETCH(int, chapter);
        QFETCH(QString, after);
        Connection &c = m_bank->db();
        for (const QString &node : mirroredBefore.split(QLatin1Char(','), Qt::SkipEmptyParts))
            Records::mirrorChapter(c, kind, node.toLongLong());
        // Nodes of a different kind are in the table too.
        Records::mirrorChapter(c, kind == 1 ? 2 : 1, 201);
        Records::mirrorChapter(c, kind, chapter);
        QCOMPARE(nodes(kind), after);
    }

    void mirroredRowsCopyTheQuestionTree()
    {
        Records::mirrorChapter(m_bank->db(), 3, 201);
        const QVariantList row = m_bank->db().firstRow(QStringLiteral(
            "select ICO_TREE_ID, SUBJECT_ID, TREE_TITLE, LEVEL_TYPE from COLLECT_TREE where TREE_ID=201 and FUNCTION_TYPE=3"));
        // The mirrored row takes its parent 20, SUBJECT_ID, title and LEVEL_TYPE from the question
        // tree's row for 201.
        QCOMPARE(row, (QVariantList{qint64(20), qint64(1), QStringLiteral("共用题干"), qint64(3)}));
    }

    void favouritesAddAndRemove_data()
    {
        QTest::addColumn<QString>("steps");   // +id@chapter adds, -id@chapter removes
        QTest::addColumn<QString>("favourites");
        QTest::addColumn<QString>("tree");
        QTest::newRow("add") << "+1@103" << "1" << "1,10,103";
        QTest::newRow("add twice: one row") << "+1@103 +1@103" << "1" << "1,10,103";
        QTest::newRow("last favourite of a chapter takes its nodes") << "+1@103 -1@103" << "" << "";
        QTest::newRow("one of two favourites of a chapter keeps all nodes") << "+1@103 +2@103 -1@103" << "2"
                                                                             << "1,10,103";
        // Removing the last favourite of 103 drops node 103, while 1 and 10 stay for 101.
        QTest::newRow("two chapters under one parent: the other stays") << "+1@103 +4@101 -1@103" << "4"
                                                                         << "1,10,101";
        QTest::newRow("chapters under different tops") << "+1@103 +6@201 -6@201" << "1" << "1,10,103";
        QTest::newRow("added and removed twice") << "+1@103 -1@103 +1@103 -1@103" << "" << "";
    }
    void favouritesAddAndRemove()
    {
        QFETCH(QString, steps);
        QFETCH(QString, favourites);
        QFETCH(QString, tree);
        Connection &c = m_bank->db();
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            // mid(1) drops the sign and '@' splits id from chapter; the level type is always 1, so
            // "+4@101" adds question 4 of chapter 101 as level type 1.
            const QStringList parts = step.mid(1).split(QLatin1Char('@'));
            const QuestionRef q{parts[0].toLongLong(), 1, parts[1].toLongLong()};
            if (step.startsWith(QLatin1Char('+')))
                Records::addFavourite(c, q);
            else
                Records::removeFavourite(c, q);
        }
        // Favourite LEVEL_IDs of kind 1, ascending and comma-joined; an empty string when none, as
        // in the data rows.
        QStringList ids;
        for (const QVariantList &row : c.selectRows(QStringLiteral(
                 "select level_id from tbl_collect where FUNCTION_TYPE=1 order by level_id")))
            ids << row.value(0).toString();
        QCOMPARE(ids.join(QLatin1Char(',')), favourites);
        QCOMPARE(nodes(1), tree);
    }

    void removingKeepsOtherTreeCodesAndKinds()
    {
        Connection &c = m_bank->db();
        Records::addFavourite(c, {7, 1, 103});
        Records::addFavourite(c, {7, 2, 101});   // the same LEVEL_ID in another table
        // A kind-2 row written by SQL alone, without mirroring, which the kind-1 removal must
        // leave.
        c.execSql(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE) values (7,1,103,2)"));
        QCOMPARE(Records::countOf(c, 1, 7, 2), 1);
        // Removal matches LEVEL_ID, level type and kind: only the kind-1 row for 7 with level type
        // 1 goes, node 103 with it, while 101 keeps 1 and 10.
        QVERIFY(Records::removeFavourite(c, {7, 1, 103}));
        QCOMPARE(Records::countOf(c, 1, 7, 1), 0);
        QCOMPARE(Records::countOf(c, 1, 7, 2), 1);
        QCOMPARE(Records::countOf(c, 2, 7, 1), 1);
        QCOMPARE(nodes(1), QStringLiteral("1,10,101"));
    }

    void aFailureLeavesRecordsAndTreeAsTheyWere()
    {
        Connection &c = m_bank->db();
        // The tree cannot be written: the favourite row must not stay either.
        c.execSql(QStringLiteral("create trigger no_tree before insert on COLLECT_TREE begin select raise(abort, 'disk full'); end"));
        // The row in tbl_collect must be undone when the tree write aborts, and no transaction may
        // remain open.
        QVERIFY_THROWS_EXCEPTION(DbError, Records::addFavourite(c, {1, 1, 103}));
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from tbl_collect")).toInt(), 0);
        QVERIFY(!c.inTransaction());
        c.execSql(QStringLiteral("drop trigger no_tree"));

        // Inside an outer transaction the same holds for the inner work alone.
        Records::addFavourite(c, {2, 1, 103});
        // The trigger is created inside the outer transaction, so the rollback removes it too.
        c.startTransaction();
        c.execSql(QStringLiteral("create trigger no_delete before delete on COLLECT_TREE begin select raise(abort, 'io'); end"));
        QVERIFY_THROWS_EXCEPTION(DbError, Records::removeFavourite(c, {2, 1, 103}));
        // The failure undoes only the inner work: the outer transaction stays open and the
        // favourite of question 2 is still counted.
        QVERIFY(c.inTransaction());
        QCOMPARE(Records::countOf(c, 1, 2, 1), 1);
        c.rollback();
        // The rollback restores the state before the transaction, with node 103 still mirrored for
        // question 2's favourite.
        QCOMPARE(nodes(1), QStringLiteral("1,10,103"));
    }

private:
    // TREE_IDs of COLLECT_TREE for one kind, ascending and comma-joined; an empty string when the
    // kind has no nodes.
    QString nodes(int kind)
    {
        QStringList ids;
        for (const QVariantList &row : m_bank->db().selectRows(
                 QStringLiteral("select TREE_ID from COLLECT_TREE where FUNCTION_TYPE=? order by TREE_ID"), {kind}))
            ids << row.value(0).toString();
        return ids.join(QLatin1Char(','));
    }

    std::unique_ptr<OpenedBank> m_bank;
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
