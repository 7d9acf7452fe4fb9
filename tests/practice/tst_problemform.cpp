// The practice window with its real web view: answering and the progress
// panel, the jump, the page actions, two windows on one chapter, and the
// window's own controls.
#include "pages/PageFrame.h"
#include "pages/view/BrowserView.h"
#include "practice/ChapterWindow.h"
#include "practice/ProblemForm.h"
#include "practice/ProgressPanel.h"
#include "shell/DialogSeam.h"
#include "shell/PictureButton.h"
#include "shell/QuestionDialogs.h"
#include "shell/WindowDrag.h"
#include "store/DataModule.h"
#include "store/Records.h"
#include "support/FixtureBank.h"
#include "support/PageScript.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QProcess>
#include <QStringDecoder>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QWindow>
#include <QtTest>

namespace {

// Upper bound for each QTRY wait on the web view. Page scripts and their effects on the panel
// arrive asynchronously, so results are polled until they match instead of being read once.
constexpr int kTimeoutMs = 20000;

// Clicks the option input with id answer_select_<questionId> through a page script, as a person
// would. The trailing 'ok' gives the script a plain value to return. Option ids run across the
// whole chapter page: question 1's options are 1 to 5, so pick(view, 2) chooses its B.
void pick(BrowserView *view, int questionId)
{
    pageText(view, QStringLiteral("document.getElementById('answer_select_%1').click();'ok'").arg(questionId));
}

} // namespace

