// The statistics window and the wrong-answer drill, reached as the user
// reaches them: from the home view's picture link and from the chapter view;
// the drill window with its real page. Keys on a page of the collections view. With LUMORA_SCREENSHOT_DIR set, also
// pictures of keyboard practice, night mode, recite mode and the window.
#include "mainwindow/ChapterView.h"
#include "mainwindow/CollectionsView.h"
#include "mainwindow/DbTreeView.h"
#include "mainwindow/HomeView.h"
#include "mainwindow/MainForm.h"
#include "pages/view/BrowserView.h"
#include "pages/view/KeyboardPractice.h"
#include "pages/view/ReadingComfort.h"
#include "practice/ChapterWindow.h"
#include "practice/ProblemForm.h"
#include "practice/ProgressPanel.h"
#include "shell/DialogSeam.h"
#include "shell/PictureButton.h"
#include "stats/StatsForm.h"
#include "store/DataModule.h"
#include "store/PracticeHistory.h"
#include "store/Records.h"
#include "support/FixtureBank.h"
#include "support/PageScript.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QChartView>
#include <QBarSeries>
#include <QBarSet>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

constexpr int kTimeoutMs = 20000;

// Builds a local date-time a given number of days before today at an "hh:mm" clock time, so
// fixtures stay relative to the day the test runs; daysAgo(2, "08:01") is two days back at 08:01.
QDateTime daysAgo(int days, const char *time)
{
    return QDateTime(QDate::currentDate().addDays(-days), QTime::fromString(QLatin1String(time), QStringLiteral("hh:mm")));
}

// Returns the texts of one table row in column order; a cell without an item yields an empty
// string, so positions still line up with the expected lists.
QStringList row(QTableWidget *table, int r)
{
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
    return cells;
}

// Returns the first visible top-level practice window, or nullptr while none is shown;
// waitForPractice polls it after a click that opens one.
TFrm_Problem *practiceWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TFrm_Problem *>(w))
            if (p->isVisible())
                return p;
    return nullptr;
}

// The same search for the statistics window; a nullptr result is also how the tests see that the
// window has closed.
TFrm_Statistics *statisticsWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<TFrm_Statistics *>(w))
            if (s->isVisible())
                return s;
    return nullptr;
}

} // namespace

