// The examination without a window, on fixture banks: drawing and numbering
// the paper of both levels, the page body, answer recording, the section gate,
// the answer sheet's layout and the scoring of a hand-in.
#include "exam/paper/AnswerSheet.h"
#include "exam/paper/ExamPageBody.h"
#include "exam/paper/PaperDraw.h"
#include "exam/paper/PaperRows.h"
#include "exam/paper/Scoring.h"
#include "exam/paper/SectionGate.h"
#include "store/DbError.h"
#include "support/FixtureBank.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtTest>

using namespace exam;

// Registers TitleLevel with Qt's meta-type system so the data-driven tests can hold it in a
// QTest::addColumn column and read it back with QFETCH.
Q_DECLARE_METATYPE(exam::TitleLevel)

namespace {

// The exam fixture: 22 single-choice and 27 multiple-choice questions, 8 shared
// stems (two with 3 sub-questions, six with 2: 18) in chapter 103 and 10 cases
// of 4 sub-questions in chapter 104 (tree 2 → 20 → 103, 104; 1 → 10 → 101, 102).
QJsonObject fixture()
{
    // The bank file is found through sourceFile; a file that cannot be opened yields an empty
    // object, and text that is not valid JSON also ends as an empty object through object().
    QFile file(sourceFile(QStringLiteral("tests/fixtures/exam_bank.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The fixture without some of its questions: those for which `drop` is true.
QByteArray fixtureWithout(const std::function<bool(const QJsonObject &question, int index)> &drop)
{
    // Each call rereads the file, so one test's filter never sees another test's changes.
    QJsonObject bank = fixture();
    QJsonArray kept;
    const QJsonArray all = bank.value(QStringLiteral("questions")).toArray();
    // Questions are visited once each, in array order. Counting predicates such as "++single > 15"
    // rely on this to keep the first fifteen of a chapter. The kept questions keep their order,
    // and the result is serialised so openBank can build a bank from the bytes.
    for (int i = 0; i < all.size(); ++i)
        if (!drop(all.at(i).toObject(), i))
            kept.append(all.at(i));
    bank.insert(QStringLiteral("questions"), kept);
    return QJsonDocument(bank).toJson();
}

// A question without a "chapter" key gives 0 through toInt's default, so no chapter filter matches
// it.
int chapterOf(const QJsonObject &q)
{
    return q.value(QStringLiteral("chapter")).toInt();
}

// One row of the paper table ICOM_Person_Machine as rowsOfKind reads it. upper holds
// upper_level_id as text: the tests expect it empty for top-level questions and equal to the
// stem's level_id for sub-questions.
struct Row
{
    qint64 levelId;
    int kind;
    int lsid;
    QString serino;
    QString levelCode;
    QString upper;
};

// Joins the lsids with commas, so a whole numbering compares in one QCOMPARE against range() and a
// failure prints the full sequence.
QString lsids(const QVector<Row> &rows)
{
    QStringList out;
    for (const Row &r : rows)
        out << QString::number(r.lsid);
    return out.join(QLatin1Char(','));
}

// An inclusive range as comma text: range(31, 33) gives "31,32,33". When from > to the result is
// an empty string, which matches lsids of no rows.
QString range(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out.join(QLatin1Char(','));
}

} // namespace

class TestExamPaper : public QObject
{
    Q_OBJECT

private:
    // Owns the bank the tests draw from. cleanup resets it after each test, and openBank replaces
    // it, so every test starts from a freshly built bank.
    std::unique_ptr<OpenedBank> m_bank;

    // Every helper reaches the database through here, so a bank must be opened first.
    Connection &db() { return m_bank->db(); }

    // An empty json opens the fixture file. Otherwise the given bytes, as made by fixtureWithout,
    // become the bank.
    void openBank(const QByteArray &json = {})
    {
        m_bank.reset();   // first: a folder that goes resets AppPath()
        if (json.isEmpty())
            m_bank = std::make_unique<OpenedBank>(QStringLiteral("tests/fixtures/exam_bank.json"));
        else
            m_bank = std::make_unique<OpenedBank>(json);
    }

    // A generator built from the seed on every call makes the draw repeatable: the same bank and
    // seed give the same paper, as aSeedDrawsTheSamePaperAgain checks.
    PaperSummary draw(TitleLevel level, quint32 seed = 7)
    {
        QRandomGenerator random(seed);
        return drawPaper(db(), level, random);
    }

    // Reads the paper rows of one level_type in lsid order. Stems and their sub-questions share
    // lsid ranges, so only filtering by kind keeps the two apart.
    QVector<Row> rowsOfKind(int kind)
    {
        QVector<Row> rows;
        for (const QVariantList &r : db().selectRows(
                 QStringLiteral("select level_id, level_type, lsid, serino, level_code, upper_level_id "
                                "from ICOM_Person_Machine where level_type=? order by lsid"),
                 {kind}))
            rows.append({r[0].toLongLong(), r[1].toInt(), r[2].toInt(), r[3].toString(), r[4].toString(), r[5].toString()});
        return rows;
    }

    // Returns the first column of the first row as an int. A query with no row gives 0, because
    // value(0) on an empty list is an invalid variant.
    int count(const QString &sql, const QVariantList &params = {})
    {
        return db().firstRow(sql, params).value(0).toInt();
    }

    // Every question row of the paper gets the state; returns how many.
    int answerAll(AnswerState state, int kind = 0)
    {
        // Types 3 and 7 are the stem rows, which the tests treat as never answered, so only
        // answerable rows are touched. A non-zero kind narrows the update to one type.
        QString sql = QStringLiteral("update ICOM_Person_Machine set IF_TRUE=? where level_type not in (3,7)");
        QVariantList params{int(state)};
        if (kind != 0) {
            sql += QStringLiteral(" and level_type=?");
            params << kind;
        }
        db().execSql(sql, params);
        // SQLite's changes() reports the rows changed by the most recent statement on this
        // connection, so it must run straight after the update.
        return count(QStringLiteral("select changes()"));
    }

    // Checks the sub-questions of a stem kind: numbered on from `first`, each
    // labelled with its stem's number and its place, in stem order.
    void checkSubQuestions(int stemKind, int questionKind, int first, int expected)
    {
        // Stems and sub-questions each come in lsid order. The walk pairs them by counting each
        // stem's children in the bank and taking that many sub-questions in turn.
        const QVector<Row> stems = rowsOfKind(stemKind);
        const QVector<Row> subs = rowsOfKind(questionKind);
        QCOMPARE(subs.size(), expected);
        QCOMPARE(lsids(subs), range(first, first + expected - 1));
        int at = 0;
        for (const Row &stem : stems) {
            // A stem is labelled with its own number: serino and level_code both equal its lsid.
            QCOMPARE(stem.serino, QString::number(stem.lsid));
            QCOMPARE(stem.levelCode, QString::number(stem.lsid));
            // The child count comes from the bank table ICOM_ALL_LEVEL_TABLE, not from the paper.
            // A drawn stem must therefore bring every one of its sub-questions into the paper, or
            // the pairing drifts.
            const int subsOfStem = count(QStringLiteral("select count(*) from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID=?"),
                                         {stem.levelId});
            for (int k = 1; k <= subsOfStem; ++k, ++at) {
                const Row &sub = subs.at(at);
                QCOMPARE(sub.upper, QString::number(stem.levelId));
                // The second sub-question of stem 31 must have serino "31.2" and level_code "2".
                QCOMPARE(sub.serino, QStringLiteral("%1.%2").arg(stem.lsid).arg(k));
                QCOMPARE(sub.levelCode, QString::number(k));
            }
        }
        // Every sub-question row must be claimed by some stem; an unclaimed one would leave at
        // below subs.size().
        QCOMPARE(at, int(subs.size()));
    }

private slots:
    // Runs after each test function, so no test sees the bank or paper of the one before.
    void cleanup()
    {
        m_bank.reset();
    }

    // ------------------------------------------------------------ the paper

    void deputySeniorPaperIsNumberedWithoutGaps()
    {
        openBank();
        const PaperSummary paper = draw(TitleLevel::Deputy);
        // Against the fixture this means: 20 of 22 singles, 10 of 27 multiples, all 8 shared stems
        // with their 18 sub-questions, and 8 of 10 case stems at 4 sub-questions each, giving 32.
        QCOMPARE(paper.single, 20);
        QCOMPARE(paper.multiple, 10);
        QCOMPARE(paper.sharedStems, 8);
        QCOMPARE(paper.caseStems, 8);
        QCOMPARE(paper.sharedStemQuestions, 18); // Common_Problem_Count
        QCOMPARE(paper.caseQuestions, 32);

        const QVector<Row> single = rowsOfKind(SingleChoice);
        QCOMPARE(lsids(single), range(1, 20));
        for (const Row &r : single) {
            QCOMPARE(r.serino, QString::number(r.lsid));
            QCOMPARE(r.levelCode, QString::number(r.lsid));
            QVERIFY(r.upper.isEmpty());
        }
        // Each section starts right after the previous one: multiples 21..30, then shared stems
        // 31..38, then case stems 39..46.
        QCOMPARE(lsids(rowsOfKind(MultipleChoice)), range(21, 30));
        QCOMPARE(lsids(rowsOfKind(SharedStem)), range(31, 38));
        QCOMPARE(lsids(rowsOfKind(CaseStem)), range(39, 46));
        // The 18 shared-stem sub-questions reuse the stems' numbers, running 31..48. Case
        // sub-questions therefore continue at 49, not at 47 after the case stems, and the 32 of
        // them end at 80.
        checkSubQuestions(SharedStem, SharedStemQuestion, 31, 18);
        checkSubQuestions(CaseStem, CaseQuestion, 49, 32);

        // The question rows, in lsid order, are 1 … 80 without a gap.
        const QVector<PaperRow> rows = questionRows(db());
        // Question rows are the answerable rows only: 20+10+18+32 = 80, with no stem among them.
        QCOMPARE(rows.size(), 80);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i).lsid, i + 1);
        // Options come with the questions that have them, not with the stems.
        QCOMPARE(count(QStringLiteral("select count(*) from ICOM_Person_Machine_Answer")), 20 * 5 + 10 * 5 + 18 * 5 + 32 * 6);
        // A freshly drawn paper has no answer state set on any row.
        QCOMPARE(count(QStringLiteral("select count(*) from ICOM_Person_Machine where IF_TRUE<>0")), 0);
        // Draws are uniform without repetition.
        QCOMPARE(count(QStringLiteral("select count(distinct level_id) from ICOM_Person_Machine where level_type=1")), 20);
    }

    void seniorPaperIsMultipleChoiceAndCases()
    {
        openBank();
        // The senior paper has only multiples, numbered 1..25, and 10 case stems at 26..35. Their
        // 40 sub-questions run 26..65.
        const PaperSummary paper = draw(TitleLevel::Senior);
        QCOMPARE(paper.single, 0);
        QCOMPARE(paper.multiple, 25);
        QCOMPARE(paper.sharedStems, 0);
        QCOMPARE(paper.caseStems, 10);
        QCOMPARE(lsids(rowsOfKind(MultipleChoice)), range(1, 25));
        QCOMPARE(lsids(rowsOfKind(CaseStem)), range(26, 35));
        checkSubQuestions(CaseStem, CaseQuestion, 26, 40);
        QCOMPARE(rowsOfKind(SingleChoice).size(), 0);
        QCOMPARE(rowsOfKind(SharedStemQuestion).size(), 0);
    }

    void aStemWithoutSubQuestionsKeepsItsNumberOnly()
    {
        // The third shared stem loses its sub-questions (a source may not
        // say so, so the built bank is changed).
        openBank();
        // Ordering top-level (UPPER_LEVEL_ID=-1) type-0 rows by LEVEL_ID and skipping two picks
        // the third shared stem. Its questions are deleted first, because that subquery still
        // needs the level rows.
        const qint64 third = db().firstRow(QStringLiteral("select LEVEL_ID from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID=-1 "
                                                          "and level_type=0 order by LEVEL_ID limit 1 offset 2"))
                                 .value(0)
                                 .toLongLong();
        db().execSql(QStringLiteral("delete from ICOM_ALL_QUESTION_TABLE where LEVEL_ID in "
                                    "(select LEVEL_ID from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID=?)"),
                     {third});
        db().execSql(QStringLiteral("delete from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID=?"), {third});
        const PaperSummary paper = draw(TitleLevel::Deputy);
        QCOMPARE(paper.sharedStems, 8); // all eight are drawn
        // 16 = 18 minus the third stem's 2, since the third stem is one of the six with two
        // sub-questions.
        QCOMPARE(paper.sharedStemQuestions, 16);
        QCOMPARE(lsids(rowsOfKind(SharedStem)), range(31, 38));
        checkSubQuestions(SharedStem, SharedStemQuestion, 31, 16);
        // The empty stem's number labels nothing.
        const qint64 empty = db().firstRow(QStringLiteral("select level_id from ICOM_ALL_LEVEL_TABLE a where UPPER_LEVEL_ID=-1 "
                                                          "and level_type=0 and not exists (select 1 from ICOM_ALL_LEVEL_TABLE "
                                                          "b where b.UPPER_LEVEL_ID=a.LEVEL_ID)"))
                                   .value(0)
                                   .toLongLong();
        // Finds the paper number of the emptied stem; count() returns the first column, here its
        // lsid. It is at least 31 because shared stems follow the 30 choice questions.
        const int emptyLsid = count(QStringLiteral("select lsid from ICOM_Person_Machine where level_type=3 and level_id=?"), {empty});
        QVERIFY(emptyLsid >= 31);
        // No row's serino starts with that number and a dot, so no "n.1"-style label points at the
        // empty stem.
        QCOMPARE(count(QStringLiteral("select count(*) from ICOM_Person_Machine where serino like ?"),
                       {QStringLiteral("%1.%").arg(emptyLsid)}),
                 0);
        // Cases follow on at once.
        QCOMPARE(lsids(rowsOfKind(CaseQuestion)), range(47, 78));
        // 20+10+16+32 = 78 answerable rows.
        QCOMPARE(questionRows(db()).size(), 78);
    }

    void aBankShortOfSingleChoiceGivesAPaperWithoutGaps()
    {
        // The counter keeps the first fifteen chapter-101 questions in array order and drops the
        // rest, so the bank offers 15 singles where 20 are wanted.
        int single = 0;
        openBank(fixtureWithout([&](const QJsonObject &q, int) { return chapterOf(q) == 101 && ++single > 15; }));
        const PaperSummary paper = draw(TitleLevel::Deputy);
        // All 15 are taken and the later sections close up: multiples 16..25, shared stems 26..33,
        // case stems 34..41.
        QCOMPARE(paper.single, 15);
        QCOMPARE(lsids(rowsOfKind(SingleChoice)), range(1, 15));
        QCOMPARE(lsids(rowsOfKind(MultipleChoice)), range(16, 25));
        QCOMPARE(lsids(rowsOfKind(SharedStem)), range(26, 33));
        QCOMPARE(lsids(rowsOfKind(CaseStem)), range(34, 41));
        checkSubQuestions(SharedStem, SharedStemQuestion, 26, 18);
        // Shared-stem sub-questions end at 26+18-1 = 43, so case sub-questions run 44..75.
        checkSubQuestions(CaseStem, CaseQuestion, 44, 32);

        // The sheet has a button for every row and no other, the gate the
        // sections as drawn.
        const QVector<PaperRow> rows = questionRows(db());
        const SheetLayout sheet = layoutAnswerSheet(paperSections(db(), TitleLevel::Deputy), rows, TitleLevel::Deputy);
        // 15+10+18+32 = 75 buttons, numbered 1..75 with no gap.
        QCOMPARE(sheet.buttons.size(), 75);
        for (int i = 0; i < sheet.buttons.size(); ++i)
            QCOMPARE(sheet.buttons.at(i).lsid, i + 1);
        const KindCounts k = kindCounts(db());
        // kindCounts reads, per section, the rows and the unanswered rows from the paper, in the
        // argument order gateCounts takes.
        const GateCounts gate = gateCounts(k.single, k.singleOpen, k.multiple, k.multipleOpen, k.shared, k.sharedOpen, k.cases,
                                           k.casesOpen);
        // Each last number is a running total: 15, 15+10 = 25, 25+18 = 43, 43+32 = 75.
        QCOMPARE(gate.lastSingle, 15);
        QCOMPARE(gate.lastMultiple, 25);
        QCOMPARE(gate.lastShared, 43);
        QCOMPARE(gate.lastCase, 75);
    }

    void aBankWithoutASectionStillGivesAWorkingPaper()
    {
        // No shared stems at all, and only 4 multiple-choice questions.
        int multiple = 0;
        // Dropping chapter 103 removes every shared stem. The counter keeps only the first four
        // chapter-102 questions.
        openBank(fixtureWithout(
            [&](const QJsonObject &q, int) { return chapterOf(q) == 103 || (chapterOf(q) == 102 && ++multiple > 4); }));
        const PaperSummary paper = draw(TitleLevel::Deputy);
        // 20+4+32 = 56 rows. Case stems start at 25, right after the four multiples, and their
        // sub-questions run 25..56.
        QCOMPARE(paper.questionRows(), 20 + 4 + 32);
        QCOMPARE(lsids(rowsOfKind(CaseStem)), range(25, 32));
        checkSubQuestions(CaseStem, CaseQuestion, 25, 32);
        const SheetLayout sheet = layoutAnswerSheet(paperSections(db(), TitleLevel::Deputy), questionRows(db()), TitleLevel::Deputy);
        QCOMPARE(sheet.buttons.size(), 56);
        // The small section pushes the next one down instead of overlapping it.
        for (int i = 1; i < sheet.titles.size(); ++i)
            for (const SheetButton &b : sheet.buttons)
                QVERIFY2(!b.geometry.intersects(sheet.titles.at(i).geometry.adjusted(0, 0, 0, -10)),
                         qPrintable(sheet.titles.at(i).text));
    }

    void optionLettersKeepTheirCase()
    {
        // With only chapter 102 kept, the paper has no singles, so lsid 1 is a multiple-choice
        // question.
        openBank(fixtureWithout([](const QJsonObject &q, int) { return chapterOf(q) != 102; }));
        // Every multiple-choice option of the bank in lower case.
        db().execSql(QStringLiteral("update ICOM_CHECK_QUESTION_TABLE set QUESTION_CODE=lower(QUESTION_CODE)"));
        draw(TitleLevel::Deputy);
        // A code equal to its own upper-case form would be an upper-case letter; none may appear.
        QCOMPARE(count(QStringLiteral("select count(*) from ICOM_Person_Machine_Answer where question_code=upper(question_code)")), 0);
        // Ten drawn multiples × 5 lower-case options = 50.
        QCOMPARE(count(QStringLiteral("select count(*) from ICOM_Person_Machine_Answer where question_code in ('a','b','c','d','e')")), 50);

        // The page keeps them too; a stored answer in either case pre-checks.
        std::optional<ExamPage> page = readExamPage(db(), 1);
        QVERIFY(page);
        QCOMPARE(page->options.first().code, QStringLiteral("a"));
        // The stored answer is upper case while the options are lower case. Two checked inputs
        // prove the match ignores case.
        db().execSql(QStringLiteral("update ICOM_Person_Machine set USER_ANSWER='AC' where lsid=1"));
        page = readExamPage(db(), 1);
        const QString body = examPageBody(*page, false);
        QCOMPARE(body.count(QStringLiteral("checked=\"true\"")), 2);
        // Pins the exact markup, spacing included, of a checked multiple-choice input on page 1.
        QVERIFY(body.contains(QStringLiteral("checked=\"true\"  style=\"cursor:hand;\" onclick=\"selectCheckboxAnswer(this);"
                                             "window.location.href('http://scbt_1')\"  name=\"answer_1\"  id=\"answer_select_")));
        QVERIFY(body.contains(QStringLiteral("type=\"checkbox\" value=\"a\" />a、")));
    }

    void theNextExaminationStartsFromEmptyScratchTables()
    {
        openBank();
        draw(TitleLevel::Deputy, 1);
        // A deputy paper is left behind with every answerable row marked wrong, plus an option row
        // whose level_id belongs to no paper question.
        QVERIFY(answerAll(AnsweredWrong) > 0);
        db().execSql(QStringLiteral("insert into ICOM_Person_Machine_Answer (level_id, question_code) values (99999, 'Z')"));
        draw(TitleLevel::Senior, 2);
        QCOMPARE(count(QStringLiteral("select count(*) from ICOM_Person_Machine where IF_TRUE<>0 or USER_ANSWER is not null")), 0);
        // A senior paper has no type 1, 3 or 99 rows, so any row of those types would be left over
        // from the deputy paper.
        QCOMPARE(count(QStringLiteral("select count(*) from ICOM_Person_Machine where level_type in (1,3,99)")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from ICOM_Person_Machine_Answer where level_id=99999")), 0);
        // 25 multiples + 40 case sub-questions = 65.
        QCOMPARE(questionRows(db()).size(), 65);
    }

    void aSeedDrawsTheSamePaperAgain()
    {
        openBank();
        // Ordering by lsid and then level_type gives a total order, since a stem and its first
        // sub-question share an lsid.
        auto drawn = [this](quint32 seed) {
            draw(TitleLevel::Deputy, seed);
            QStringList ids;
            for (const QVariantList &r : db().selectRows(QStringLiteral("select level_id from ICOM_Person_Machine order by lsid, level_type")))
                ids << r.value(0).toString();
            return ids.join(QLatin1Char(','));
        };
        const QString first = drawn(11);
        QCOMPARE(drawn(11), first);
        // With this bank, seeds 11 and 12 give different papers.
        QVERIFY(drawn(12) != first);
    }

    void theDemoBankGivesFullPapersOfBothLevels()
    {
        // The demo bank is built from its own file, not from the test fixture.
        m_bank = std::make_unique<OpenedBank>(QStringLiteral("bank/demo.json"));
        // The sections in paper order, the single and multiple choice of the
        // deputy-senior paper as many as are drawn.
        QStringList config;
        // Each config row reads as subject/count/real type, in CONFIG_ID order.
        for (const QVariantList &r : db().selectRows(QStringLiteral(
                 "select SUBJECT_TYPE_ID, PROBLEM_NO, Real_Type_id from problem_type_config order by CONFIG_ID")))
            config << QStringLiteral("%1/%2/%3").arg(r[0].toString(), r[1].toString(), r[2].toString());
        QCOMPARE(config, (QStringList{"1/20/1", "2/10/2", "3/8/99", "7/8/88"}));

        const PaperSummary deputy = draw(TitleLevel::Deputy);
        QCOMPARE(deputy.single, 20);
        QCOMPARE(deputy.multiple, 10);
        QCOMPARE(deputy.sharedStems, 8);
        QCOMPARE(deputy.caseStems, 8);
        // The demo's sub-question totals depend on which stems are drawn, so only lower bounds are
        // checked: 16 over 8 shared stems and 24 over 8 case stems.
        QVERIFY(deputy.sharedStemQuestions >= 16);
        QVERIFY(deputy.caseQuestions >= 24);
        const PaperSummary senior = draw(TitleLevel::Senior);
        QCOMPARE(senior.multiple, 25);
        QCOMPARE(senior.caseStems, 10);
        QVERIFY(senior.caseQuestions >= 30);
        // Every page of it has a body with its options.
        for (int page = 1; page <= senior.questionRows(); ++page) {
            const std::optional<ExamPage> p = readExamPage(db(), page);
            QVERIFY(p);
            QVERIFY(!p->options.isEmpty());
            QVERIFY(!rightLetters(p->options).isEmpty());
            QVERIFY(!examPageBody(*p, false).isEmpty());
        }
    }

    void aFailingDrawLeavesTheLastPaper()
    {
        openBank();
        draw(TitleLevel::Deputy);
        // With the question table gone, the next draw fails partway.
        db().execSql(QStringLiteral("drop table ICOM_ALL_QUESTION_TABLE"));
        QVERIFY_THROWS_EXCEPTION(DbError, draw(TitleLevel::Deputy, 99));
        // The failure must leave no transaction open and the seed-7 paper intact, 80 rows and all.
        QVERIFY(!db().inTransaction());
        QCOMPARE(questionRows(db()).size(), 80);
    }

    // ------------------------------------------------------------ pages and answers

    void pageBodies_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("userAnswer");
        QTest::addColumn<bool>("handedIn");
        QTest::addColumn<QString>("expected");

        // The head of a standalone question 7: its number and text inside span problem_7, then two
        // hidden divs for the result and the user's answer. Unlike the stem head below, its &nbsp
        // has no semicolon.
        const QString head1 = "<div class=\"wk\"  style=\"font-size:16px\" ><span id=problem_7><p>第7题&nbsp&nbsp问题<b>文本</b></p>"
                              "<div  style=\"DISPLAY: none\" value=\"none\" id=\"result_7\"></div>"
                              "<div  style=\"DISPLAY: none\" value=\"none\" id=\"useranswer_7\"></div></span>";
        // While the exam runs, the answer box is hidden. Its value is B, the only option marked
        // right, and it carries the explain text after the answer. shownBox, used after hand-in,
        // is visible and omits the explain text.
        const QString hiddenBox = "<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_7 class=Answer value=\"B\">"
                                  "正确答案：B&nbsp&nbsp解析</DIV></TD></TR><HR></div>";
        const QString shownBox = "<DIV style=\"background-color:#eff9ff\" id=answer_result_7 class=Answer value=\"B\">正确答案：B</DIV>"
                                 "</TD></TR><HR></div>";
        // Builds one radio option. The opening carries the checked state, and name carries the
        // kind-dependent spaces before name=, so each row pins the exact whitespace of its kind.
        auto radio = [](const QString &opening, const QString &name, const QString &letter, int id, const QString &text) {
            return opening + "selectAnswer(this);window.location.href('http://scbt_7')" + name + "7\"  id=\"answer_select_"
                + QString::number(id) + "\" type=\"radio\" value=\"" + letter + "\" />" + letter + "、" + text + "</br></br>";
        };
        // The three openings differ only in whether checked="true" appears and how many spaces
        // come before it.
        const QString plain = "<input  style=\"cursor:hand;\" onclick=\"";
        const QString checked1 = "<input checked=\"true\"  style=\"cursor:hand;\" onclick=\"";
        const QString checked2 = "<input  checked=\"true\"  style=\"cursor:hand;\" onclick=\"";
        QTest::newRow("single choice, running") << 1 << "" << false
            << head1 + radio(plain, "\" name=\"answer_", "A", 31, "甲") + radio(plain, "\" name=\"answer_", "B", 32, "乙") + hiddenBox;
        // After hand-in with B stored, option B is checked and the answer box is visible.
        QTest::newRow("single choice, stored B, handed in") << 1 << "B" << true
            << head1 + radio(plain, "\" name=\"answer_", "A", 31, "甲") + radio(checked1, "\" name=\"answer_", "B", 32, "乙") + shownBox;

        // A sub-question page first shows its stem: an empty paragraph, stem number 31 and the
        // stem text. It then labels the sub-question by its level_code "2" rather than by lsid 7.
        const QString stem = "<div class=\"wk\"  style=\"font-size:16px\" ><p></p><p>第31题&nbsp;&nbsp;&nbsp;&nbsp;题干文字</p>"
                             "<span id=problem_7><p>2、&nbsp&nbsp问题<b>文本</b></p>"
                             "<div  style=\"DISPLAY: none\" value=\"none\" id=\"result_7\"></div>"
                             "<div  style=\"DISPLAY: none\" value=\"none\" id=\"useranswer_7\"></div></span>";
        // Kind 99 with a lower-case stored b still checks option B, and its inputs use three
        // spaces before name.
        QTest::newRow("shared-stem sub-question, stored b") << 99 << "b" << false
            << stem + radio(plain, "\"   name=\"answer_", "A", 31, "甲") + radio(checked2, "\"   name=\"answer_", "B", 32, "乙") + hiddenBox;

        auto box = [](const QString &opening, const QString &name, const QString &letter, int id, const QString &text) {
            return opening + "selectCheckboxAnswer(this);window.location.href('http://scbt_7')" + name + "7\"  id=\"answer_select_"
                + QString::number(id) + "\" type=\"checkbox\" value=\"" + letter + "\" />" + letter + "、" + text + "</br></br>";
        };
        // A stored AB checks both checkboxes of a multiple-choice question, which uses two spaces
        // before name.
        QTest::newRow("multiple choice, stored AB") << 2 << "AB" << false
            << head1 + box(checked1, "\"  name=\"answer_", "A", 31, "甲") + box(checked1, "\"  name=\"answer_", "B", 32, "乙") + hiddenBox;
        QTest::newRow("case sub-question, stored A") << 88 << "A" << true
            << stem + box(checked2, "\"   name=\"answer_", "A", 31, "甲") + box(plain, "\"   name=\"answer_", "B", 32, "乙") + shownBox;
        // Type 3 is a stem, and a stem gets no page body at all.
        QTest::newRow("a stem is no page") << 3 << "" << false << QString();
    }
    void pageBodies()
    {
        QFETCH(int, kind);
        QFETCH(QString, userAnswer);
        QFETCH(bool, handedIn);
        QFETCH(QString, expected);
        ExamPage page;
        page.lsid = 7;
        page.kind = kind;
        // Kinds 99 and 88 are sub-questions and get level_code "2", which shows as "2、" in the
        // head; other kinds use "7".
        page.levelCode = kind == 99 || kind == 88 ? QStringLiteral("2") : QStringLiteral("7");
        page.levelValue = QStringLiteral("问题<b>文本</b>");
        page.explain = QStringLiteral("解析");
        page.upperLevelId = QStringLiteral("12");
        page.userAnswer = userAnswer;
        page.hasStem = true;
        page.stemCode = QStringLiteral("31");
        page.stemValue = QStringLiteral("题干文字");
        // Each option is id, letter, text and whether it is right. Only option 32 (B) is right,
        // which is what gives the box its value B.
        page.options = {{31, QStringLiteral("A"), QStringLiteral("甲"), false}, {32, QStringLiteral("B"), QStringLiteral("乙"), true}};
        QCOMPARE(examPageBody(page, handedIn), expected);
    }

    void aQuestionWithoutARightOptionStillHasItsBox()
    {
        ExamPage page;
        page.lsid = 3;
        page.kind = SingleChoice;
        page.options = {{1, QStringLiteral("A"), QStringLiteral("甲"), false}};
        // Even with no option marked right, the box is still written, with an empty value and
        // nothing after the label.
        QVERIFY(examPageBody(page, false).contains(QStringLiteral("id=answer_result_3 class=Answer value=\"\">正确答案：")));
        page.kind = SharedStemQuestion; // a sub-question whose stem is missing
        // hasStem is not set on this page, and a sub-question kind then yields an empty body.
        QCOMPARE(examPageBody(page, false), QString());
    }

    void pagesComeInLsidOrderWithTheirOwnOptions()
    {
        openBank();
        draw(TitleLevel::Deputy);
        // The first sub-question of the first case stem, a page of its own.
        std::optional<ExamPage> page = readExamPage(db(), 49);
        QVERIFY(page);
        QCOMPARE(page->lsid, 49);
        QCOMPARE(page->kind, int(CaseQuestion));
        QCOMPARE(page->levelCode, QStringLiteral("1"));
        QVERIFY(page->hasStem);
        QCOMPARE(page->stemCode, QStringLiteral("39"));
        QVERIFY(page->stemValue.startsWith(QStringLiteral("案例")));
        QCOMPARE(page->options.size(), 6);
        // Question and options of the same LEVEL_ID in another table stay apart:
        // sub-question ids and single-choice ids both start at 1.
        for (int p = 1; p <= 80; ++p) {
            page = readExamPage(db(), p);
            QVERIFY(page);
            QCOMPARE(page->lsid, p);
            QCOMPARE(page->options.size(), page->kind == CaseQuestion ? 6 : 5);
        }
        // Numbers outside 1..80 give no page.
        QVERIFY(!readExamPage(db(), 81));
        QVERIFY(!readExamPage(db(), 0));
    }

    void answersAreRecordedPerQuestion()
    {
        openBank();
        draw(TitleLevel::Deputy);
        // Recording 5 twice returns 1 both times, and a second question (49) raises the return to
        // 2. A "none" verdict on 6 leaves it at 2.
        QCOMPARE(recordAnswer(db(), 5, stateOfVerdict(QStringLiteral("right")), QStringLiteral("B")), 1);
        QCOMPARE(recordAnswer(db(), 5, stateOfVerdict(QStringLiteral("error")), QStringLiteral("C")), 1);
        QCOMPARE(recordAnswer(db(), 49, stateOfVerdict(QStringLiteral("error")), QStringLiteral("AB")), 2);
        QCOMPARE(recordAnswer(db(), 6, stateOfVerdict(QStringLiteral("none")), QString()), 2);
        // Stems are never answered, and an unknown number changes nothing.
        QCOMPARE(recordAnswer(db(), 81, AnsweredRight, QStringLiteral("A")), -1);
        QCOMPARE(count(QStringLiteral("select count(*) from ICOM_Person_Machine where level_type in (3,7) and IF_TRUE<>0")), 0);
        // The second record on question 5 replaced the first: it is now wrong with answer C.
        const QVariantList five = db().firstRow(QStringLiteral("select IF_TRUE, USER_ANSWER from ICOM_Person_Machine where lsid=5 and level_type=1"));
        QCOMPARE(five.value(0).toInt(), int(AnsweredWrong));
        QCOMPARE(five.value(1).toString(), QStringLiteral("C"));
        QCOMPARE(readExamPage(db(), 5)->userAnswer, QStringLiteral("C"));
    }

    // ------------------------------------------------------------ the section gate

    void sectionGate_data()
    {
        QTest::addColumn<QList<int>>("sections"); // rows per section: single, multiple, shared, case
        QTest::addColumn<QList<int>>("open");     // unanswered per section
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("tips");        // m multiple, s shared, c case

        // On the deputy paper, singles are 1–20, multiples 21–30, shared sub-questions 31–48 and
        // cases 49–80. The senior paper has no single or shared section, so its multiples are 1–25
        // and its cases 26–65.
        const QList<int> deputy{20, 10, 18, 32};
        const QList<int> senior{0, 25, 0, 40};
        QTest::newRow("page to page in the singles") << deputy << QList<int>{20, 10, 18, 32} << 1 << 2 << false << "";
        QTest::newRow("the current page again") << deputy << QList<int>{20, 10, 18, 32} << 5 << 5 << false << "";
        // Leaving the singles is refused while one is open. Once all are answered the move passes
        // and fires the multiple-choice tip.
        QTest::newRow("20 to 21, one single open") << deputy << QList<int>{1, 10, 18, 32} << 20 << 21 << true << "";
        QTest::newRow("20 to 21, singles done") << deputy << QList<int>{0, 10, 18, 32} << 20 << 21 << false << "m";
        // A sheet jump from 10 to 35 crosses the multiples into the shared section, but only the
        // tip of the section after the one left fires.
        QTest::newRow("sheet from a single into the shared stems") << deputy << QList<int>{0, 10, 18, 32} << 10 << 35 << false << "m";
        QTest::newRow("sheet from a single into the cases, singles open") << deputy << QList<int>{3, 10, 18, 32} << 10 << 60 << true << "";
        // With a multiple open, leaving the section forward or back is refused, while moving
        // inside it passes.
        QTest::newRow("multiple open: not forward") << deputy << QList<int>{0, 1, 18, 32} << 30 << 31 << true << "";
        QTest::newRow("multiple open: not back") << deputy << QList<int>{0, 1, 18, 32} << 21 << 20 << true << "";
        QTest::newRow("multiple open: within") << deputy << QList<int>{0, 1, 18, 32} << 25 << 26 << false << "";
        QTest::newRow("multiples done: back to the singles") << deputy << QList<int>{0, 0, 18, 32} << 21 << 5 << false << "";
        QTest::newRow("multiples done: into the shared stems") << deputy << QList<int>{0, 0, 18, 32} << 30 << 31 << false << "s";
        // An open shared sub-question blocks moving on to the cases and moving back to the
        // multiples.
        QTest::newRow("shared open: not into the cases") << deputy << QList<int>{0, 0, 2, 32} << 40 << 49 << true << "";
        QTest::newRow("shared open: not back") << deputy << QList<int>{0, 0, 2, 32} << 31 << 30 << true << "";
        QTest::newRow("shared done: into the cases") << deputy << QList<int>{0, 0, 0, 32} << 48 << 49 << false << "c";
        // From 30 to 60 the jump lands in the cases while shared sub-questions are still open, yet
        // it passes and fires only the shared tip.
        QTest::newRow("sheet from a multiple past the shared stems") << deputy << QList<int>{0, 0, 18, 32} << 30 << 60 << false << "s";
        // An open case blocks every move back out of the cases, while moves inside them pass. With
        // nothing open anywhere, going back passes.
        QTest::newRow("case open: not back to the shared stems") << deputy << QList<int>{0, 0, 0, 1} << 49 << 48 << true << "";
        QTest::newRow("case open: not back to a single") << deputy << QList<int>{0, 0, 0, 1} << 70 << 3 << true << "";
        QTest::newRow("case open: free within") << deputy << QList<int>{0, 0, 0, 1} << 70 << 50 << false << "";
        QTest::newRow("cases done: back anywhere") << deputy << QList<int>{0, 0, 0, 0} << 70 << 3 << false << "";
        // On the senior paper, 25 to 26 crosses from multiples to cases, so the case tip is the
        // one that fires.
        QTest::newRow("senior: multiple open, not into the cases") << senior << QList<int>{0, 2, 0, 40} << 25 << 26 << true << "";
        QTest::newRow("senior: multiples done, into the cases") << senior << QList<int>{0, 0, 0, 40} << 25 << 26 << false << "c";
        QTest::newRow("senior: first page") << senior << QList<int>{0, 25, 0, 40} << 1 << 2 << false << "";
    }
    void sectionGate()
    {
        QFETCH(QList<int>, sections);
        QFETCH(QList<int>, open);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, refused);
        QFETCH(QString, tips);
        // gateCounts takes rows and open counts in section order: single, multiple, shared, case.
        const GateCounts counts = gateCounts(sections[0], open[0], sections[1], open[1], sections[2], open[2], sections[3], open[3]);
        // Each row starts with a fresh TipsShown, so a tip fires whenever its crossing is allowed.
        TipsShown shown;
        const GateDecision decision = answerStatus(counts, from, to, shown);
        QCOMPARE(decision.refused, refused);
        QString fired;
        // Any tip that is neither the multiple nor the shared one counts as 'c'.
        for (const QString &tip : decision.tips)
            fired += tip == multipleChoiceTip() ? QLatin1Char('m') : tip == sharedStemTip() ? QLatin1Char('s') : QLatin1Char('c');
        QCOMPARE(fired, tips);
        // shown.multiple is set exactly when the multiple-choice tip fired.
        QCOMPARE(shown.multiple, tips.contains(QLatin1Char('m')));
    }

    void tipsShowOncePerExamination()
    {
        // Every section is answered except five cases.
        const GateCounts counts = gateCounts(20, 0, 10, 0, 18, 0, 32, 5);
        TipsShown exam1;
        // The same TipsShown records each tip once shown, so repeating a crossing fires nothing.
        QCOMPARE(answerStatus(counts, 20, 21, exam1).tips, QStringList{multipleChoiceTip()});
        QCOMPARE(answerStatus(counts, 20, 21, exam1).tips, QStringList());
        QCOMPARE(answerStatus(counts, 30, 31, exam1).tips, QStringList{sharedStemTip()});
        QCOMPARE(answerStatus(counts, 48, 49, exam1).tips, QStringList{caseTip()});
        QCOMPARE(answerStatus(counts, 48, 49, exam1).tips, QStringList());
        // A new TipsShown fires the first tip again.
        TipsShown exam2; // the next examination
        QCOMPARE(answerStatus(counts, 20, 21, exam2).tips, QStringList{multipleChoiceTip()});
        // Pins the opening of the multiple-choice tip text, including its \r.
        QVERIFY(multipleChoiceTip().startsWith(QStringLiteral("提示：进入此部分后不能修改上一部分已答题目；本部分在答题过程中不能回退。\r多选题")));
    }

    // ------------------------------------------------------------ the answer sheet

    void answerSheetLayout_data()
    {
        QTest::addColumn<TitleLevel>("level");
        QTest::addColumn<QList<int>>("sizes");  // buttons per section, in paper order
        QTest::addColumn<QList<int>>("titleTops");
        QTest::addColumn<QList<int>>("firstButtonTops");
        // In the first row, 32 cases end at index 31: row 5, column 1, so left = 14+34 = 48 and
        // top = 584+5*32.
        QTest::addColumn<QRect>("lastButton");
        // 18 buttons need 136 px, more than the usual 120: the cases move down;
        // their first row keeps clear of their title.
        QTest::newRow("deputy-senior paper") << TitleLevel::Deputy << QList<int>{20, 10, 18, 32} << QList<int>{62, 262, 382, 518}
                                             << QList<int>{94, 304, 414, 584} << QRect(48, 584 + 5 * 32, 30, 28);
        // Title tops step 200 then 120 as before, then 200 after 24 shared buttons. The last of 30
        // cases is index 29, at row 4 column 5: left 14+5*34 = 184, at the 38 px pitch of 30
        // buttons.
        QTest::newRow("deputy-senior, 24 shared and 30 cases") << TitleLevel::Deputy << QList<int>{20, 10, 24, 30}
                                                               << QList<int>{62, 262, 382, 582} << QList<int>{94, 304, 408, 648}
                                                               << QRect(184, 648 + 4 * 38, 30, 28);
        // The last of 40 cases is index 39, at row 6 column 3: left 14+3*34 = 116, at the 40 px
        // pitch of 40 buttons.
        QTest::newRow("senior paper") << TitleLevel::Senior << QList<int>{25, 40} << QList<int>{62, 262} << QList<int>{88, 328}
                                      << QRect(116, 328 + 6 * 40, 30, 28);
        // The last of 80 is index 79, at row 13 column 1: left 48, at the 42 px pitch of 80
        // buttons.
        QTest::newRow("80 sub-questions start below their title") << TitleLevel::Senior << QList<int>{25, 80}
                                                                  << QList<int>{62, 262} << QList<int>{88, 328}
                                                                  << QRect(48, 328 + 13 * 42, 30, 28);
    }
    void answerSheetLayout()
    {
        QFETCH(TitleLevel, level);
        QFETCH(QList<int>, sizes);
        QFETCH(QList<int>, titleTops);
        QFETCH(QList<int>, firstButtonTops);
        QFETCH(QRect, lastButton);
        // Indexed by k: a section's subject id and its row kind go together.
        const int kinds[] = {SingleChoice, MultipleChoice, SharedStemQuestion, CaseQuestion};
        const int subjects[] = {1, 2, 3, 7};
        QVector<PaperSection> sections;
        QVector<PaperRow> rows;
        for (int s = 0; s < sizes.size(); ++s) {
            const int k = level == TitleLevel::Deputy ? s : (s == 0 ? 1 : 3); // the senior paper: multiple choice and cases
            // A section is subject id, title and kind; the title "第n部分" only numbers the sections.
            sections.append({subjects[k], QStringLiteral("第%1部分").arg(s + 1), kinds[k]});
            for (int i = 0; i < sizes[s]; ++i)
                rows.append({int(rows.size()) + 1, kinds[k], QString::number(rows.size() + 1), Unanswered});
        }
        const SheetLayout sheet = layoutAnswerSheet(sections, rows, level);
        QCOMPARE(sheet.titles.size(), sizes.size());
        int first = 0;
        for (int s = 0; s < sizes.size(); ++s) {
            // Titles sit at x 20, 100 × 30. A section's first button sits at x 14 and is 30 × 28.
            QCOMPARE(sheet.titles.at(s).geometry, QRect(20, titleTops[s], 100, 30));
            QCOMPARE(sheet.buttons.at(first).geometry, QRect(14, firstButtonTops[s], 30, 28));
            first += sizes[s];
        }
        QCOMPARE(sheet.buttons.size(), rows.size());
        QCOMPARE(sheet.buttons.last().geometry, lastButton);
        // Buttons are 34 px apart in a row: index 5 sits at 184, and index 6 wraps back to 14.
        QCOMPARE(sheet.buttons.at(5).geometry.left(), 14 + 5 * 34); // six to a row
        QCOMPARE(sheet.buttons.at(6).geometry.left(), 14);
        // The sheet must be tall enough to contain the last button.
        QVERIFY(sheet.height >= lastButton.bottom());
    }

    void answerSheetRowPitch_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("pitch");
        QTest::newRow("1") << 1 << 24 << 25;
        QTest::newRow("10") << 10 << 24 << 34;
        QTest::newRow("11") << 11 << 14 << 25;
        QTest::newRow("20") << 20 << 14 << 34;
        QTest::newRow("30") << 30 << 8 << 38;
        QTest::newRow("40") << 40 << 0 << 40;
        QTest::newRow("50") << 50 << -12 << 38;
        QTest::newRow("60") << 60 << -21 << 39;
        QTest::newRow("70") << 70 << -33 << 37;
        QTest::newRow("80") << 80 << -38 << 42;
        QTest::newRow("96: rows stay close") << 96 << 24 << 42;
    }
    void answerSheetRowPitch()
    {
        QFETCH(int, buttons);
        QFETCH(int, offset);
        QFETCH(int, pitch);
        // The offset and the row pitch depend only on the section's button count: 40 buttons give
        // 0 and 40, for example.
        QCOMPARE(sheetRowOffset(buttons), offset);
        QCOMPARE(sheetRowPitch(buttons), pitch);
    }

    void sectionsCoverEveryQuestionRowOnce()
    {
        // Three rows: one single, one multiple and one case sub-question labelled 5.1.
        const QVector<PaperRow> rows = {{1, SingleChoice, "1", 0}, {2, MultipleChoice, "2", 0}, {3, CaseQuestion, "5.1", 0}};
        // The multiple-choice section listed twice, the case section missing.
        const QVector<PaperSection> sections = coverAllKinds(
            {{1, QStringLiteral("单选"), SingleChoice}, {2, QStringLiteral("多选"), MultipleChoice}, {2, QStringLiteral("又多选"), MultipleChoice}},
            rows);
        // The given three sections stay and one is added for the missing case kind. The duplicate
        // multiple section keeps its place but gets kind 0, so it claims no rows.
        QCOMPARE(sections.size(), 4);
        QCOMPARE(sections.at(2).kind, 0);
        QCOMPARE(sections.at(3).kind, int(CaseQuestion));
        QCOMPARE(sections.at(3).subjectTypeId, 7);
        // The added section takes subject 7 and a fixed case-section title.
        QCOMPARE(sections.at(3).title, QStringLiteral("案例分析题"));
        const SheetLayout sheet = layoutAnswerSheet(sections, rows, TitleLevel::Deputy);
        // Each row gets exactly one button although the multiple section is listed twice.
        QCOMPARE(sheet.buttons.size(), 3);
    }

    // ------------------------------------------------------------ scoring

    void sectionScores_data()
    {
        QTest::addColumn<int>("subject");
        QTest::addColumn<TitleLevel>("level");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("right");
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("scoreTotal");
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("accuracy");
        QTest::newRow("single choice, all right") << 1 << TitleLevel::Deputy << 20 << 20 << 1.0 << 20.0 << 20.0 << 100.0;
        QTest::newRow("multiple choice, all right") << 2 << TitleLevel::Deputy << 10 << 10 << 2.0 << 20.0 << 20.0 << 100.0;
        // 18 × 1.33 = 23.94; 1.33 is 24/18 rounded to two places.
        QTest::newRow("18 shared-stem sub-questions") << 3 << TitleLevel::Deputy << 18 << 18 << 1.33 << 23.94 << 23.94 << 100.0;
        QTest::newRow("24 shared-stem sub-questions") << 3 << TitleLevel::Deputy << 24 << 24 << 1.0 << 24.0 << 24.0 << 100.0;
        // 30 × 1.2 = 36.
        QTest::newRow("30 cases, deputy-senior") << 7 << TitleLevel::Deputy << 30 << 30 << 1.2 << 36.0 << 36.0 << 100.0;
        // 36/32 = 1.125 goes up to 1.13, so the total is 32 × 1.13 = 36.16, the score for 8 right
        // is 8 × 1.13 = 9.04, and accuracy is 8/32 = 25.
        QTest::newRow("32 cases, deputy-senior (1.125 up)") << 7 << TitleLevel::Deputy << 32 << 8 << 1.13 << 36.16 << 9.04 << 25.0;
        // 40 × 1.25 = 50.
        QTest::newRow("40 cases, senior") << 7 << TitleLevel::Senior << 40 << 40 << 1.25 << 50.0 << 50.0 << 100.0;
        QTest::newRow("25 multiple choice, senior") << 2 << TitleLevel::Senior << 25 << 25 << 2.0 << 50.0 << 50.0 << 100.0;
        QTest::newRow("nothing answered") << 1 << TitleLevel::Deputy << 20 << 0 << 1.0 << 20.0 << 0.0 << 0.0;
        QTest::newRow("3 of 4") << 1 << TitleLevel::Deputy << 4 << 3 << 1.0 << 4.0 << 3.0 << 75.0;
        // 1/8 is 12.5 %, which becomes 12; 3/8 is 37.5 %, which becomes 38. Halves go to the even
        // neighbour.
        QTest::newRow("1 of 8: half to even") << 1 << TitleLevel::Deputy << 8 << 1 << 1.0 << 8.0 << 1.0 << 12.0;
        QTest::newRow("3 of 8: half to even") << 1 << TitleLevel::Deputy << 8 << 3 << 1.0 << 8.0 << 3.0 << 38.0;
        // 2/3 is 66.67 %, which becomes 67.
        QTest::newRow("2 of 3") << 2 << TitleLevel::Deputy << 3 << 2 << 2.0 << 6.0 << 4.0 << 67.0;
    }
    void sectionScores()
    {
        QFETCH(int, subject);
        QFETCH(TitleLevel, level);
        QFETCH(int, n);
        QFETCH(int, right);
        QFETCH(double, points);
        QFETCH(double, scoreTotal);
        QFETCH(double, score);
        QFETCH(double, accuracy);
        // The first `right` states are right and the rest wrong; where the right ones sit does not
        // matter to a count.
        QVector<int> states(n, AnsweredWrong);
        for (int i = 0; i < right; ++i)
            states[i] = AnsweredRight;
        const std::optional<SectionScore> s = scoreSection({subject, QStringLiteral("题型"), 0}, states, level);
        QVERIFY(s);
        // pointsPerQuestion returns an optional; every row here has a rule, so it is dereferenced
        // directly.
        QCOMPARE(*pointsPerQuestion(subject, n, level), points);
        QCOMPARE(s->subjectTypeId, QString::number(subject));
        QCOMPARE(s->problemTotal, n);
        QCOMPARE(s->rightTotal, right);
        // Totals such as 23.94 are not exact in binary, so they are compared within 1e-9, and the
        // actual value is printed to 17 digits on failure.
        QVERIFY2(qAbs(s->scoreTotal - scoreTotal) < 1e-9, qPrintable(QString::number(s->scoreTotal, 'g', 17)));
        QVERIFY2(qAbs(s->score - score) < 1e-9, qPrintable(QString::number(s->score, 'g', 17)));
        QCOMPARE(s->accuracy, accuracy);
    }

    void sectionsWithoutPointsRule()
    {
        // Subject 5 has no points rule, so it gives no score. An empty state list gives none
        // either, even for single choice.
        QVERIFY(!scoreSection({5, QStringLiteral("配伍"), 0}, {AnsweredRight}, TitleLevel::Deputy));
        QVERIFY(!scoreSection({1, QStringLiteral("单选"), SingleChoice}, {}, TitleLevel::Deputy));
    }

    void handInScoresEverySection()
    {
        openBank();
        draw(TitleLevel::Deputy);
        answerAll(AnsweredRight);
        const QVector<PaperSection> sections = paperSections(db(), TitleLevel::Deputy);
        // Everything is answered right, so nothing is filed as an error.
        const HandInResult result = handInPaper(db(), sections, TitleLevel::Deputy);
        QCOMPARE(result.filed, 0);
        const QVector<SectionScore> rows = knowledgeScores(db());
        QCOMPARE(rows.size(), 4);
        // The section totals are 20×1, 10×2, 18×1.33 and 32×1.13.
        const double totals[] = {20, 20, 23.94, 36.16};
        const char *titles[] = {"单选题", "多选题", "共用题干单选题", "案例分析题"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(rows[i].title, QString::fromUtf8(titles[i]));
            QVERIFY(qAbs(rows[i].scoreTotal - totals[i]) < 1e-9);
            QCOMPARE(rows[i].score, rows[i].scoreTotal);
            QCOMPARE(rows[i].accuracy, 100.0);
            QCOMPARE(rows[i].rightTotal, rows[i].problemTotal);
        }
        QCOMPARE(rows[3].subjectTypeId, QStringLiteral("7"));

        // A second hand-in replaces the rows.
        answerAll(Unanswered);
        // With every row unanswered, the second hand-in's knowledge rows replace the first set
        // rather than adding to it: still four, all zero.
        handInPaper(db(), sections, TitleLevel::Deputy);
        const QVector<SectionScore> again = knowledgeScores(db());
        QCOMPARE(again.size(), 4);
        for (const SectionScore &s : again) {
            QCOMPARE(s.rightTotal, 0);
            QCOMPARE(s.score, 0.0);
            QCOMPARE(s.accuracy, 0.0);
        }
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_collect")), 0); // nothing answered, nothing filed
    }

    void wrongAnswersAreFiledOnceWithTheirChapters()
    {
        openBank();
        draw(TitleLevel::Deputy, 3);
        answerAll(AnsweredWrong);
        const QVector<PaperSection> sections = paperSections(db(), TitleLevel::Deputy);
        // Seed 3 with every row wrong files all 80 questions, each once.
        QCOMPARE(handInPaper(db(), sections, TitleLevel::Deputy).filed, 80);
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=3")), 80);
        // Case sub-questions under 7, shared-stem ones under 3.
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_collect where LEVEL_TYPE=7")), 32);
        // Shared-stem sub-questions (paper type 99) are filed under 3, and case sub-questions (88)
        // under 7.
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_collect where LEVEL_TYPE=3")), 18);
        // All 32 case sub-questions are filed with tree_id 104, their chapter.
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_collect where LEVEL_TYPE=7 and tree_id=104")), 32);
        // Each chapter and its ancestors once in the collections tree.
        QStringList tree;
        // Chapters 101..104 and their ancestors 1, 10, 2 and 20 each appear once.
        for (const QVariantList &r : db().selectRows(QStringLiteral("select TREE_ID from COLLECT_TREE where FUNCTION_TYPE=3 order by TREE_ID")))
            tree << r.value(0).toString();
        QCOMPARE(tree.join(QLatin1Char(',')), QStringLiteral("1,2,10,20,101,102,103,104"));

        // The next examination: the same questions wrong again are not filed twice.
        draw(TitleLevel::Deputy, 4);
        // Seed 4 gives a new paper, but the sections computed for seed 3 still fit it, since both
        // are deputy papers of the same bank.
        answerAll(AnsweredWrong);
        const int before = count(QStringLiteral("select count(*) from tbl_collect"));
        // Counts paper rows already filed under the same type, mapping 99 to 3 and 88 to 7 as
        // filing does.
        const int repeated = count(QStringLiteral("select count(*) from ICOM_Person_Machine p where p.level_type not in (3,7) and exists "
                                                  "(select 1 from tbl_collect c where c.level_id=p.level_id and c.LEVEL_TYPE="
                                                  "case p.level_type when 99 then 3 when 88 then 7 else p.level_type end)"));
        // The two seeds share some questions, so the duplicate path is exercised.
        QVERIFY(repeated > 0);
        QCOMPARE(handInPaper(db(), sections, TitleLevel::Deputy).filed, 80 - repeated);
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_collect")), before + 80 - repeated);
        // Re-filing adds no tree rows; the eight chapters and ancestors are already there.
        QCOMPARE(count(QStringLiteral("select count(*) from COLLECT_TREE where FUNCTION_TYPE=3")), 8);
    }

    void theSameIdInAnotherTableIsAnotherQuestion()
    {
        openBank();
        // Question 5 of the single-choice table is an error question already.
        QVERIFY(fileErrorQuestion(db(), 5, 1, 101));
        QVERIFY(!fileErrorQuestion(db(), 5, 1, 101));
        // Not so question 5 of the multiple-choice table, nor sub-question 5.
        QVERIFY(fileErrorQuestion(db(), 5, 2, 102));
        QVERIFY(fileErrorQuestion(db(), 5, 7, 104));
        // A sub-question is one question whichever section code it was filed under.
        QVERIFY(!fileErrorQuestion(db(), 5, 3, 104));
        // Three questions were filed; the type-3 call added nothing.
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=3")), 3);
    }

    void aFailingHandInChangesNothing()
    {
        openBank();
        draw(TitleLevel::Deputy);
        answerAll(AnsweredRight);
        const QVector<PaperSection> sections = paperSections(db(), TitleLevel::Deputy);
        // The first hand-in scores 100 % and files nothing, so tbl_collect stays empty.
        handInPaper(db(), sections, TitleLevel::Deputy);
        // Now every row is wrong, so the next hand-in has to file.
        answerAll(AnsweredWrong);
        // The mirror walk of the first error question fails.
        db().execSql(QStringLiteral("alter table COLLECT_TREE rename to COLLECT_TREE_GONE"));
        // With COLLECT_TREE renamed, filing fails and the hand-in throws.
        QVERIFY_THROWS_EXCEPTION(DbError, handInPaper(db(), sections, TitleLevel::Deputy));
        QVERIFY(!db().inTransaction());
        // The failure rolls everything back: no transaction left open, nothing filed, and the
        // earlier scores kept.
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_collect")), 0);
        const QVector<SectionScore> kept = knowledgeScores(db());
        QCOMPARE(kept.size(), 4);
        QCOMPARE(kept.first().accuracy, 100.0); // the scores of the last hand-in
        // Handing in again succeeds once the table is back.
        db().execSql(QStringLiteral("alter table COLLECT_TREE_GONE rename to COLLECT_TREE"));
        // Once the table is back, the same sections hand in cleanly: 80 filed and accuracy 0.
        QCOMPARE(handInPaper(db(), sections, TitleLevel::Deputy).filed, 80);
        QCOMPARE(knowledgeScores(db()).first().accuracy, 0.0);
    }

    void anEmptySectionIsSkippedNotTheRest()
    {
        // Dropping chapter 103 leaves no shared section on the paper.
        openBank(fixtureWithout([](const QJsonObject &q, int) { return chapterOf(q) == 103; }));
        draw(TitleLevel::Deputy);
        answerAll(AnsweredRight);
        const HandInResult result = handInPaper(db(), paperSections(db(), TitleLevel::Deputy), TitleLevel::Deputy);
        // The empty shared section is skipped and scoring goes on, so the last score is the case
        // section, subject 7.
        QCOMPARE(result.scores.size(), 3);
        QCOMPARE(result.scores.last().subjectTypeId, QStringLiteral("7"));
        QCOMPARE(knowledgeScores(db()).size(), 3);
    }
};

// Builds main around a QCoreApplication with no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestExamPaper)
#include "tst_exam_paper.moc"
