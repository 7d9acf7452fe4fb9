// The pages of recorded questions as text, on the small fixture bank.
#include "pages/RecordPages.h"
#include "store/Records.h"
#include "support/FixtureBank.h"

#include <QtTest>

// init and cleanup give each test a freshly opened fixture bank, so the rows one test updates or
// records never reach the next.
class TestRecordPages : public QObject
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

    // One favourite record of LEVEL_ID 1 under code 1 and tree 103 makes a page of exactly one
    // block. The inputs carry no stat links, there are three spaces after class="button", and the
    // button shows 取消收藏 because the record is a favourite.
    void singleChoiceRecordIsExact()
    {
        record(1, 1, 103, Records::Favourite);
        const QString expected = QStringLiteral(
            "<div class=\"wk\"  style=\"font-size:16px\" ><span id=problem_1><p>1、&nbsp&nbsp单选一</p>"
            "<div  style=\"DISPLAY: none\" value=\"error\" id=\"result_1\"></div></span>"
            "<input  style=\"cursor:hand;\" onclick=selectAnswer(this) name=\"answer_1\"  id=\"answer_select_1\" "
            "type=\"radio\" value=\"A\" />A、甲</br></br>"
            "<input  style=\"cursor:hand;\" onclick=selectAnswer(this) name=\"answer_1\"  id=\"answer_select_2\" "
            "type=\"radio\" value=\"B\" />B、乙</br></br>"
            "<input  style=\"cursor:hand;\" onclick=selectAnswer(this) name=\"answer_1\"  id=\"answer_select_3\" "
            "type=\"radio\" value=\"C\" />C、丙</br></br>"
            "<input  style=\"cursor:hand;\" onclick=selectAnswer(this) name=\"answer_1\"  id=\"answer_select_4\" "
            "type=\"radio\" value=\"D\" />D、丁</br></br>"
            "<input  style=\"cursor:hand;\" onclick=selectAnswer(this) name=\"answer_1\"  id=\"answer_select_5\" "
            "type=\"radio\" value=\"E\" />E、戊</br></br>"
            "<div style=\" width:100%; margin:0px auto; text-align:right;\">"
            "<input onfocus=\"this.blur()\" class=\"button\"   id=\"display_answer_1\" name=\"\" type=\"button\" "
            "value=\"显示答案\" onclick='showAnswer(this,\"answer_result_1\")'; />"
            "<input onfocus=\"this.blur()\" class=\"button\"   name=\"\" id =\"scbt_1\" "
            "onclick=\"window.location.href('http://ctfk1')\" type=\"button\" value=\"取消收藏\" />"
            "<input onfocus=\"this.blur()\" class=\"button\"   name=\"\" id =\"errorProblem_1\" "
            "onclick=\"window.location.href('http://ctsc1')\"  type=\"button\" value=\"错题反馈\" />"
            "<input onfocus=\"this.blur()\" class=\"button\"   name=\"\" id =\"notes_1\" "
            "onclick=\"window.location.href('http://note1')\"  type=\"button\" value=\"添加笔记\" /> </div>"
            "<DIV style=\"DISPLAY: none;background-color:#CCE7F5\" id=answer_result_1 class=Answer value=\"B\">"
            "正确答案：B<p>答案解析：因为乙</p></DIV></TD></TR></div>");
        // page returns an optional; dereferencing it relies on code 1 having a record page.
        QCOMPARE(*page(1, 103, Records::Favourite), expected);
    }

    void onlyRecordsOfTheKindAreShownWithTheirStoredNumbers()
    {
        // The shown number comes from the stored LEVEL_CODE, so LEVEL_ID 3 must appear as 17 and
        // not as its position 1.
        c().execSql(QStringLiteral("update ICOM_RADIO_LEVEL_TABLE set LEVEL_CODE=17 where LEVEL_ID=3"));
        record(3, 1, 103, Records::ErrorQuestion);
        record(1, 1, 103, Records::Note);
        // The error page lists only LEVEL_ID 3; the note recorded for LEVEL_ID 1 is another kind
        // and stays off it.
        const QString errors = *page(1, 103, Records::ErrorQuestion);
        QVERIFY(errors.contains(QStringLiteral("<p>17、&nbsp&nbsp单选三</p>")));
        QVERIFY(!errors.contains(QStringLiteral("单选一")));
        // LEVEL_ID 3 is not a favourite, so its button offers 收藏本题.
        QVERIFY(errors.contains(QStringLiteral("value=\"收藏本题\"")));
        // The note's own page shows its caption.
        QVERIFY(page(1, 103, Records::Note)->contains(QStringLiteral("value=\"查看笔记\"")));
        // No records: an empty page.
        QCOMPARE(*page(2, 101, Records::Favourite), QString());
    }

    void captionsCountUnderTheChapterCode()
    {
        // A favourite stored for LEVEL_ID 1 under code 2 counts only on code-2 pages, because
        // records match on level id and code together.
        record(1, 2, 101, Records::Favourite);
        record(1, 1, 103, Records::SearchHit);
        // LEVEL_ID 1 is a favourite under code 2 only: the code-1 page says so.
        QVERIFY(page(1, 103, Records::SearchHit)->contains(QStringLiteral("value=\"收藏本题\"")));
        QVERIFY(page(2, 101, Records::Favourite)->contains(QStringLiteral("value=\"取消收藏\"")));
        // Nor is the single-choice question 1 a favourite: its page is empty.
        QCOMPARE(*page(1, 103, Records::Favourite), QString());
    }

    void sharedStemRecordsRepeatTheirStem()
    {
        // Two recorded sub-questions of one stem: two boxes, each with the stem.
        // Sub-questions without a kind of their own take check boxes.
        c().execSql(QStringLiteral("update ICOM_ALL_LEVEL_TABLE set level_type=NULL where UPPER_LEVEL_ID<>-1"));
        record(2, 3, 201, Records::Favourite);
        record(3, 3, 201, Records::Favourite);
        const QString common = *page(3, 201, Records::Favourite);
        // Each recorded sub-question gets its own box that opens with the stem text, so two
        // records give the stem twice and six check boxes in all.
        QCOMPARE(common.count(QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" ><p>共用题干甲</p>")), 2);
        QCOMPARE(common.count(QStringLiteral("type=\"checkbox\"")), 6);

        // Search hits name stems: the stem with all its sub-questions.
        record(4, 3, 201, Records::SearchHit);
        // The one search hit gives a page that starts with a stem box whose first span is
        // problem_5.
        const QString read = *page(3, 201, Records::SearchHit);
        QVERIFY(read.startsWith(QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" ><p>案例乙</p><span id=problem_5>")));
        for (const char *sub : {"子三", "子四", "子五"})
            QVERIFY(read.contains(QString::fromUtf8(sub)));

        // A sub-question of kind 0 takes radio buttons, of kind 2 no inputs.
        c().execSql(QStringLiteral("update ICOM_ALL_LEVEL_TABLE set level_type=0 where LEVEL_ID=2"));
        c().execSql(QStringLiteral("update ICOM_ALL_LEVEL_TABLE set level_type=2 where LEVEL_ID=3"));
        const QString kinds = *page(3, 201, Records::Favourite);
        // All three radio buttons come from LEVEL_ID 2; LEVEL_ID 3 has no inputs but keeps its
        // answer, B.
        QCOMPARE(kinds.count(QStringLiteral("type=\"radio\"")), 3);
        QCOMPARE(kinds.count(QStringLiteral("type=\"checkbox\"")), 0);
        QVERIFY(kinds.contains(QStringLiteral("id=answer_result_3 class=Answer value=\"B\"")));
    }

    void pastPaperRecordsAndTheirGroups()
    {
        record(3, 4, 202, Records::Favourite);   // 真题单选 (kind 1)
        record(2, 4, 202, Records::Favourite);   // 真子一, a question of the case 真题案例 (kind 7)
        record(5, 4, 202, Records::Favourite);   // a subjective question: not shown
        // Only the single-choice question and the case question appear, because the subjective
        // record adds nothing; so two cancel captions are counted.
        const QString exercise = *page(4, 202, Records::Favourite);
        QVERIFY(exercise.contains(QStringLiteral("<span id=problem_3><p>1、&nbsp&nbsp真题单选</p>")));
        QVERIFY(exercise.contains(QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" ><p>真题案例</p>"
                                                 "<span id=problem_2>")));
        // The question under the case takes check boxes.
        QVERIFY(exercise.contains(QStringLiteral("onclick=selectCheckboxAnswer(this) name=\"answer_2\"")));
        QVERIFY(!exercise.contains(QStringLiteral("真题简答")));
        QCOMPARE(exercise.count(QStringLiteral("value=\"取消收藏\"")), 2);
    }

    void codesWithoutAPageAndTheNoRightOptionCase()
    {
        // Codes 5 to 8 have no record page at all, so the optional is empty rather than holding an
        // empty string.
        for (int code : {5, 6, 7, 8})
            QVERIFY(!RecordPages::chapterPage(c(), code, 203, 1).has_value());
        c().execSql(QStringLiteral("update ICOM_RADIO_QUESTION_TABLE set IF_RIGHT=0 where LEVEL_ID=2"));
        record(2, 1, 103, Records::Favourite);
        record(3, 1, 103, Records::Favourite);
        const QString favourites = *page(1, 103, Records::Favourite);
        // With no option of LEVEL_ID 2 marked right, its answer value is empty, while the next
        // question still has A.
        QCOMPARE(favourites.count(QStringLiteral("id=answer_result_2 class=Answer value=\"\">")), 1);
        QCOMPARE(favourites.count(QStringLiteral("id=answer_result_3 class=Answer value=\"A\">")), 1);
    }

private:
    Connection &c() { return m_bank->db(); }
    // Writes the record straight into tbl_collect, with code going to LEVEL_TYPE and kind to
    // FUNCTION_TYPE.
    void record(qint64 levelId, int code, qint64 treeId, int kind)
    {
        c().execSql(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE) values (?,?,?,?)"),
                    {levelId, code, treeId, kind});
    }
    std::optional<QString> page(int code, qint64 treeId, int kind)
    {
        return RecordPages::chapterPage(c(), code, treeId, kind);
    }

    std::unique_ptr<OpenedBank> m_bank;
};

QTEST_GUILESS_MAIN(TestRecordPages)
#include "tst_pages_records.moc"
