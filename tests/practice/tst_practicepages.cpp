// The practice pages as text, on the small fixture bank with a few rows
// changed per case: which inputs, which answers, which captions and headings.
#include "practice/pages/PracticePages.h"
#include "pages/QuestionBlocks.h"
#include "store/Records.h"
#include "support/FixtureBank.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// QString::count returns qsizetype; it is narrowed to int for QCOMPARE against int literals.
int count(const QString &page, const QString &text)
{
    return int(page.count(text));
}

// The block of one question: from its box to the start of the next box.
QString blockOf(const QString &page, qint64 id)
{
    const int span = page.indexOf(QStringLiteral("id=problem_%1>").arg(id));
    if (span < 0)
        return QString();
    int start = page.lastIndexOf(QStringLiteral("<div class=\"wk\""), span);
    start = start < 0 ? span : start;
    const int next = page.indexOf(QStringLiteral("<div class=\"wk\""), span);
    return page.mid(start, next < 0 ? -1 : next - start);
}

} // namespace

// Each test gets a freshly opened bank through init and cleanup, so its SQL edits never reach the
// next test.
class TestPracticePages : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_bank.reset(new OpenedBank);
    }
    void cleanup()
    {
        m_bank.reset();
    }

    // Unlike record blocks, practice blocks carry a point_ id, a styled span, a stat link after
    // each input's handler and two spaces after class="button".
    void singleChoiceBlockIsExact()
    {
        // Written out by hand from the page markup the page script and the
        // page actions rely on.
        const QString expected = QStringLiteral(
            "<div class=\"wk\"  style=\"font-size:16px\" id = point_1><span  style=\"font-size:16px\"  id=problem_1>"
            "<p>1、&nbsp&nbsp单选一</p><div  style=\"DISPLAY: none\" value=\"error\" id=\"result_1\"></div></span>"
            "<input  style=\"cursor:hand;\" onclick=selectAnswer(this);window.location.href('http://stat1_1') "
            "name=\"answer_1\"  id=\"answer_select_1\" type=\"radio\" value=\"A\" />A、甲</br></br>"
            "<input  style=\"cursor:hand;\" onclick=selectAnswer(this);window.location.href('http://stat1_1') "
            "name=\"answer_1\"  id=\"answer_select_2\" type=\"radio\" value=\"B\" />B、乙</br></br>"
            "<input  style=\"cursor:hand;\" onclick=selectAnswer(this);window.location.href('http://stat1_1') "
            "name=\"answer_1\"  id=\"answer_select_3\" type=\"radio\" value=\"C\" />C、丙</br></br>"
            "<input  style=\"cursor:hand;\" onclick=selectAnswer(this);window.location.href('http://stat1_1') "
            "name=\"answer_1\"  id=\"answer_select_4\" type=\"radio\" value=\"D\" />D、丁</br></br>"
            "<input  style=\"cursor:hand;\" onclick=selectAnswer(this);window.location.href('http://stat1_1') "
            "name=\"answer_1\"  id=\"answer_select_5\" type=\"radio\" value=\"E\" />E、戊</br></br>"
            "<div style=\" width:100%; margin:0px auto; text-align:right;\">"
            "<input onfocus=\"this.blur()\" class=\"button\"  id=\"display_answer_1\" name=\"\" type=\"button\" "
            "value=\"显示答案\" onclick='showAnswer(this,\"answer_result_1\")'; />"
            "<input onfocus=\"this.blur()\" class=\"button\"  name=\"\" id =\"scbt_1\" "
            "onclick=\"window.location.href('http://ctfk1')\" type=\"button\" value=\"收藏本题\" />"
            "<input onfocus=\"this.blur()\" class=\"button\"  name=\"\" id =\"errorProblem_1\" "
            "onclick=\"window.location.href('http://ctsc1')\"  type=\"button\" value=\"错题反馈\" />"
            "<input onfocus=\"this.blur()\" class=\"button\"  name=\"\" id =\"notes_1\" "
            "onclick=\"window.location.href('http://note1')\"  type=\"button\" value=\"添加笔记\" /> </div>"
            "<DIV style=\"DISPLAY: none;background-color:#CCE7F5\" id=answer_result_1 class=Answer value=\"B\">"
            "正确答案：B<p>答案解析：因为乙</p></DIV></TD></TR></div>");
        // Dereferencing relies on code 1 having a practice page; the heading comes first and is
        // taken from the first row's kind.
        const QString page = *PracticePages::chapterPage(c(), 1, 103);
        QVERIFY(page.startsWith(QStringLiteral("<div style=\"font-size:18px\"><p><b>单选题</b></p></div>")));
        QCOMPARE(blockOf(page, 1), expected);
    }

    void collectionsButtonRowHasThreeSpaces()
    {
        // The shared four-button row puts the id into the scbt_ id and the ctfk link, and puts its
        // captions into the collect and note buttons.
        const QString row = QuestionBlocks::PublicFourButton(QStringLiteral("7"), QStringLiteral("取消收藏"),
                                                             QStringLiteral("查看笔记"));
        // All four buttons carry three spaces after class="button", unlike the two in practice
        // blocks.
        QCOMPARE(count(row, QStringLiteral("class=\"button\"   ")), 4);
        QVERIFY(row.contains(QStringLiteral("id =\"scbt_7\" onclick=\"window.location.href('http://ctfk7')\" type=\"button\" "
                                            "value=\"取消收藏\" />")));
        QVERIFY(row.endsWith(QStringLiteral("value=\"查看笔记\" /> </div>")));
    }

    // The level_type of the first stem decides the inputs of its sub-questions: 0 gives radio
    // buttons, 1 or NULL check boxes, and 2 none.
    void inputsFollowTheGroupKind_data()
    {
        QTest::addColumn<QString>("kind");   // level_type of the first stem, "" for NULL
        QTest::addColumn<QString>("input");  // "radio", "checkbox" or "" for none
        QTest::newRow("kind 0: radio buttons") << "0" << "radio";
        QTest::newRow("kind 1: check boxes") << "1" << "checkbox";
        QTest::newRow("empty kind counts as 1") << "" << "checkbox";
        QTest::newRow("kind 2: no inputs") << "2" << "";
    }
    void inputsFollowTheGroupKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        // An empty kind becomes a null QVariant, which binds as SQL NULL.
        c().execSql(QStringLiteral("update ICOM_ALL_LEVEL_TABLE set level_type=? where LEVEL_ID=1"),
                    {kind.isEmpty() ? QVariant() : QVariant(kind.toInt())});
        const QString page = *PracticePages::chapterPage(c(), 3, 201);
        const QString sub = blockOf(page, 2);   // 子一, under stem 1
        // Sub-question spans have three spaces before style, where plain questions have two.
        QVERIFY(sub.contains(QStringLiteral("><span   style=\"font-size:16px\" id=problem_2>")));
        if (input.isEmpty()) {
            QCOMPARE(count(sub, QStringLiteral("<input  style")), 0);
        } else {
            // There must be three inputs of the expected type, with two spaces after the stat link
            // before name.
            QCOMPARE(count(sub, QStringLiteral("type=\"%1\"").arg(input)), 3);
            QVERIFY(sub.contains(QStringLiteral("http://stat1_2')  name=\"answer_2\"")));
        }
        // The button row and the answer are there either way.
        QVERIFY(sub.contains(QStringLiteral("id =\"scbt_2\"")));
        QVERIFY(sub.contains(QStringLiteral("id=answer_result_2 class=Answer value=\"A\"")));
    }

    // The stored explanation decides the tail. Exactly 略, or any value containing null, drops the
    // explanation line. NULL and empty both keep the label with nothing after it. 略 inside longer
    // text is shown.
    void explanationRule_data()
    {
        QTest::addColumn<QVariant>("explain");
        QTest::addColumn<QString>("tail");
        QTest::newRow("略 leaves it out") << QVariant(QStringLiteral("略")) << "正确答案：B</DIV></TD></TR>";
        QTest::newRow("null anywhere leaves it out") << QVariant(QStringLiteral("见nullable")) << "正确答案：B</DIV></TD></TR>";
        QTest::newRow("NULL reads empty: label only") << QVariant() << "正确答案：B<p>答案解析：</p></DIV></TD></TR>";
        QTest::newRow("empty: label only") << QVariant(QString(QLatin1String(""))) << "正确答案：B<p>答案解析：</p></DIV></TD></TR>";
        QTest::newRow("略 inside a sentence stays") << QVariant(QStringLiteral("略有不同")) << "正确答案：B<p>答案解析：略有不同</p></DIV></TD></TR>";
    }
    void explanationRule()
    {
        QFETCH(QVariant, explain);
        QFETCH(QString, tail);
        c().execSql(QStringLiteral("update ICOM_RADIO_LEVEL_TABLE set EXPLAIN_VALUE=? where LEVEL_ID=1"), {explain});
        // The block must end with the answer's tail followed by the box's closing div.
        QVERIFY(blockOf(*PracticePages::chapterPage(c(), 1, 103), 1).endsWith(tail + QStringLiteral("</div>")));
    }

    void rightLettersStandInOptionOrder()
    {
        // Option rows stored out of letter order; C and A right.
        c().execSql(QStringLiteral("delete from ICOM_CHECK_QUESTION_TABLE where LEVEL_ID=1"));
        // The structured binding unpacks each tuple; the letters are Latin-1 C strings, converted
        // to QString for binding.
        for (const auto &[id, letter, right] : {std::tuple{90, "C", 1}, {91, "B", 0}, {92, "A", 1}})
            c().execSql(QStringLiteral("insert into ICOM_CHECK_QUESTION_TABLE (QUESTION_ID, LEVEL_ID, QUESTION_CODE, "
                                       "QUESTION_VALUE, IF_RIGHT) values (?,1,?,'x',?)"),
                        {id, QString::fromLatin1(letter), right});
        const QString block = blockOf(*PracticePages::chapterPage(c(), 2, 101), 1);
        // The right letters are joined in letter order, AC, whatever the order of the rows.
        QVERIFY(block.contains(QStringLiteral("class=Answer value=\"AC\">正确答案：AC")));
        // Options are also shown in letter order, so A comes before B.
        QVERIFY(block.indexOf(QStringLiteral("value=\"A\" />A")) < block.indexOf(QStringLiteral("value=\"B\" />B")));
        // All three inputs are check boxes that call selectCheckboxAnswer followed by the stat
        // link 1_1.
        QCOMPARE(count(block, QStringLiteral("onclick=selectCheckboxAnswer(this);window.location.href('http://stat1_1') name=")), 3);
    }

    void aQuestionWithoutARightOptionHasItsOwnAnswer()
    {
        // With IF_RIGHT cleared on every option of LEVEL_ID 2, that question keeps exactly one
        // answer element, with an empty value and empty answer text; its neighbours are unchanged.
        c().execSql(QStringLiteral("update ICOM_RADIO_QUESTION_TABLE set IF_RIGHT=0 where LEVEL_ID=2"));
        const QString page = *PracticePages::chapterPage(c(), 1, 103);
        QCOMPARE(count(page, QStringLiteral("id=answer_result_1 ")), 1);
        QCOMPARE(count(page, QStringLiteral("id=answer_result_2 ")), 1);
        QCOMPARE(count(page, QStringLiteral("id=answer_result_3 ")), 1);
        QVERIFY(blockOf(page, 2).contains(QStringLiteral("id=answer_result_2 class=Answer value=\"\">正确答案：</DIV>")));
        QVERIFY(blockOf(page, 3).contains(QStringLiteral("id=answer_result_3 class=Answer value=\"A\"")));
    }

    void captionsCountRecordsOfTheTreeCode()
    {
        Connection &db = c();
        // The records are a favourite of LEVEL_ID 1 under code 1, a favourite of LEVEL_ID 2 under
        // code 2, and a row for LEVEL_ID 1 under code 1 written directly with FUNCTION_TYPE 2 and
        // a notes text.
        Records::addFavourite(db, {1, 1, 103});
        Records::addFavourite(db, {2, 2, 101});   // LEVEL_ID 2 of another table
        db.execSql(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE, notes) "
                                  "values (1, 1, 103, 2, 'n')"));
        const QString page = *PracticePages::chapterPage(db, 1, 103);
        // LEVEL_ID 1 shows 取消收藏 and 查看笔记, while LEVEL_ID 2 keeps 收藏本题 and 添加笔记 because its
        // favourite is under code 2.
        QVERIFY(blockOf(page, 1).contains(QStringLiteral("value=\"取消收藏\"")));
        QVERIFY(blockOf(page, 1).contains(QStringLiteral("value=\"查看笔记\"")));
        QVERIFY(blockOf(page, 2).contains(QStringLiteral("value=\"收藏本题\"")));
        QVERIFY(blockOf(page, 2).contains(QStringLiteral("value=\"添加笔记\"")));
    }

    void numbersAreTheStoredLevelCodes()
    {
        // LEVEL_CODE 17 on LEVEL_ID 3 shows in three places: point_17, the printed number 17, and
        // the stat link stat17_3, whose two parts are the code and the id.
        c().execSql(QStringLiteral("update ICOM_RADIO_LEVEL_TABLE set LEVEL_CODE=17 where LEVEL_ID=3"));
        const QString page = *PracticePages::chapterPage(c(), 1, 103);
        QVERIFY(blockOf(page, 3).startsWith(QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" id = point_17>")));
        QVERIFY(blockOf(page, 3).contains(QStringLiteral("<p>17、&nbsp&nbsp单选三</p>")));
        QVERIFY(blockOf(page, 3).contains(QStringLiteral("http://stat17_3')")));
    }

    void oneHeadingFromTheFirstRow()
    {
        // A second kind in the chapter changes nothing: one heading.
        c().execSql(QStringLiteral("update ICOM_RADIO_LEVEL_TABLE set config_id=2 where LEVEL_ID=3"));
        const QString page = *PracticePages::chapterPage(c(), 1, 103);
        QCOMPARE(count(page, QStringLiteral("<div style=\"font-size:18px\"><p><b>")), 1);
        QVERIFY(page.startsWith(QStringLiteral("<div style=\"font-size:18px\"><p><b>单选题</b></p></div>")));
        // A kind without a title and a chapter without rows: no heading, no error.
        c().execSql(QStringLiteral("update ICOM_RADIO_LEVEL_TABLE set config_id=99"));
        QVERIFY(PracticePages::chapterPage(c(), 1, 103)->startsWith(QStringLiteral("<div class=\"wk\"")));
        QCOMPARE(*PracticePages::chapterPage(c(), 1, 102), QString());
    }

    void mixedPageHeadingsFollowTheKind()
    {
        // Rows by level_type, LEVEL_CODE: 真题单选 (kind 1, config 1), the
        // subjective stem and its question (kind 6, config 6), the case and its
        // question (kind 7, config 4), the shared options (kind 8, config 5).
        const QString page = *PracticePages::chapterPage(c(), 4, 202);
        const QStringList headings = {QStringLiteral("单选题"), QStringLiteral("简答题"), QStringLiteral("案例分析题"),
                                      QStringLiteral("配伍选择题")};
        // at holds the previous heading's position, and each next heading must come later. This
        // also fails when a heading is missing, because indexOf then gives -1.
        int at = -1;
        for (const QString &h : headings) {
            const int next = page.indexOf(QStringLiteral("<div style=\"font-size:18px\"><p><b>") + h + QStringLiteral("</b></p></div>"));
            QVERIFY2(next > at, qPrintable(h));
            at = next;
        }
        // There are five headings: one per kind change plus one before the case stem, whose title
        // has a leading space.
        QCOMPARE(count(page, QStringLiteral("<div style=\"font-size:18px\"><p><b>")), 5);   // four kinds + the case stem
        // A heading exactly where the kind changes, also before a stem.
        QVERIFY(page.contains(QStringLiteral("</TD></TR><div style=\"font-size:18px\"><p><b>案例分析题</b></p></div>"
                                             "<div style=\"font-size:18px\"><p><b> 真题案例</b></p></div>")));
        // The case's sub-question takes check boxes, the single question radio buttons.
        QVERIFY(blockOf(page, 2).contains(QStringLiteral("type=\"checkbox\"")));
        QVERIFY(blockOf(page, 3).contains(QStringLiteral("type=\"radio\"")));
        // The single question's span uses font-size 18px, not the 16px seen in the single-choice
        // practice block.
        QVERIFY(blockOf(page, 3).contains(QStringLiteral("><span  style=\"font-size:18px\" id=problem_3>")));
        // Captions count under the chapter's code, 4.
        Records::addFavourite(c(), {3, 4, 202});
        QVERIFY(blockOf(*PracticePages::chapterPage(c(), 4, 202), 3).contains(QStringLiteral("取消收藏")));
    }

    void sharedOptionLetters_data()
    {
        QTest::addColumn<QVariant>("answerCount");
        QTest::addColumn<QString>("entries");
        // Answer_Count sets how many letters the select offers. 4 gives A to D, and 20 stops at O,
        // so P never appears. 0 and NULL give only the default 答案 entry.
        QTest::newRow("4") << QVariant(4) << "答案 <option value=\"A\">A <option value=\"B\">B <option value=\"C\">C "
                                              "<option value=\"D\">D </select>";
        QTest::newRow("20 gives A to O") << QVariant(20) << "<option value=\"O\">O </select>";
        QTest::newRow("0 gives only 答案") << QVariant(0) << "<option value=\"daan\" selected>答案 </select>";
        QTest::newRow("NULL gives only 答案") << QVariant() << "<option value=\"daan\" selected>答案 </select>";
    }
    void sharedOptionLetters()
    {
        QFETCH(QVariant, answerCount);
        QFETCH(QString, entries);
        // Only LEVEL_ID 1 of the shared-option table changes, and the page for code 8 is rebuilt
        // for each row.
        c().execSql(QStringLiteral("update ICOM_B_RADIO_LEVEL_TABLE set Answer_Count=? where LEVEL_ID=1"), {answerCount});
        const QString page = *PracticePages::chapterPage(c(), 8, 204);
        QVERIFY2(page.contains(entries), qPrintable(page.left(600)));
        QCOMPARE(count(page, QStringLiteral("<option value=\"P\">")), 0);
        // The page opens with the heading, the shared option texts and a select whose change
        // handler is B_radio_select and whose id is problem_2.
        QVERIFY(page.startsWith(QStringLiteral("<p><b>配伍选择题</b></p><p>A. 甲 B. 乙 C. 丙 D. 丁</p> <select name=\"cars\" "
                                               "onchange=\"B_radio_select(this)\" id=\"problem_2\">")));
        // Unlike single-choice blocks, this answer keeps 略 as its explanation and uses another
        // background colour.
        QVERIFY(page.contains(QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_2 "
                                             "class=Answer value=\"D\">正确答案：D<p>答案解析：略</p></DIV></TD></TR>")));
    }

    void subjectivePageListsEveryRow()
    {
        // The subjective page has a heading, numbered stems, one text area per row (four in all)
        // and no stat links.
        const QString page = *PracticePages::chapterPage(c(), 6, 203);
        QVERIFY(page.startsWith(QStringLiteral("<p><b>简答题</b></p><span id=problem_1><p>1、&nbsp&nbsp简答题干一</p>")));
        QCOMPARE(count(page, QStringLiteral("<textarea rows=\"3\" cols=\"40\"></textarea>")), 4);
        // Answers have an empty value and show only the explanation text.
        QVERIFY(page.contains(QStringLiteral("id=answer_result_2 class=Answer value=\"\">答案解析：答一</DIV></TD></TR>")));
        QVERIFY(!page.contains(QStringLiteral("http://stat")));
    }

    void codesWithoutABuilderGiveNoPage()
    {
        // Codes 0, 5, 7 and 9 have no practice builder, so the optional is empty; a code-7 case
        // still appears inside the code-4 page.
        for (int code : {0, 5, 7, 9})
            QVERIFY(!PracticePages::chapterPage(c(), code, 104).has_value());
    }

private:
    Connection &c() { return m_bank->db(); }

    std::unique_ptr<OpenedBank> m_bank;
};

QTEST_GUILESS_MAIN(TestPracticePages)
#include "tst_practicepages.moc"