class TestStatistics : public QObject
{
    Q_OBJECT

private slots:
    // Points QSettings' INI user scope at the temporary folder for the whole test case, so
    // settings written during the run land there.
    void initTestCase()
    {
        QVERIFY(m_settings.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }
    void init()
    {
        // Each test gets a fresh program on its bank and a newly shown main window, so answers
        // recorded by one test are not seen by the next.
        m_program = std::make_unique<ProgramOnBank>();
        Frm_Main = new TFrm_Main;
        Frm_Main->show();
        QVERIFY(QTest::qWaitForWindowExposed(Frm_Main));
    }
    void cleanup()
    {
        // Practice and statistics windows left open by a test are deleted before the main window
        // goes.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFrm_Problem *>(w) || qobject_cast<TFrm_Statistics *>(w))
                delete w;
        delete Frm_Main;
        m_program.reset();
        // Night mode is reached through ReadingComfort::instance(), not through the main window,
        // so it outlives the deleted window and would carry into the next test if screenshots left
        // it on.
        ReadingComfort::instance()->setNightMode(false);
    }

    void anEmptyHistoryShowsTheWayToStart()
    {
        // With no recorded answers the window opens on its empty page; its practise button must
        // close the window and leave the main window on the chapter view.
        QTest::mouseClick(Frm_Main->rzpnlMain_Home->Img_Stats, Qt::LeftButton);
        TFrm_Statistics *window = statisticsWindow();
        QVERIFY(window);
        QCOMPARE(window->pages->currentWidget(), window->pnlEmpty);
        QTest::mouseClick(window->btnPractise, Qt::LeftButton);
        QTRY_VERIFY(!statisticsWindow());
        QCOMPARE(Frm_Main->main_function_type, QStringLiteral("9"));
        QVERIFY(Frm_Main->rzpnlKaoSProblem->isVisible());
    }

    void figuresPlotsAndTablesOfAHistory()
    {
        recordFixture();
        QTest::mouseClick(Frm_Main->rzpnlMain_Home->Img_Stats, Qt::LeftButton);
        TFrm_Statistics *window = statisticsWindow();
        QVERIFY(window);
        QCOMPARE(window->pages->currentWidget(), window->pnlFigures);
        // From recordFixture: 6 answers over 4 questions; by each question's last answer 103/2 and
        // 103/3 are right while 103/1 and 101/1 are wrong, giving 2 right (2 of 4 = 50.0%) and 2
        // wrong.
        QCOMPARE(window->lblSummary->text(),
                 QStringLiteral("累计作答 6 次 · 已练 4 题 · 答对 2 题（50.0%） · 错题 2 题 · 未练章节 2 个"));
        // Chapters in tree order: 多选乙 (ORDERNUMBER 101) before 单选甲 (103).
        QCOMPARE(window->tblChapters->rowCount(), 2);
        // 多选乙 has 1 of its 2 questions practised, none right, 1 wrong, 0.0%; 单选甲 on the next row
        // has 3 of 3, 2 right, 1 wrong, 2/3 = 66.7%.
        QCOMPARE(row(window->tblChapters, 0), (QStringList{"多选乙", "药理学", "多选", "1/2", "0", "1", "0.0%"}));
        QCOMPARE(row(window->tblChapters, 1), (QStringList{"单选甲", "药理学", "单选", "3/3", "2", "1", "66.7%"}));
        // Days, the newest first: today 103/1 wrong, 103/3 right; two days ago
        // 103/1 right (after a wrong), 103/2 right, 101/1 wrong.
        QCOMPARE(window->tblDays->rowCount(), 2);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // Today 103/1 is wrong and 103/3 right: 2 questions, 1 right, 50.0%.
        QCOMPARE(row(window->tblDays, 0), (QStringList{today, "2", "1", "50.0%"}));
        // A day counts each question once, by its last answer that day: two days ago 103/1 ends
        // right, so the row reads 3 questions, 2 right; mid(1) leaves out the date cell.
        QCOMPARE(row(window->tblDays, 1).mid(1), (QStringList{"3", "2", "66.7%"}));
        QCOMPARE(window->tblUntouched->rowCount(), 2);
        // The first untouched chapter is 共用题干 under 临床, with 5 questions.
        QCOMPARE(row(window->tblUntouched, 0), (QStringList{"共用题干", "临床", "共用题干", "5"}));

        // The plots: thirty days of bars ending today, one accuracy point a
        // practised day, a bar for each practised chapter.
        auto *bars = qobject_cast<QBarSeries *>(window->chartDaily->chart()->series().value(0));
        QVERIFY(bars);
        // Index PlottedDays - 1 is today and PlottedDays - 3 two days ago; set 0 holds the
        // questions answered (2 today, 3 then) and set 1 the right ones (2 two days ago).
        QCOMPARE(bars->barSets().at(0)->count(), TFrm_Statistics::PlottedDays);
        QCOMPARE(bars->barSets().at(0)->at(TFrm_Statistics::PlottedDays - 1), 2.0);
        QCOMPARE(bars->barSets().at(0)->at(TFrm_Statistics::PlottedDays - 3), 3.0);
        QCOMPARE(bars->barSets().at(1)->at(TFrm_Statistics::PlottedDays - 3), 2.0);
        auto *line = qobject_cast<QLineSeries *>(window->chartAccuracy->chart()->series().value(0));
        QVERIFY(line);
        // Only the two practised days get a point; the second, today's, is 1 of 2 right, 50.0.
        QCOMPARE(line->count(), 2);
        QCOMPARE(line->at(1).y(), 50.0);
        QCOMPARE(window->chartChapters->chart()->series().size(), 1);

        // The drill of 单选甲: only its question 1, last answered wrong.
        QVERIFY(!window->btnDrill->isEnabled());
        // The drill button stays disabled until a chapter row is selected; row 1 is 单选甲 in the
        // order checked above.
        window->tblChapters->selectRow(1);
        QVERIFY(window->btnDrill->isEnabled());
        QTest::mouseClick(window->btnDrill, Qt::LeftButton);
        TFrm_Problem *drill = waitForPractice();
        QVERIFY(drill->isWrongDrill());
        QCOMPARE(drill->Lbl_Title->text(), QStringLiteral("错题重练 — 单选甲"));
        // The drill holds only question 1: one progress button, numbered 1, and one result element
        // on the page, result_1.
        QCOMPARE(drill->ScrollBox1->total(), 1);
        QVERIFY(drill->ScrollBox1->button(1));
        QCOMPARE(drill->ScrollBox1->LblTotal->text(), QStringLiteral("共    计：1题"));
        QCOMPARE(pageText(drill->wb1, QStringLiteral("document.querySelectorAll('[id^=result_]').length")), QStringLiteral("1"));
        QCOMPARE(pageText(drill->wb1, QStringLiteral("String(!!document.getElementById('result_1'))")), QStringLiteral("true"));

        // Answered right (B, option 2), it leaves the list: the window's
        // figures follow once the answer is written.
        pageText(drill->wb1, QStringLiteral("document.getElementById('answer_select_2').click();'ok'"));
        QTRY_COMPARE_WITH_TIMEOUT(drill->ScrollBox1->button(1)->state(), ProgressButton::Right, kTimeoutMs);
        // Polled rather than read once, because the chapter table follows only after the answer is
        // written; column 5 is 单选甲's wrong count.
        QTRY_COMPARE_WITH_TIMEOUT(row(window->tblChapters, 1).value(5), QStringLiteral("0"), kTimeoutMs);
        // The store agrees: chapter 103 of level type 1 has no question whose last answer is
        // wrong.
        QCOMPARE(PracticeHistory::lastWrongCount(Dm_Sqlite->UniConnection_Lm, 1, 103), 0);
    }

    void theChapterViewDrillsTheCurrentChapter()
    {
        recordFixture();
        // In the chapter view, selecting a row sets lblWrong and the drill button for that
        // chapter.
        QTest::mouseClick(Frm_Main->Img_KaoSTK, Qt::LeftButton);
        ChapterView *view = Frm_Main->rzpnlKaoSProblem;
        // The list of 药理学: 多选乙, 空章节, 单选甲, 待更新, 无题型.
        view->CRDBGrid1->setCurrentRow(0);
        QCOMPARE(view->lblWrong->text(), QStringLiteral("本章错题：1 题（最近一次答错）"));
        view->CRDBGrid1->setCurrentRow(1);
        QCOMPARE(view->lblWrong->text(), QStringLiteral("本章暂无错题"));
        // 空章节 has no wrong questions, so there is nothing to drill.
        QVERIFY(!view->btnWrongDrill->isEnabled());
        view->CRDBGrid1->setCurrentRow(3);
        QCOMPARE(view->lblWrong->text(), QStringLiteral("本章的题没有对错之分，不记错题"));
        view->CRDBGrid1->setCurrentRow(2);
        QVERIFY(view->btnWrongDrill->isEnabled());
        QTest::mouseClick(view->btnWrongDrill, Qt::LeftButton);
        TFrm_Problem *drill = waitForPractice();
        QVERIFY(drill->isWrongDrill());
        // The drill opens on the view's current chapter, 单选甲 (103).
        QCOMPARE(drill->tree_id, QStringLiteral("103"));
        QCOMPARE(drill->ScrollBox1->total(), 1);
        // Answered wrong again (A), it stays on the list.
        pageText(drill->wb1, QStringLiteral("document.getElementById('answer_select_1').click();'ok'"));
        QTRY_COMPARE_WITH_TIMEOUT(drill->ScrollBox1->button(1)->state(), ProgressButton::Wrong, kTimeoutMs);
        drill->close();
        // After closing, question 1 is still the only last-wrong question of chapter 103, and the
        // label, read without reselecting the row, still reports it.
        QCOMPARE(PracticeHistory::lastWrong(Dm_Sqlite->UniConnection_Lm, 1, 103), (QSet<qint64>{1}));
        QCOMPARE(view->lblWrong->text(), QStringLiteral("本章错题：1 题（最近一次答错）"));
    }

    void keysWorkOnACollectionsPage()
    {
        // Two favourites in chapter 103, questions 1 and 3, so that chapter's collections page
        // shows both.
        Records::addFavourite(Dm_Sqlite->UniConnection_Lm, {1, 1, 103});
        Records::addFavourite(Dm_Sqlite->UniConnection_Lm, {3, 1, 103});
        QTest::mouseClick(Frm_Main->Img_MySC, Qt::LeftButton);
        DbTreeView *tree = Frm_Main->dxDBTreeView3;
        // The node is scrolled into view first so the click at its rectangle's centre lands inside
        // the viewport.
        for (QTreeWidgetItem *item : tree->nodeList())
            if (item->text(0) == QStringLiteral("单选甲")) {
                tree->scrollToItem(item);
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
            }
        BrowserView *page = Frm_Main->wb2;
        // The page loads asynchronously; the appearance of result_3 marks it ready for keys.
        QTRY_COMPARE_WITH_TIMEOUT(pageText(page, QStringLiteral("String(!!document.getElementById('result_3'))")),
                                  QStringLiteral("true"), kTimeoutMs);
        // Key clicks go to the page view's focus proxy, which must exist and hold focus for them
        // to reach the page.
        QWidget *keys = page->focusProxy();
        QVERIFY(keys);
        keys->setFocus();
        // Question 3 (the second on the page): K, then A answers it right.
        QTest::keyClick(keys, 'k');
        QTest::keyClick(keys, 'a');
        QTRY_COMPARE_WITH_TIMEOUT(pageText(page, QStringLiteral("document.getElementById('result_3').getAttribute('value')")),
                                  QStringLiteral("right"), kTimeoutMs);
        // Question 1 is left untouched; its result element still reads "error".
        QCOMPARE(pageText(page, QStringLiteral("document.getElementById('result_1').getAttribute('value')")), QStringLiteral("error"));
        // F removes its favourite, as the button does.
        QTest::keyClick(keys, 'f');
        QTRY_COMPARE_WITH_TIMEOUT(pageText(page, QStringLiteral("document.getElementById('scbt_3').value")),
                                  QStringLiteral("收藏本题"), kTimeoutMs);
        // Exactly one message goes through the program's dialogs for the removal.
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("取消收藏成功！")});
        // Only the favourite of question 3 is gone; question 1's stays.
        QCOMPARE(Records::countOf(Dm_Sqlite->UniConnection_Lm, Records::Favourite, 3, 1), 0);
        QCOMPARE(Records::countOf(Dm_Sqlite->UniConnection_Lm, Records::Favourite, 1, 1), 1);
    }

    // Pictures for a look by eye, on the demo bank: set LUMORA_SCREENSHOT_DIR.
    void screenshots()
    {
        // Runs only when the variable names a folder, which is created if missing.
        const QString target = qEnvironmentVariable("LUMORA_SCREENSHOT_DIR");
        if (target.isEmpty())
            QSKIP("set LUMORA_SCREENSHOT_DIR to write pictures of keyboard practice, night, recite and statistics");
        QDir().mkpath(target);
        // The main window is deleted before the program reopens on the demo bank, and a new one is
        // built on that bank.
        delete Frm_Main;
        QVERIFY(m_program->reopenOnDemoBank());
        Frm_Main = new TFrm_Main;
        Frm_Main->show();
        Connection &db = Dm_Sqlite->UniConnection_Lm;

        // A month of practice over the demo bank's choice chapters.
        QVector<PracticeHistory::Answer> answers;
        // Choice chapters, level type 1 or 2, in tree order; each row is TREE_ID then LEVEL_TYPE.
        const QVector<QVariantList> chapters = db.selectRows(QStringLiteral(
            "select TREE_ID, LEVEL_TYPE from ICOM_QUESTION_TREE_TABLE where LEVEL_TYPE in (1, 2) order by ORDERNUMBER"));
        quint32 seed = 7;
        // A linear congruential step on seed; the comma operator stores the new seed, then yields
        // its bits 16 to 30, a number from 0 to 32767.
        const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
        // Days 27 down to 0 before today; a day is skipped when next() is a multiple of 5.
        for (int day = 27; day >= 0; --day) {
            if (next() % 5 == 0)
                continue;
            // The bound draws a new next() on every pass, so the number of answers varies from day
            // to day.
            for (int i = 0; i < 8 + int(next() % 25); ++i) {
                const QVariantList &c = chapters.at(int(next() % chapters.size()));
                // Level type 1 takes its question from the radio table, any other type from the
                // check table.
                const QString table = c.value(1).toInt() == 1 ? QStringLiteral("ICOM_RADIO_LEVEL_TABLE")
                                                              : QStringLiteral("ICOM_CHECK_LEVEL_TABLE");
                const QVariantList q = db.firstRow(QStringLiteral("select LEVEL_ID from %1 where TREE_ID=? order by random() limit 1")
                                                       .arg(table), {c.value(0)});
                // A chapter without questions adds nothing.
                if (q.isEmpty())
                    continue;
                // An answer is right when next() % 100 falls below 55 + (27 - day): 55 on the
                // oldest day, 82 today, so accuracy climbs over the month; a day's answers start
                // at 20:00, 40 seconds apart.
                answers.append({q.value(0).toLongLong(), c.value(1).toInt(), c.value(0).toLongLong(),
                                int(next() % 100) < 55 + (27 - day), daysAgo(day, "20:00").addSecs(i * 40)});
            }
        }
        PracticeHistory::record(db, answers);
        TFrm_Statistics *statistics = showStatistics();
        statistics->tblChapters->selectRow(0);
        // The wait gives the charts time to draw before grab().
        QTest::qWait(800);
        QVERIFY(statistics->grab().save(target + QStringLiteral("/statistics.png")));
        delete statistics;

        // The first single-choice chapter in tree order is the one practised for the pictures.
        const qint64 chapter = db.scalar(QStringLiteral(
            "select TREE_ID from ICOM_QUESTION_TREE_TABLE where LEVEL_TYPE=1 order by ORDERNUMBER limit 1")).toLongLong();
        // Sends each character to the practice page's focus proxy, pausing 150 ms between keys.
        const auto keys = [](TFrm_Problem *window, const QString &sequence) {
            for (const QChar key : sequence) {
                QTest::keyClick(window->wb1->focusProxy(), key.toLatin1());
                QTest::qWait(150);
            }
        };
        TFrm_Problem *practice = openChapterWindow(1, chapter);
        keys(practice, QStringLiteral("bkakck"));
        // Help is shown only for the keyboard picture and hidden again before the next.
        practice->keyboard()->toggleHelp();
        QTest::qWait(800);
        QVERIFY(practice->grab().save(target + QStringLiteral("/keyboard-practice.png")));
        practice->keyboard()->toggleHelp();
        // Night mode is on only for its picture; the space key is sent after switching it on.
        ReadingComfort::instance()->setNightMode(true);
        keys(practice, QStringLiteral(" "));
        QTest::qWait(800);
        QVERIFY(practice->grab().save(target + QStringLiteral("/night-mode.png")));
        ReadingComfort::instance()->setNightMode(false);
        // Night mode is off again, so the recite picture is taken without it.
        practice->setRecite(true);
        QTest::qWait(800);
        QVERIFY(practice->grab().save(target + QStringLiteral("/recite-mode.png")));
        delete practice;

        // Last come the chapter and home views of the main window, each after a short wait for the
        // switch.
        QTest::mouseClick(Frm_Main->Img_KaoSTK, Qt::LeftButton);
        QTest::qWait(300);
        QVERIFY(Frm_Main->grab().save(target + QStringLiteral("/chapter-view.png")));
        QTest::mouseClick(Frm_Main->Img_HomePage, Qt::LeftButton);
        QTest::qWait(300);
        QVERIFY(Frm_Main->grab().save(target + QStringLiteral("/home-view.png")));
    }

