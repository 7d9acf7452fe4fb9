// The user's records beside favourites, at the store: notes, local error
// reports, the search hits and the examination date with its day count.
#include "bank/BankGenerator.h"
#include "store/Connection.h"
#include "store/DbError.h"
#include "store/UserRecords.h"
#include "support/FixtureBank.h"

#include <QtTest>

#include <ctime>

using Records::QuestionRef;
using UserRecords::SearchKind;

namespace {

// "kind:id@chapter" of every search hit, in stored order.
QStringList storedHits(Connection &c)
{
    // Search hits are the FUNCTION_TYPE 4 rows of tbl_collect; each one is shown as LEVEL_TYPE,
    // level_id and tree_id, for example "1:3@101".
    QStringList hits;
    for (const QVariantList &row : c.selectRows(QStringLiteral(
             "select LEVEL_TYPE, level_id, tree_id from tbl_collect where FUNCTION_TYPE=4 order by rowid")))
        hits << QStringLiteral("%1:%2@%3").arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString());
    return hits;
}

// Gives the TREE_IDs of one FUNCTION_TYPE in ascending order joined by commas, such as "1,10,101",
// or an empty string when there are none.
QString treeNodes(Connection &c, int kind)
{
    QStringList ids;
    for (const QVariantList &row :
         c.selectRows(QStringLiteral("select TREE_ID from COLLECT_TREE where FUNCTION_TYPE=? order by TREE_ID"), {kind}))
        ids << row.value(0).toString();
    return ids.join(QLatin1Char(','));
}

// Shifts only A to Z down by 32 to a to z; all other characters are left as they are, so "ASPIRIN"
// matches "aspirin" and nothing beyond ASCII is folded.
QString asciiLower(const QString &s)
{
    QString out = s;
    for (QChar &ch : out)
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            ch = QChar(ch.unicode() + 32);
    return out;
}

// The hits of a text as a plain substring filter over the question tables
// finds them: a question with at least one option whose own text or one of
// whose options contains the text (ASCII letters in either case), recorded
// under its stem when it has one, each (id, chapter) once; kinds in order.
QStringList filteredHits(Connection &c, const QString &text, const QList<SearchKind> &kinds)
{
    // The needle is lowered once; each text is lowered the same way before the substring test.
    const QString needle = asciiLower(text);
    QStringList hits;
    // Each kind is paired with its level table and its option table. Kinds are visited in this
    // fixed order, not in the order of the kinds argument, as hitsComeKindByKind also expects of
    // the store.
    const struct
    {
        SearchKind kind;
        const char *level;
        const char *options;
    } tables[] = {{UserRecords::SingleChoice, "ICOM_RADIO_LEVEL_TABLE", "ICOM_RADIO_QUESTION_TABLE"},
                  {UserRecords::MultipleChoice, "ICOM_CHECK_LEVEL_TABLE", "ICOM_CHECK_QUESTION_TABLE"},
                  {UserRecords::Reading, "ICOM_ALL_LEVEL_TABLE", "ICOM_ALL_QUESTION_TABLE"}};
    for (const auto &t : tables) {
        if (!kinds.contains(t.kind))
            continue;
        // Options are grouped by LEVEL_ID. A level with no option rows has no entry here and is
        // skipped, as aQuestionWithoutOptionsIsNoHit requires.
        QHash<qint64, QStringList> options;
        for (const QVariantList &o : c.selectRows(QStringLiteral("select LEVEL_ID, QUESTION_VALUE from ") + QLatin1String(t.options)))
            options[o.value(0).toLongLong()] << o.value(1).toString();
        QStringList ofKind;
        for (const QVariantList &r : c.selectRows(QStringLiteral("select LEVEL_ID, TREE_ID, LEVEL_VALUE, UPPER_LEVEL_ID from ")
                                                  + QLatin1String(t.level))) {
            const qint64 id = r.value(0).toLongLong();
            if (!options.contains(id))
                continue;
            // A question counts as found when its own text or any one of its options contains the
            // needle.
            bool found = asciiLower(r.value(2).toString()).contains(needle);
            for (const QString &option : options.value(id))
                found = found || asciiLower(option).contains(needle);
            if (!found)
                continue;
            // A NULL UPPER_LEVEL_ID is treated as -1, the same value the fixture insert uses for a
            // question without a stem.
            const qint64 upper = r.value(3).isNull() ? -1 : r.value(3).toLongLong();
            // A sub-question is recorded under its stem, so two matching sub-questions of stem 9
            // in chapter 104 both give "kind:9@104", which is then kept only once.
            const QString hit = QStringLiteral("%1:%2@%3").arg(int(t.kind)).arg(upper == -1 ? id : upper).arg(r.value(1).toLongLong());
            if (!ofKind.contains(hit))
                ofKind << hit;
        }
        // Each kind is sorted as strings, so "1:10@101" comes before "1:2@101"; only the order
        // across kinds is compared.
        ofKind.sort();
        hits += ofKind;
    }
    return hits;
}