// Each test function opens TFrm_Problem windows through openChapterWindow on the fixture bank. It
// then checks the web page, the ProgressPanel in ScrollBox1 and the database rows against each
// other.
class TestProblemForm : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh ProgramOnBank for every test function. Rows one test writes (favourites, notes,
        // added questions) therefore never reach the next test.
        m_program = std::make_unique<ProgramOnBank>();
    }
    void cleanup()
    {
        // Practice windows are top-level widgets that the test does not own, so they are deleted
        // here, before the bank is reset. The note opener is cleared so that a lambda capturing a
        // finished test's locals stays unused.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFrm_Problem *>(w))
                delete w;
        QuestionDialogs::setNoteOpener({});
        m_program.reset();
    }

    void buttonsAreLaidOutByTheRule_data()
    {
        // Each row gives a panel size, a button number and the top-left point that
        // progressButtonPosition must return. With 7 buttons, button 6 sits at (160, 111) and
        // button 7 starts a new row at (10, 133), so six buttons fill a row. Larger totals move
        // the first row down and widen the row pitch. For example, with 200 buttons, button 13 is
        // in the third row: y is 110 + 2 × 110 = 330.
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("number");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("7: first row") << 7 << 6 << QPoint(160, 111);
        QTest::newRow("7: button 7 opens the second row") << 7 << 7 << QPoint(10, 133);
        QTest::newRow("20: fourth row") << 20 << 19 << QPoint(10, 216);
        QTest::newRow("60: pitch 40") << 60 << 7 << QPoint(10, 150);
        QTest::newRow("85: first row at 115") << 85 << 1 << QPoint(10, 115);
        QTest::newRow("100: first row at 120, pitch 40") << 100 << 7 << QPoint(10, 160);
        QTest::newRow("200: pitch 110") << 200 << 13 << QPoint(10, 110 + 220);
    }
    void buttonsAreLaidOutByTheRule()
    {
        // Checks pure layout arithmetic, with no window or page involved.
        QFETCH(int, total);
        QFETCH(int, number);
        QFETCH(QPoint, at);
        QCOMPARE(progressButtonPosition(number, total), at);
    }

    void answeringColoursTheButtonAndCountsOnce()
    {
        // Chapter 103 with code 1 holds three questions, so the labels start at 3 in total and 3
        // not done. The completed label is pinned in two spacings: "已完成： 0 题" before any answer
        // and "已完成：1题" after one.
        TFrm_Problem *window = openChapterWindow(1, 103);
        ProgressPanel *panel = window->ScrollBox1;
        QCOMPARE(panel->total(), 3);
        QCOMPARE(panel->LblTotal->text(), QStringLiteral("共    计：3题"));
        QCOMPARE(panel->Lbl_Not_Result->text(), QStringLiteral("未完成：3题"));
        QCOMPARE(panel->Lbl_Result->text(), QStringLiteral("已完成： 0 题"));

        // Question 1 (right letter B, option ids 1-5): wrong, then right.
        pick(window->wb1, 1);
        // The wrong pick turns button 1 Wrong and red (255, 0, 0), moving one question from not
        // done to done.
        QTRY_COMPARE_WITH_TIMEOUT(panel->button(1)->state(), ProgressButton::Wrong, kTimeoutMs);
        QCOMPARE(panel->button(1)->colour(), QColor(255, 0, 0));
        QCOMPARE(panel->Lbl_Result->text(), QStringLiteral("已完成：1题"));
        QCOMPARE(panel->Lbl_Not_Result->text(), QStringLiteral("未完成：2题"));
        // Option 2 is question 1's B. Re-answering turns the button green (0, 128, 0), but the
        // completed count stays at 1: a question counts once however often it is answered.
        pick(window->wb1, 2);
        QTRY_COMPARE_WITH_TIMEOUT(panel->button(1)->state(), ProgressButton::Right, kTimeoutMs);
        QCOMPARE(panel->button(1)->colour(), QColor(0, 128, 0));
        QCOMPARE(panel->Lbl_Result->text(), QStringLiteral("已完成：1题"));
        // Question 2 was never touched, so its button keeps the Unanswered state.
        QCOMPARE(panel->button(2)->state(), ProgressButton::Unanswered);
    }

    void aMultipleChoiceSetInAnyOrderIsRight()
    {
        // 多选一: right letters AC; its options are 1 (A) to 4 (D).
        TFrm_Problem *window = openChapterWindow(2, 101);
        ProgressPanel *panel = window->ScrollBox1;
        pick(window->wb1, 3);   // C alone
        QTRY_COMPARE_WITH_TIMEOUT(panel->button(1)->state(), ProgressButton::Wrong, kTimeoutMs);
        pick(window->wb1, 1);   // then A
        QTRY_COMPARE_WITH_TIMEOUT(panel->button(1)->state(), ProgressButton::Right, kTimeoutMs);
        // Besides the panel, the page records its own verdict in the result_1 attribute.
        QCOMPARE(pageAttribute(window->wb1, QStringLiteral("result_1")), QStringLiteral("right"));
        pick(window->wb1, 4);   // and D: wrong again
        QTRY_COMPARE_WITH_TIMEOUT(panel->button(1)->state(), ProgressButton::Wrong, kTimeoutMs);
    }

    void theJumpBringsTheQuestionIntoView()
    {
        // Forty more questions make the page long.
        Connection &db = Dm_Sqlite->UniConnection_Lm;
        // Inserts LEVEL_ID 104 to 143 with LEVEL_CODE 4 to 43 under tree 103. The chapter then has
        // 43 questions, which puts question 35's box well below the first screen.
        for (int n = 4; n <= 43; ++n)
            db.execSql(QStringLiteral("insert into ICOM_RADIO_LEVEL_TABLE (LEVEL_ID, TREE_ID, LEVEL_CODE, LEVEL_VALUE, "
                                      "EXPLAIN_VALUE, UPPER_LEVEL_ID, config_id) values (?, 103, ?, '加题', '略', -1, 1)"),
                       {100 + n, n});
        TFrm_Problem *window = openChapterWindow(1, 103, 43);
        // Yields true only once the page has scrolled (scrollY > 0) and point_35's box overlaps
        // the viewport. It reads false right after opening, so only the panel click can turn it
        // true.
        const QString inView = QStringLiteral("(function(){var r=document.getElementById('point_35').getBoundingClientRect();"
                                              "return window.scrollY>0 && r.bottom>0 && r.top<window.innerHeight;})()");
        QCOMPARE(pageText(window->wb1, inView), QStringLiteral("false"));
        // The jump is started from panel button 35, not from anything on the page.
        QTest::mouseClick(window->ScrollBox1->button(35), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(pageText(window->wb1, inView), QStringLiteral("true"), kTimeoutMs);
    }

    void favouritesAddedAndRemovedTwice()
    {
        TFrm_Problem *window = openChapterWindow(1, 103);
        Connection &db = Dm_Sqlite->UniConnection_Lm;
        // Counts tbl_collect favourite rows (FUNCTION_TYPE 1) for question 2 of tree 103.
        const auto favourites = [&] {
            return db.scalar(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=1 and level_id=2 "
                                            "and LEVEL_TYPE=1 and tree_id=103")).toInt();
        };
        // Lists the COLLECT_TREE ids of favourites in ascending order as one comma-joined string.
        // With no rows, group_concat yields NULL, which reads back as an empty QString.
        const auto treeNodes = [&] {
            return db.scalar(QStringLiteral("select group_concat(TREE_ID) from (select TREE_ID from COLLECT_TREE "
                                            "where FUNCTION_TYPE=1 order by TREE_ID)")).toString();
        };
        // Two full add/remove rounds. After a removal, a second add again gives exactly one row
        // and the tree path 1,10,103, and each removal clears the tree rows as well.
        for (int round = 0; round < 2; ++round) {
            // The dialog log is emptied each round, so texts() holds only this round's messages.
            m_program->dialogs().clear();
            pageText(window->wb1, QStringLiteral("document.getElementById('scbt_2').click();'ok'"));
            // The click is handled asynchronously; the scbt_2 caption flipping from 收藏本题 to 取消收藏
            // is the sign that the add has finished.
            QTRY_COMPARE_WITH_TIMEOUT(pageAttribute(window->wb1, QStringLiteral("scbt_2")), QStringLiteral("取消收藏"), kTimeoutMs);
            QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("收藏成功")});
            QCOMPARE(m_program->dialogs().last().kind, DialogSeam::Kind::PlainBox);
            QCOMPARE(favourites(), 1);
            QCOMPARE(treeNodes(), QStringLiteral("1,10,103"));

            pageText(window->wb1, QStringLiteral("document.getElementById('scbt_2').click();'ok'"));
            QTRY_COMPARE_WITH_TIMEOUT(pageAttribute(window->wb1, QStringLiteral("scbt_2")), QStringLiteral("收藏本题"), kTimeoutMs);
            QCOMPARE(m_program->dialogs().texts().last(), QStringLiteral("取消收藏成功！"));
            QCOMPARE(favourites(), 0);
            QCOMPARE(treeNodes(), QString());
        }
        // A stale caption (the question became a favourite elsewhere) adds no second row.
        Records::addFavourite(db, {2, 1, 103});
        pageText(window->wb1, QStringLiteral("document.getElementById('scbt_2').click();'ok'"));
        QTRY_COMPARE_WITH_TIMEOUT(pageAttribute(window->wb1, QStringLiteral("scbt_2")), QStringLiteral("取消收藏"), kTimeoutMs);
        QCOMPARE(favourites(), 1);
    }

    void theNoteCaptionFollowsTheRecordsWhenTheDialogCloses()
    {
        TFrm_Problem *window = openChapterWindow(1, 103);
        Records::QuestionRef asked;
        // Stands in for the note dialog. It records which question was asked for and writes a
        // FUNCTION_TYPE 2 note row, as if the user saved one. The caption 查看笔记 then appears once
        // this returns, matching the new record.
        QuestionDialogs::setNoteOpener([&](QWidget *, const Records::QuestionRef &q) {
            asked = q;
            Dm_Sqlite->UniConnection_Lm.execSql(
                QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE, notes) "
                               "values (?, ?, ?, 2, '记一笔')"),
                {q.levelId, q.code, q.treeId});
        });
        pageText(window->wb1, QStringLiteral("document.getElementById('notes_3').click();'ok'"));
        QTRY_COMPARE_WITH_TIMEOUT(pageAttribute(window->wb1, QStringLiteral("notes_3")), QStringLiteral("查看笔记"), kTimeoutMs);
        // The reference handed to the opener for notes_3: level 3, code 1 (the chapter's code),
        // tree 103.
        QCOMPARE(asked.levelId, 3);
        QCOMPARE(asked.code, 1);
        QCOMPARE(asked.treeId, 103);
        // The window keeps the id of the question whose note was opened, as text.
        QCOMPARE(window->Error_Problem_Id, QStringLiteral("3"));
    }

    void twoWindowsOnOneChapterAreIndependent()
    {
        // Both windows show the same chapter of the same bank. Answering and adding a favourite in
        // the first must leave the second's page and panel as they were opened.
        TFrm_Problem *first = openChapterWindow(1, 103);
        TFrm_Problem *second = openChapterWindow(1, 103);
        pick(first->wb1, 2);
        QTRY_COMPARE_WITH_TIMEOUT(first->ScrollBox1->button(1)->state(), ProgressButton::Right, kTimeoutMs);
        pageText(first->wb1, QStringLiteral("document.getElementById('scbt_1').click();'ok'"));
        QTRY_COMPARE_WITH_TIMEOUT(pageAttribute(first->wb1, QStringLiteral("scbt_1")), QStringLiteral("取消收藏"), kTimeoutMs);
        // The other window's page and panel are its own.
        QCOMPARE(second->ScrollBox1->button(1)->state(), ProgressButton::Unanswered);
        // result_1 reads "error" on a page where question 1 has not been answered right.
        QCOMPARE(pageAttribute(second->wb1, QStringLiteral("result_1")), QStringLiteral("error"));
        QCOMPARE(pageAttribute(second->wb1, QStringLiteral("scbt_1")), QStringLiteral("收藏本题"));
    }

    void windowControls()
    {
        TFrm_Problem *window = openChapterWindow(1, 103);
        // The window opens at its declared client size and shows the chapter title 单选甲.
        QCOMPARE(window->size(), QSize(TFrm_Problem::ClientWidth, TFrm_Problem::ClientHeight));
        QCOMPARE(window->Lbl_Title->text(), QStringLiteral("单选甲"));

        // Maximise twice returns to the former size.
        const QRect before = window->geometry();
        // imgMax toggles: the first click maximises, the second restores the exact earlier
        // geometry.
        QTest::mouseClick(window->imgMax, Qt::LeftButton);
        QTRY_VERIFY(window->isMaximized());
        QTest::mouseClick(window->imgMax, Qt::LeftButton);
        QTRY_VERIFY(!window->isMaximized());
        QTRY_COMPARE(window->geometry(), before);

        // Presses on the title bar, also on its pictures, move the window; the
        // second press of a double-click starts none.
        int moves = 0;
        // The starter hook counts move requests instead of moving the real window, and returns
        // true. Only the press on the title bar counts, so moves must end at exactly 1.
        setWindowMoveStarter([&moves](QWindow *) { return ++moves, true; });
        QTest::mousePress(window->rzpnlTop, Qt::LeftButton, {}, window->Lbl_Title->geometry().center());
        QTest::mouseRelease(window->rzpnlTop, Qt::LeftButton, {}, window->Lbl_Title->geometry().center());
        QTest::mouseDClick(window->Pnl_Bottom, Qt::LeftButton, {}, QPoint(5, 5));
        setWindowMoveStarter({});
        QCOMPARE(moves, 1);
        // childAt skips widgets transparent to the mouse, so getting rzpnlTop at the label's
        // centre shows that presses on the title label go through to the bar.
        QCOMPARE(window->childAt(window->Lbl_Title->geometry().center()), window->rzpnlTop);

        // Close frees the window.
        QPointer<TFrm_Problem> alive(window);
        QTest::mouseClick(window->imgClose, Qt::LeftButton);
        QTRY_VERIFY(!alive);
    }

    void theBankToolWritesTheDocumentTheWindowLoads_data()
    {
        // One chapter per question code: single choice on tree 103, multiple choice on tree 101.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("treeId");
        QTest::newRow("single choice") << 1 << 103;
        QTest::newRow("multiple choice") << 2 << 101;
    }
    void theBankToolWritesTheDocumentTheWindowLoads()
    {
        QFETCH(int, code);
        QFETCH(int, treeId);
        // A favourite on question 1 makes the page carry the 取消收藏 caption, the case checked at the
        // end.
        Records::addFavourite(Dm_Sqlite->UniConnection_Lm, {1, code, treeId});
        TFrm_Problem *window = openChapterWindow(code, treeId);
        // The bytes the window actually loaded, as pageBytes gives them from the view's document
        // text.
        const QByteArray shown = pageBytes(window->wb1->documentText());

        QProcess tool;
        // Runs the bank tool built into the tests as LUMORA_BANK_TOOL. Its arguments are "page",
        // the bank file, the tree id and an output path. Its file must equal the window's bytes
        // exactly.
        tool.start(QStringLiteral(LUMORA_BANK_TOOL),
                   {QStringLiteral("page"), m_program->folder().file(QStringLiteral("data/Lm_Data.db3")), QString::number(treeId),
                    m_program->folder().file(QStringLiteral("page.html"))});
        // The tool gets 30 s, separate from the page timeout.
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        QFile written(m_program->folder().file(QStringLiteral("page.html")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), shown);
        // The page declares gb2312: the bytes are GB18030, its superset.
        QStringDecoder gb18030("GB18030");
        const QString text = gb18030.decode(shown);
        QVERIFY(text.contains(QStringLiteral("value=\"取消收藏\"")));
        // The caption must not be present as UTF-8 bytes, which rules out a UTF-8 document that
        // only happens to match.
        QVERIFY(!shown.contains(QStringLiteral("取消收藏").toUtf8()));
    }

    // Pictures of a practice window for each tree code on the demo bank, with
    // answers shown and the panel coloured, for a look by eye: set
    // LUMORA_SCREENSHOT_DIR to a folder.
    void screenshots()
    {
        const QString target = qEnvironmentVariable("LUMORA_SCREENSHOT_DIR");
        // The test writes files only when asked; otherwise it is skipped, so normal runs leave
        // nothing behind.
        if (target.isEmpty())
            QSKIP("set LUMORA_SCREENSHOT_DIR to write pictures of the practice window");
        QDir().mkpath(target);
        // Switches to the demo bank, which has chapters for each listed code.
        QVERIFY(m_program->reopenOnDemoBank());
        Connection &db = Dm_Sqlite->UniConnection_Lm;
        for (int code : {1, 2, 3, 4, 6, 8}) {
            // Takes the first chapter of each code by ORDERNUMBER.
            const QVariantList chapter = db.firstRow(QStringLiteral("select TREE_ID from ICOM_QUESTION_TREE_TABLE where "
                                                                    "LEVEL_TYPE=? order by ORDERNUMBER"),
                                                     {code});
            TFrm_Problem *window = openChapterWindow(code, chapter.value(0).toLongLong(), 10);
            // Answer the first few, reveal the first answers.
            pageText(window->wb1, QStringLiteral(
                "var i=document.querySelectorAll('input[type=radio],input[type=checkbox]');"
                "for(var k=0;k<i.length&&k<14;k+=3){i[k].click();}"
                "var b=document.querySelectorAll('input[value=\u663e\u793a\u7b54\u6848]');"
                "for(var k=0;k<b.length&&k<3;k++){b[k].click();}"
                "var s=document.querySelectorAll('select');for(var k=0;k<s.length&&k<2;k++){s[k].selectedIndex=1;"
                "s[k].onchange&&s[k].onchange();}'ok'"));
            // Nothing is polled here, so a fixed pause lets the page and panel settle before the
            // grab.
            QTest::qWait(1500);
            QVERIFY(window->grab().save(QStringLiteral("%1/practice-code%2.png").arg(target).arg(code)));
            // Each window is deleted before the next code's window opens.
            delete window;
        }
    }

private:
    // Recreated in init and reset in cleanup; it owns the bank that Dm_Sqlite reads for the
    // current test.
    std::unique_ptr<ProgramOnBank> m_program;
};

int main(int argc, char **argv)
{
    // The page scheme is registered before QApplication is constructed; keep that order.
    registerPageScheme();
    QApplication app(argc, argv);
    TestProblemForm test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_problemform.moc"