private:
    // 单选甲 (103): q1 wrong then right two days ago, wrong today; q2 right;
    // q3 right today. 多选乙 (101): q1 wrong.
    void recordFixture()
    {
        // Within each question the times put the answers in order, so the last answer of a day and
        // overall is well defined.
        PracticeHistory::record(Dm_Sqlite->UniConnection_Lm, {
            {1, 1, 103, false, daysAgo(2, "08:00")},
            {1, 1, 103, true, daysAgo(2, "08:01")},
            {2, 1, 103, true, daysAgo(2, "08:02")},
            {1, 2, 101, false, daysAgo(2, "08:03")},
            {1, 1, 103, false, daysAgo(0, "07:00")},
            {3, 1, 103, true, daysAgo(0, "07:01")},
        });
    }

    TFrm_Problem *waitForPractice()
    {
        TFrm_Problem *window = nullptr;
        // Returns nullptr when no practice window appears within kTimeoutMs.
        if (!QTest::qWaitFor([&] { return (window = practiceWindow()) != nullptr; }, kTimeoutMs))
            return nullptr;
        // The wait is skipped when the page has already finished loading, since no further
        // documentComplete may come.
        QSignalSpy complete(window->wb1, &BrowserView::documentComplete);
        if (window->wb1->readyState() != BrowserView::Complete)
            complete.wait(kTimeoutMs);
        return window;
    }

    // Holds the INI settings for the whole test case and is removed with the test object.
    QTemporaryDir m_settings;
    // The program on the fixture bank for one test, set in init and reset in cleanup.
    std::unique_ptr<ProgramOnBank> m_program;
};

int main(int argc, char **argv)
{
    registerPageScheme();
    QApplication app(argc, argv);
    TestStatistics test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_statistics.moc"