// Stored hits with each kind's hits sorted: the order within a kind is the
// database's own.
QStringList sortedWithinKinds(QStringList hits)
{
    // The stable sort by kind prefix keeps the stored order inside each kind; each run is then
    // sorted so that it lines up with filteredHits.
    std::stable_sort(hits.begin(), hits.end(), [](const QString &a, const QString &b) {
        return a.section(QLatin1Char(':'), 0, 0) < b.section(QLatin1Char(':'), 0, 0);
    });
    QStringList out;
    QStringList group;
    QString kind;
    for (const QString &hit : hits) {
        // A new kind closes the previous group. On the first hit, kind is still empty and an empty
        // group is flushed.
        if (hit.section(QLatin1Char(':'), 0, 0) != kind) {
            group.sort();
            out += group;
            group.clear();
            kind = hit.section(QLatin1Char(':'), 0, 0);
        }
        group << hit;
    }
    group.sort();
    out += group;
    return out;
}

} // namespace

// Each test opens a new bank from search_bank.json, and any clock that a test installed is removed
// afterwards.
class TestUserRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A zone with summer time, for the day count across its changes.
        qputenv("TZ", "Europe/Berlin");
        // tzset makes the C library read the TZ just set, so the local times in dayCount fall in
        // that zone.
        tzset();
    }

    void init()
    {
        // A new bank per test means that writes do not carry over between tests.
        m_bank = std::make_unique<OpenedBank>(QStringLiteral("tests/records/search_bank.json"));
    }
    void cleanup()
    {
        UserRecords::setClock({});
        m_bank.reset();
    }

    // ------------------------------------------------------------ notes

    void aNoteBelongsToItsQuestion()
    {
        Connection &c = db();
        // A QuestionRef is built as id, table kind, chapter, as notesTree builds it; both refs
        // share LEVEL_ID 1 but differ in kind.
        const QuestionRef single{1, 1, 101};
        const QuestionRef sameIdOtherTable{1, 2, 103};
        // A question without a note gives an empty optional.
        QVERIFY(!UserRecords::noteOf(c, single));

        UserRecords::saveNote(c, single, QStringLiteral("第一条"));
        UserRecords::saveNote(c, sameIdOtherTable, QStringLiteral("另一题"));
        QCOMPARE(UserRecords::noteOf(c, single).value(), QStringLiteral("第一条"));
        QCOMPARE(UserRecords::noteOf(c, sameIdOtherTable).value(), QStringLiteral("另一题"));

        // Saving again edits the note: still one row per question.
        UserRecords::saveNote(c, single, QStringLiteral("改过的"));
        QCOMPARE(UserRecords::noteOf(c, single).value(), QStringLiteral("改过的"));
        QCOMPARE(UserRecords::noteOf(c, sameIdOtherTable).value(), QStringLiteral("另一题"));
        // FUNCTION_TYPE 2 rows are notes: after three saves for two questions there are still two
        // rows.
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=2")).toInt(), 2);
        QCOMPARE(Records::countOf(c, Records::Note, 1, 1), 1);
        QCOMPARE(Records::countOf(c, Records::Note, 1, 2), 1);

        // An empty text is an empty note; the question keeps having one.
        UserRecords::saveNote(c, single, QString());
        // An empty text is stored as a note, so value() gives an empty string and not an absent
        // note.
        QCOMPARE(UserRecords::noteOf(c, single).value(), QString());
        QCOMPARE(Records::countOf(c, Records::Note, 1, 1), 1);
    }

    void aNoteOfAnOlderFileWithDuplicatesIsEditedNotAddedTo()
    {
        Connection &c = db();
        // Two rows are written for one question. noteOf reads "旧一", and that same row is then
        // edited, since the count stays at two and the note reads "新".
        for (const char *text : {"旧一", "旧二"})
            c.execSql(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE, notes) "
                                     "values (2, 1, 101, 2, ?)"),
                      {QString::fromUtf8(text)});
        QCOMPARE(UserRecords::noteOf(c, {2, 1, 101}).value(), QStringLiteral("旧一"));
        UserRecords::saveNote(c, {2, 1, 101}, QStringLiteral("新"));
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=2")).toInt(), 2);
        QCOMPARE(UserRecords::noteOf(c, {2, 1, 101}).value(), QStringLiteral("新"));
    }

    void noteTextArrivesUnchanged()
    {
        // The text has quotes, CR/LF, a tab, a surrogate pair and 10,000 more characters, all of
        // which must come back unchanged.
        const QString text = QStringLiteral("引号 ' \" 换行\r\n第二行\t😀 ") + QString(10000, QChar(0x836F));
        UserRecords::saveNote(db(), {3, 1, 101}, text);
        QCOMPARE(UserRecords::noteOf(db(), {3, 1, 101}).value(), text);
    }

    // The notes tree (kind 2) follows the mirror walk as notes are saved.
    void notesTree_data()
    {
        // Each entry is "id@chapter:code"; splitting on @ and : gives the id, the chapter and the
        // code, in that order.
        QTest::addColumn<QString>("notes");   // id@chapter:code ...
        QTest::addColumn<QString>("tree");
        // The rows show chapter 101 under 10 under 1, and chapter 201 under 20 under 2.
        QTest::newRow("first note: chapter and both ancestors") << "1@101:1" << "1,10,101";
        QTest::newRow("parent already mirrored: one row more") << "1@101:1 1@103:2" << "1,10,101,103";
        QTest::newRow("two chapters under one parent") << "1@101:1 4@102:1" << "1,10,101,102";
        QTest::newRow("second note of a chapter adds nothing") << "1@101:1 2@101:1" << "1,10,101";
        QTest::newRow("chapters under two tops") << "1@101:1 6@201:1" << "1,2,10,20,101,201";
        QTest::newRow("saving the same note again adds nothing") << "1@101:1 1@101:1" << "1,10,101";
        // Note 1 leaves chapter 101 with no note, so 101 goes while the shared 10 and 1 stay.
        QTest::newRow("a note filed under another chapter moves") << "1@101:1 1@102:1" << "1,10,102";
        // Note 4 keeps chapter 102, so 10 and 1 stay after note 1 moves to 201.
        QTest::newRow("moving away from a shared parent keeps it") << "1@101:1 4@102:1 1@201:1" << "1,2,10,20,102,201";
    }
    void notesTree()
    {
        QFETCH(QString, notes);
        QFETCH(QString, tree);
        for (const QString &note : notes.split(QLatin1Char(' '))) {
            const QStringList parts = note.split(QRegularExpression(QStringLiteral("[@:]")));
            // The code becomes the second field and the chapter the third.
            UserRecords::saveNote(db(), {parts[0].toLongLong(), parts[2].toInt(), parts[1].toLongLong()}, QStringLiteral("笔记"));
        }
        QCOMPARE(treeNodes(db(), Records::Note), tree);
        // Saving notes leaves the favourites tree untouched.
        QCOMPARE(treeNodes(db(), Records::Favourite), QString());
    }

    void aNoteAndItsTreeAreWrittenTogether()
    {
        Connection &c = db();
        UserRecords::saveNote(c, {1, 1, 101}, QStringLiteral("原来的"));
        // The trigger aborts every COLLECT_TREE insert. A note in 201 needs the new tree rows 2,
        // 20 and 201, so the save must throw and roll back its note row as well.
        c.execSql(QStringLiteral("create trigger no_tree before insert on COLLECT_TREE begin select raise(abort, 'disk full'); end"));
        QVERIFY_THROWS_EXCEPTION(DbError, UserRecords::saveNote(c, {6, 1, 201}, QStringLiteral("新的")));
        QVERIFY(!UserRecords::noteOf(c, {6, 1, 201}));
        QVERIFY(!c.inTransaction());
        // The earlier tree is unchanged.
        QCOMPARE(treeNodes(c, Records::Note), QStringLiteral("1,10,101"));
    }

    // ------------------------------------------------------------ error reports

    void errorReportsAreKeptPerQuestion()
    {
        Connection &c = db();
        QVERIFY(!UserRecords::errorReportOf(c, 1, 1));

        UserRecords::ErrorReport first;
        first.reasons[0] = true;
        first.content = QStringLiteral("abc");
        UserRecords::saveErrorReport(c, 1, 1, first);
        // The flags are stored by column in the order of the boxes.
        const QVariantList row = c.firstRow(QStringLiteral("select image_not_show, not_in_outline, repeat_problem, "
                                                           "FEEDBACK_CONTENT from TBL_ERROR_FEEDBACK"));
        // The flags come back as qint64 1 and 0: reason 0 goes to image_not_show and reason 9 to
        // repeat_problem.
        QCOMPARE(row, (QVariantList{qint64(1), qint64(0), qint64(0), QStringLiteral("abc")}));

        // The same LEVEL_ID in another table is another question.
        UserRecords::ErrorReport other;
        other.reasons[9] = true;
        UserRecords::saveErrorReport(c, 1, 2, other);
        QCOMPARE(UserRecords::errorReportOf(c, 1, 1).value(), first);
        QCOMPARE(UserRecords::errorReportOf(c, 1, 2).value(), other);

        // Reporting again edits the report.
        UserRecords::ErrorReport again;
        // The chained assignment ticks reasons 4 and 7.
        again.reasons[4] = again.reasons[7] = true;
        again.content = QStringLiteral("引号 ' \" 换行\n😀");
        UserRecords::saveErrorReport(c, 1, 1, again);
        QCOMPARE(UserRecords::errorReportOf(c, 1, 1).value(), again);
        // There is one row per question, because the second report edited the first.
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from TBL_ERROR_FEEDBACK")).toInt(), 2);
    }

    // ------------------------------------------------------------ search

    void searchTextAndLengthRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<bool>("accepted");
        // searchText trims blanks, tabs and line breaks at both ends but keeps those inside.
        // longEnoughToSearch needs three characters, with an emoji counted as one: "a😀" is three
        // QChars yet refused, while "a😀b" is accepted.
        QTest::newRow("two characters with blanks around") << "  阿司  " << "阿司" << false;
        QTest::newRow("three characters") << "阿司匹" << "阿司匹" << true;
        QTest::newRow("control characters at both ends") << "\t\r\n阿司匹\n" << "阿司匹" << true;
        QTest::newRow("blanks inside count") << " a b " << "a b" << true;
        // A text of blanks only trims to empty and is refused.
        QTest::newRow("nothing") << "   " << "" << false;
        QTest::newRow("an emoji is one character") << "a😀" << "a😀" << false;
        QTest::newRow("three with an emoji") << "a😀b" << "a😀b" << true;
    }
    void searchTextAndLengthRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, searched);
        QFETCH(bool, accepted);
        QCOMPARE(UserRecords::searchText(typed), searched);
        QCOMPARE(UserRecords::longEnoughToSearch(UserRecords::searchText(typed)), accepted);
    }

    void searchFindsTextLiterally_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hits");   // sorted within each kind
        // Kinds in order; a grouped question under its stem, once although two
        // of its sub-questions match; option texts count.
        QTest::newRow("Chinese in every kind")
            << "阿司匹林" << QStringList{"1:1@101", "1:3@101", "1:6@201", "2:1@103", "3:1@104", "3:5@104"};
        QTest::newRow("percent and underscore are plain") << "100%_" << QStringList{"1:2@101"};
        QTest::newRow("percent is no wildcard") << "0%_的" << QStringList{"1:2@101"};
        // Read as a LIKE pattern, "1_0" would match the "100" of the hit above; no hit shows that
        // _ is taken literally.
        QTest::newRow("underscore is no wildcard") << "1_0" << QStringList{};
        QTest::newRow("a percent alone matches only a percent") << "%_的" << QStringList{"1:2@101"};
        QTest::newRow("backslash") << ":\\药" << QStringList{"1:2@101"};
        QTest::newRow("quote") << "O'Brien" << QStringList{"1:2@101"};
        QTest::newRow("ASCII letters in either case") << "ASPIRIN" << QStringList{"1:4@102"};
        QTest::newRow("only an option holds it") << "凝血指标" << QStringList{"2:1@103"};
        QTest::newRow("nothing") << "布洛芬" << QStringList{};
    }
    void searchFindsTextLiterally()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, hits);
        const QList<SearchKind> all{UserRecords::SingleChoice, UserRecords::MultipleChoice, UserRecords::Reading};
        // replaceSearchHits returns the number of hits it stored.
        QCOMPARE(UserRecords::replaceSearchHits(db(), text, all), int(hits.size()));
        QCOMPARE(sortedWithinKinds(storedHits(db())), hits);
        // The independent filter has to agree, so the expected lists are checked against the bank
        // itself.
        QCOMPARE(filteredHits(db(), text, all), hits);
    }

    void hitsComeKindByKind()
    {
        // Kinds passed in another order are still stored kind by kind, giving "111233".
        UserRecords::replaceSearchHits(db(), QStringLiteral("阿司匹林"),
                                       {UserRecords::Reading, UserRecords::SingleChoice, UserRecords::MultipleChoice});
        QStringList kinds;
        for (const QString &hit : storedHits(db()))
            kinds << hit.left(1);
        QCOMPARE(kinds.join(QString()), QStringLiteral("111233"));

        // A search over a single kind replaces every earlier hit, including kinds it did not
        // search.
        UserRecords::replaceSearchHits(db(), QStringLiteral("阿司匹林"), {UserRecords::MultipleChoice});
        QCOMPARE(storedHits(db()), QStringList{QStringLiteral("2:1@103")});
    }

    void aQuestionWithoutOptionsIsNoHit()
    {
        // This single-choice question's own text contains the search text, but it has no option
        // rows.
        db().execSql(QStringLiteral("insert into ICOM_RADIO_LEVEL_TABLE (LEVEL_ID, TREE_ID, LEVEL_CODE, LEVEL_VALUE, UPPER_LEVEL_ID) "
                                    "values (50, 102, 9, '阿司匹林无选项', -1)"));
        UserRecords::replaceSearchHits(db(), QStringLiteral("阿司匹林无选项"), {UserRecords::SingleChoice});
        QCOMPARE(storedHits(db()), QStringList{});
    }

    // Each search replaces the last one's hits and the tree of kind 4; other
    // kinds stay.
    void aSearchReplacesTheLastHitsAndTheirTree()
    {
        Connection &c = db();
        const QList<SearchKind> all{UserRecords::SingleChoice, UserRecords::MultipleChoice, UserRecords::Reading};
        // The note in 201 gives the Note tree 2,20,201, which the searches below must leave alone.
        UserRecords::saveNote(c, {6, 1, 201}, QStringLiteral("笔记"));
        UserRecords::replaceSearchHits(c, QStringLiteral("阿司匹林"), all);
        // The tree holds every chapter of a hit together with their ancestors.
        QCOMPARE(treeNodes(c, Records::SearchHit), QStringLiteral("1,2,10,20,101,103,104,201"));

        // "Aspirin" lowers to the one ASCII hit in chapter 102, so the tree shrinks to that
        // chapter's path.
        UserRecords::replaceSearchHits(c, QStringLiteral("Aspirin"), all);
        QCOMPARE(storedHits(c), QStringList{QStringLiteral("1:4@102")});
        QCOMPARE(treeNodes(c, Records::SearchHit), QStringLiteral("1,10,102"));
        QCOMPARE(treeNodes(c, Records::Note), QStringLiteral("2,20,201"));

        // Clearing removes both the hits and the kind 4 tree.
        UserRecords::clearSearchHits(c);
        QCOMPARE(storedHits(c), QStringList{});
        QCOMPARE(treeNodes(c, Records::SearchHit), QString());
        QCOMPARE(treeNodes(c, Records::Note), QStringLiteral("2,20,201"));
    }

    void aFailedSearchKeepsTheLastHits()
    {
        Connection &c = db();
        UserRecords::replaceSearchHits(c, QStringLiteral("Aspirin"), {UserRecords::SingleChoice});
        // Any insert into COLLECT_TREE now aborts, so the new search throws. The old hits and tree
        // must survive, which means the delete and the inserts are undone together.
        c.execSql(QStringLiteral("create trigger no_tree before insert on COLLECT_TREE begin select raise(abort, 'disk full'); end"));
        QVERIFY_THROWS_EXCEPTION(DbError, UserRecords::replaceSearchHits(c, QStringLiteral("阿司匹林"), {UserRecords::SingleChoice}));
        QVERIFY(!c.inTransaction());
        QCOMPARE(storedHits(c), QStringList{QStringLiteral("1:4@102")});
        QCOMPARE(treeNodes(c, Records::SearchHit), QStringLiteral("1,10,102"));
    }

    // On a generated bank the hits equal a plain substring filter.
    void hitsEqualASubstringFilterOnAGeneratedBank()
    {
        m_bank.reset();   // first: a folder that goes resets AppPath()
        // The old bank is already gone; assignment alone would build this one first.
        m_bank = std::make_unique<OpenedBank>(bank::generateBank(3000, 7));
        const QList<SearchKind> all{UserRecords::SingleChoice, UserRecords::MultipleChoice, UserRecords::Reading};
        // The lowercase "qt间期" and the full-width comma test the case folding and the literal
        // matching on a large bank.
        for (const QString &text : {QStringLiteral("华法林"), QStringLiteral("肾排泄"), QStringLiteral("qt间期"),
                                    QStringLiteral("，下列"), QStringLiteral("每日一次")}) {
            const QStringList expected = filteredHits(db(), text, all);
            // Each text must have at least one hit, so the comparison is not empty on both sides.
            QVERIFY2(!expected.isEmpty(), qPrintable(text));
            QCOMPARE(UserRecords::replaceSearchHits(db(), text, all), int(expected.size()));
            QCOMPARE(sortedWithinKinds(storedHits(db())), expected);
        }
    }

    // ------------------------------------------------------------ examination date

    void dayCount_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("exam");
        QTest::addColumn<qint64>("days");
        const QDate today(2024, 5, 15);
        // at builds a local QDateTime in the zone set by initTestCase.
        const auto at = [](QDate d, int h, int m = 0, int s = 0) { return QDateTime(d, QTime(h, m, s)); };
        // The rows fit the time from now to the exam's midnight in local days, cut toward zero.
        // Noon to ten days ahead is 9.5, which gives 9; 15:00 on the day itself is -0.625, which
        // gives 0; 23:59:59 two days after is about -2.99, which gives -2.
        QTest::newRow("ten days ahead, at noon") << at(today, 12) << at(today.addDays(10), 0) << qint64(9);
        QTest::newRow("ten days ahead, at midnight") << at(today, 0) << at(today.addDays(10), 0) << qint64(10);
        QTest::newRow("the day before, just after midnight") << at(today, 0, 0, 1) << at(today.addDays(1), 0) << qint64(0);
        QTest::newRow("the day itself, at midnight") << at(today, 0) << at(today, 0) << qint64(0);
        QTest::newRow("the day itself, afternoon") << at(today, 15) << at(today, 0) << qint64(0);
        QTest::newRow("yesterday") << at(today, 9) << at(today.addDays(-1), 0) << qint64(-1);
        QTest::newRow("two days before, early") << at(today, 0, 0, 1) << at(today.addDays(-2), 0) << qint64(-2);
        QTest::newRow("two days before, late") << at(today, 23, 59, 59) << at(today.addDays(-2), 0) << qint64(-2);
        QTest::newRow("a year ahead") << at(today, 8) << at(today.addDays(366), 0) << qint64(365);
        // Summer time starts on 31 March 2024 in this zone: still ten days.
        QTest::newRow("across the start of summer time") << at(QDate(2024, 3, 25), 0) << at(QDate(2024, 4, 4), 0) << qint64(10);
        // This span is 241 hours, and still ten calendar days.
        QTest::newRow("across its end") << at(QDate(2024, 10, 25), 0) << at(QDate(2024, 11, 4), 0) << qint64(10);
    }
    void dayCount()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, exam);
        QFETCH(qint64, days);
        // The exam comes first and now second.
        QCOMPARE(UserRecords::dayCount(exam, now), days);

        // The same through the stored date and the clock.
        UserRecords::setClock([now] { return now; });
        UserRecords::setExamDate(db(), exam.date());
        QCOMPARE(UserRecords::daysLeft(db()), days);
    }

    void theDateIsOneRow()
    {
        Connection &c = db();
        UserRecords::setClock([] { return QDateTime(QDate(2024, 5, 15), QTime(10, 0)); });
        // With no row there is no date, and daysLeft gives 0.
        QVERIFY(!UserRecords::examDate(c));
        QCOMPARE(UserRecords::daysLeft(c), 0);

        UserRecords::setExamDate(c, QDate(2024, 6, 1));
        UserRecords::setExamDate(c, QDate(2024, 6, 2));
        // Setting the date again replaces it, leaving one row.
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from TBL_SETDATE")).toInt(), 1);
        // The row has id 1 and the date text at midnight in "yyyy-MM-dd hh:mm:ss".
        QCOMPARE(c.firstRow(QStringLiteral("select id, KAOSDATE from TBL_SETDATE")),
                 (QVariantList{qint64(1), QStringLiteral("2024-06-02 00:00:00")}));
        QCOMPARE(UserRecords::examDate(c).value(), QDateTime(QDate(2024, 6, 2), QTime(0, 0)));

        // A file with two rows (older program) is brought back to one.
        c.execSql(QStringLiteral("insert into TBL_SETDATE (id, KAOSDATE) values (1, '2030-01-01 00:00:00')"));
        UserRecords::setExamDate(c, QDate(2024, 7, 1));
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from TBL_SETDATE")).toInt(), 1);
        QCOMPARE(UserRecords::examDate(c)->date(), QDate(2024, 7, 1));

        // A row without a readable date counts as no date.
        c.execSql(QStringLiteral("update TBL_SETDATE set KAOSDATE=NULL"));
        // A NULL date reads as no date, and daysLeft gives 0 as with no row.
        QVERIFY(!UserRecords::examDate(c));
        QCOMPARE(UserRecords::daysLeft(c), 0);
    }

private:
    // This connection belongs to the bank that is open now and is used only while m_bank holds it.
    Connection &db() { return m_bank->db(); }

    std::unique_ptr<OpenedBank> m_bank;
};

// No widgets are needed here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestUserRecords)
#include "tst_userrecords.moc"
