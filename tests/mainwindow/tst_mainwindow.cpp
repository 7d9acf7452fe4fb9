// The main window on a small fixture bank: the status line's total, view
// switching, the maximise and exit rules, the outline and chapter views, the
// picture buttons' states and the suppression of right clicks.
#include "shell/AppGlobals.h"
#include "pages/view/BrowserView.h"
#include "mainwindow/ChapterList.h"
#include "mainwindow/ChapterView.h"
#include "store/DataModule.h"
#include "store/DbError.h"
#include "mainwindow/DbTreeView.h"
#include "shell/DialogSeam.h"
#include "support/FixtureBank.h"
#include "support/PageScript.h"
#include "mainwindow/HomeView.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/OutlineView.h"
#include "shell/PictureButton.h"
#include "practice/ProblemForm.h"
#include "shell/StatusLine.h"
#include "support/TempProgramFolder.h"
#include "shell/WindowDrag.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QWindow>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Reads one column top to bottom, one entry per grid row, so comparisons check the row order as
// well as the texts; an empty grid gives an empty list.
QStringList gridColumn(ChapterGrid *grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->text(r, column);
    return out;
}

// Writes a 20×20 picture of one colour in the given format. A failed save marks the test failed,
// but QVERIFY returns only from this helper, so the caller carries on.
void solidPicture(const QString &path, QColor color, const char *format)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(color);
    QVERIFY(image.save(path, format));
}

} // namespace

// Each test gets a fresh fixture bank and main window from init and loses them in cleanup; the
// tests reach the window through the global Frm_Main and the dialog record through m_program.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // The bank and its program folder come first because the window loads its toolbar pictures
    // when it is built; a window built after the Images folder is removed reports the missing
    // files instead. Waiting for exposure gives the widgets real geometry before any click lands
    // on them.
    void init()
    {
        m_program = std::make_unique<ProgramOnBank>();
        QVERIFY(QFile::exists(m_program->folder().file(QStringLiteral("Images/Img_MySC_3.jpg"))));
        Frm_Main = new TFrm_Main;
        Frm_Main->show();
        QVERIFY(QTest::qWaitForWindowExposed(Frm_Main));
    }

    // Practice windows are top-level widgets, so deleting Frm_Main does not remove them; they go
    // first, and the bank goes last, after every window that used it.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFrm_Problem *>(w))
                delete w;
        delete Frm_Main;
        m_program.reset();
    }

    // Checks the subject label against the global kemu, the check address suffix, the 18 of the
    // fixture, the start code "99" with its home panel, and the fixed start size of 1033×706.
    void showsSubjectAndTotalQuestionCount()
    {
        QCOMPARE(Frm_Main->Label1->text(), QStringLiteral("测试科目（药学）"));
        QCOMPARE(kemu, QStringLiteral("测试科目（药学）"));
        QVERIFY(sChkURL.endsWith(QStringLiteral("/zavuv/test_yx/Predate.ini")));
        // 3 + 2 single/multiple, 5 group sub-questions, 4 in the mixed set,
        // 2 subjective sub-questions (the stem without any is not counted),
        // 2 shared-option ones; the empty chapter and codes 5 and 7 add 0.
        QCOMPARE(Frm_Main->StatusBar1->panelText(0), QStringLiteral("正式版试题量：18"));
        QCOMPARE(Frm_Main->main_function_type, QStringLiteral("99"));
        QVERIFY(Frm_Main->rzpnlMain_Home->isVisible());
        QCOMPARE(Frm_Main->size(), QSize(1033, 706));
    }

    void codesWithoutQuestionTablesCountNothing()
    {
        // Rows that happen to carry the tree id of the code-7 chapter.
        Dm_Sqlite->UniConnection_Lm.execSql(QStringLiteral(
            "insert into ICOM_RADIO_LEVEL_TABLE (LEVEL_ID, TREE_ID, LEVEL_CODE) values (900, 105, 50)"));
        Dm_Sqlite->UniConnection_Lm.execSql(QStringLiteral(
            "insert into ICOM_RADIO_LEVEL_TABLE (LEVEL_ID, TREE_ID, LEVEL_CODE) values (901, 104, 40)"));
        // Both inserted rows leave the fixture's 18 unchanged, so level rows under those tree ids
        // add nothing to the total.
        QCOMPARE(totalQuestionCount(*Dm_Sqlite), 18);
    }

    // Each row gives the toolbar button's object name, the code before the click, the expected
    // code after it, the one panel that must be visible, and every dialog text expected. The
    // outline row starts and stays at "9", and the examination row starts and stays at "4" while
    // showing the home panel.
    void toolbarSetsTheViewCode_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("startCode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("messages");   // with no records of any kind yet
        QTest::newRow("home") << "Img_HomePage" << "9" << "99" << "rzpnlMain_Home" << QStringList();
        QTest::newRow("question bank") << "Img_KaoSTK" << "99" << "9" << "rzpnlKaoSProblem" << QStringList();
        QTest::newRow("start learning") << "Img_Mnks" << "99" << "9" << "rzpnlKaoSProblem" << QStringList();
        QTest::newRow("outline keeps the code") << "Img_KaoSTG" << "9" << "9" << "rzpnlKaoSDG" << QStringList();
        QTest::newRow("favourites") << "Img_MySC" << "99" << "1" << "rzpnlCommon" << QStringList{"当前还没有收藏记录！"};
        QTest::newRow("notes") << "img_study_notes" << "99" << "2" << "rzpnlCommon" << QStringList{"当前还没有学习笔记！"};
        QTest::newRow("error questions: no message") << "Img_ErrorProblem" << "99" << "3" << "rzpnlCommon" << QStringList();
        QTest::newRow("search") << "Img_ProblemSearch" << "99" << "4" << "rzpnlCommon"
                                << QStringList{"没有查询到符合条件的记录！"};
        QTest::newRow("examination keeps the code") << "ImgPeopleMachine" << "4" << "4" << "rzpnlMain_Home" << QStringList();
    }
    // Sets the starting code by hand, so a row can check that a button keeps a code rather than
    // always writing its own.
    void toolbarSetsTheViewCode()
    {
        QFETCH(QString, control);
        QFETCH(QString, startCode);
        QFETCH(QString, code);
        QFETCH(QString, panel);
        QFETCH(QStringList, messages);
        Frm_Main->main_function_type = startCode;
        auto *button = Frm_Main->findChild<PictureButton *>(control);
        QVERIFY(button);
        clickCentre(button);
        QCOMPARE(Frm_Main->main_function_type, code);
        QWidget *shown = Frm_Main->findChild<QWidget *>(panel);
        QVERIFY(shown->isVisible());
        // Exactly one of the four panels may be visible, so a switch that forgets to hide the
        // previous panel fails here.
        int visible = 0;
        for (const char *name : {"rzpnlMain_Home", "rzpnlKaoSDG", "rzpnlKaoSProblem", "rzpnlCommon"})
            visible += Frm_Main->findChild<QWidget *>(QLatin1String(name))->isVisible() ? 1 : 0;
        QCOMPARE(visible, 1);
        // Compares every dialog text recorded since init; an empty list means no dialog appeared
        // at all.
        QCOMPARE(m_program->dialogs().texts(), messages);
    }

    // The refusal depends on the code "99", not on the panel shown. The outline shows its own
    // panel but keeps "99" and is refused, while the question bank sets "9" and maximises.
    void maximiseIsRefusedOnTheHomeCode()
    {
        clickCentre(Frm_Main->imgMax);
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("首页不允许最大化！")});
        QCOMPARE(m_program->dialogs().last().mode, 0);
        QVERIFY(!Frm_Main->isMaximized());

        // The outline opened from home keeps the home code: still refused.
        clickCentre(Frm_Main->Img_KaoSTG);
        clickCentre(Frm_Main->imgMax);
        // A count of 2 means the second refused click also showed a message; the count stays at 2
        // once maximising succeeds.
        QCOMPARE(m_program->dialogs().count(), 2);
        QVERIFY(!Frm_Main->isMaximized());

        // Elsewhere it maximises, and home restores the normal size.
        clickCentre(Frm_Main->Img_KaoSTK);
        clickCentre(Frm_Main->imgMax);
        // Maximising and restoring go through the window system, so the state is polled rather
        // than read at once.
        QTRY_VERIFY(Frm_Main->isMaximized());
        QCOMPARE(m_program->dialogs().count(), 2);
        clickCentre(Frm_Main->Img_HomePage);
        QTRY_VERIFY(!Frm_Main->isMaximized());
    }

    void exitQuestionAnsweredBothWays()
    {
        // The queued answer is returned by the next dialog. Answer 2 leaves the window open, while
        // answer 1 ends the program.
        m_program->dialogs().queueAnswer(2);
        clickCentre(Frm_Main->imgClose);
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("确定退出系统？")});
        QCOMPARE(m_program->dialogs().last().mode, 3);
        QVERIFY(Frm_Main->isVisible());

        m_program->dialogs().queueAnswer(1);
        // The second close is clicked from inside a running local loop so that the end of the
        // program can be seen as that loop quitting with 0. The 10-second timer exits it with 99
        // instead, so a close that ends nothing fails the compare rather than hanging the run.
        QEventLoop loop;
        QTimer::singleShot(0, [] { clickCentre(Frm_Main->imgClose); });
        QTimer::singleShot(10000, [&] { loop.exit(99); });
        QCOMPARE(loop.exec(), 0);   // the program's loops are told to end
        QVERIFY(!Frm_Main->isVisible());
    }

    void chapterListIsBuiltForANodeWithoutChildren()
    {
        clickCentre(Frm_Main->Img_KaoSTK);
        ChapterView *view = Frm_Main->rzpnlKaoSProblem;
        // Entering selects node 1: the first child of the first top-level node.
        QCOMPARE(view->dxDBTreeView2->currentItem()->text(0), QStringLiteral("药理学"));
        ChapterGrid *grid = view->CRDBGrid1;
        QCOMPARE(gridColumn(grid, 0), QStringList({"第1章", "第2章", "第3章", "第4章", "第5章"}));
        QCOMPARE(gridColumn(grid, 1), QStringList({"多选乙", "空章节", "单选甲", "待更新", "无题型"}));
        // The third chapter, 单选甲, holds 3 questions; the empty chapter, the chapter still to be
        // updated and the one with no question type each show 0.
        QCOMPARE(gridColumn(grid, 2), QStringList({"2", "0", "3", "0", "0"}));

        // A second click rebuilds the list from scratch.
        view->dxDBTreeView2Click();
        // Five rows after a second click show that the temporary table is cleared before the
        // rebuild; an appending rebuild would leave 10.
        QCOMPARE(Dm_Sqlite->UniConnection_Lm.scalar(QStringLiteral("select count(*) from tbl_temp_threetree")).toInt(), 5);
        QCOMPARE(grid->rowCount(), 5);

        // Another node: its own chapters, numbered from 1 again.
        QTreeWidgetItem *clinic = view->dxDBTreeView2->node(3);
        QCOMPARE(clinic->text(0), QStringLiteral("临床"));
        QTest::mouseClick(view->dxDBTreeView2->viewport(), Qt::LeftButton, {},
                          view->dxDBTreeView2->visualItemRect(clinic).center());
        // The numbering restarts at 第1章 for the second node, and its counts 5+4+2+2 are 13 of the
        // 18 in total.
        QCOMPARE(gridColumn(grid, 0), QStringList({"第1章", "第2章", "第3章", "第4章"}));
        QCOMPARE(gridColumn(grid, 2), QStringList({"5", "4", "2", "2"}));

        // A node with children changes nothing.
        QTreeWidgetItem *top = view->dxDBTreeView2->node(0);
        QTest::mouseClick(view->dxDBTreeView2->viewport(), Qt::LeftButton, {},
                          view->dxDBTreeView2->visualItemRect(top).center());
        // The current item moves to the top node while the grid still lists that node's chapters.
        QCOMPARE(view->dxDBTreeView2->currentItem(), top);
        QCOMPARE(gridColumn(grid, 1), QStringList({"共用题干", "历年真题", "简答", "配伍"}));
        QCOMPARE(m_program->dialogs().count(), 0);
    }

    void failedChapterListRollsBackAndShowsTheError()
    {
        // Without the level table, building the chapter list fails partway through.
        Dm_Sqlite->UniConnection_Lm.execSql(QStringLiteral("drop table ICOM_RADIO_LEVEL_TABLE"));
        clickCentre(Frm_Main->Img_KaoSTK);
        // The second chapter (code 1) fails after the first was inserted.
        QCOMPARE(m_program->dialogs().count(), 1);
        QCOMPARE(m_program->dialogs().last().kind, DialogSeam::Kind::ErrorBox);
        QCOMPARE(m_program->dialogs().last().title, QStringLiteral("Lumora"));
        QVERIFY2(m_program->dialogs().last().text.contains(QStringLiteral("no such table: ICOM_RADIO_LEVEL_TABLE")),
                 qPrintable(m_program->dialogs().last().text));
        // The failure ends the transaction and rolls back the rows already inserted, so the
        // temporary table and the grid are both empty.
        QVERIFY(!Dm_Sqlite->UniConnection_Lm.inTransaction());
        QCOMPARE(Dm_Sqlite->UniConnection_Lm.scalar(QStringLiteral("select count(*) from tbl_temp_threetree")).toInt(), 0);
        QCOMPARE(Frm_Main->rzpnlKaoSProblem->CRDBGrid1->rowCount(), 0);
    }

    void doubleClickOpensAPracticeWindowEachTime()
    {
        clickCentre(Frm_Main->Img_KaoSTK);
        ChapterGrid *grid = Frm_Main->rzpnlKaoSProblem->CRDBGrid1;
        QVERIFY(QTest::qWaitForWindowExposed(Frm_Main));
        QCoreApplication::processEvents();   // lets the shown grid lay itself out
        // Row 2, column 1 is the third chapter, 单选甲, the chapter with 3 questions in the list
        // built on entry.
        const QRect third = grid->visualRect(grid->model()->index(2, 1));
        // A real double click: press, release, then the second press arrives as a double click.
        QList<TFrm_Problem *> windows;
        // Refills the windows list with every open practice window and returns how many there are;
        // QTRY_COMPARE calls it again on each retry.
        const auto practiceWindows = [&windows] {
            windows.clear();
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<TFrm_Problem *>(w))
                    windows << p;
            return int(windows.size());
        };
        // The count must rise by one on each pass, so a second double click opens a new window
        // instead of reusing the first.
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, third.center());
            QTRY_COMPARE(practiceWindows(), i + 1);
        }
        for (TFrm_Problem *p : windows) {
            QTRY_VERIFY(p->isVisible());
            QCOMPARE(p->Lbl_Title->text(), QStringLiteral("单选甲"));
            QCOMPARE(p->StatusBar1->panelText(0), QStringLiteral("正式版试题量：18"));
            // The level type "1", tree id "103" and count "3" all come from the double-clicked
            // row.
            QCOMPARE(p->level_type, QStringLiteral("1"));
            QCOMPARE(p->tree_id, QStringLiteral("103"));
            QCOMPARE(p->problem_count, QStringLiteral("3"));
        }
        // After both opens, the global first_Row1 holds the chapter title and the global
        // Frm_Problem points at one of the windows opened.
        QCOMPARE(first_Row1, QStringLiteral("单选甲"));
        QVERIFY(windows.contains(Frm_Problem));
    }

    void outlineLeafTextArrivesInTheView()
    {
        OutlineView *outline = Frm_Main->rzpnlKaoSDG;
        // The spy is attached before the click so that the first load, started by entering the
        // outline, is counted.
        QSignalSpy complete(outline->WebBrowser1, &BrowserView::documentComplete);
        clickCentre(Frm_Main->Img_KaoSTG);
        QCOMPARE(outline->dxDBTreeView1->currentItem()->text(0), QStringLiteral("药效学"));
        // Pages finish loading asynchronously, so the test waits up to 20 seconds for the first
        // documentComplete.
        QTRY_VERIFY_WITH_TIMEOUT(complete.count() >= 1, 20000);
        QCOMPARE(pageText(outline->WebBrowser1, QStringLiteral("document.body.innerHTML")).trimmed(),
                 QStringLiteral("<p>药效学要点：<b>受体</b></p>"));

        // An item with children leaves the page as it is.
        const int loads = complete.count();
        QTreeWidgetItem *top = outline->dxDBTreeView1->node(0);
        QTest::mouseClick(outline->dxDBTreeView1->viewport(), Qt::LeftButton, {},
                          outline->dxDBTreeView1->visualItemRect(top).center());
        // A load would have started at once.
        QCOMPARE(outline->WebBrowser1->readyState(), BrowserView::Complete);
        QCOMPARE(complete.count(), loads);
        // The text is still the leaf's text, which shows that the top node's click did not replace
        // the page.
        QCOMPARE(pageText(outline->WebBrowser1, QStringLiteral("document.body.innerText")).trimmed(), QStringLiteral("药效学要点：受体"));
    }

    void rightClickOnABrowserViewOpensNoMenu()
    {
        OutlineView *outline = Frm_Main->rzpnlKaoSDG;
        clickCentre(Frm_Main->Img_KaoSTG);
        BrowserView *view = outline->WebBrowser1;
        QTRY_COMPARE_WITH_TIMEOUT(view->readyState(), BrowserView::Complete, 20000);
        // Listeners record each mousedown with its button number and each contextmenu event in
        // window.seen. The final 'ok' gives the script a result to return.
        pageText(view, QStringLiteral(
            "window.seen='';"
            "document.addEventListener('mousedown', function(e){ window.seen += 'down' + e.button + ';'; });"
            "document.addEventListener('contextmenu', function(e){ window.seen += 'menu;'; });"
            "'ok'"));
        // Input goes to the focus proxy when the view has one, because that widget receives the
        // mouse events.
        QWidget *target = view->focusProxy() ? view->focusProxy() : view;
        const QPoint at = target->rect().center();
        QTest::mouseClick(target, Qt::RightButton, {}, at);
        // A context-menu event is also sent directly, since the synthetic right click alone need
        // not produce one; afterwards no popup may be active.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &menu);
        QVERIFY(!QApplication::activePopupWidget());

        // The same page sees a left click that comes after: had it seen the
        // right click, that would stand before it.
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QTRY_VERIFY_WITH_TIMEOUT(!pageText(view, QStringLiteral("window.seen")).isEmpty(), 10000);
        // DOM button 0 is the left button. "down0;" alone means the page saw neither a mousedown
        // for button 2 nor a contextmenu event.
        QCOMPARE(pageText(view, QStringLiteral("window.seen")), QStringLiteral("down0;"));
    }

    void toolbarPicturesFollowTheMouse()
    {
        // Solid pictures replace the fixture's: red for _1, green for _2 and blue for _3. The
        // checks below show these are the normal, hover and pressed states.
        const QString images = m_program->folder().file(QStringLiteral("Images/"));
        solidPicture(images + QStringLiteral("Img_MySC_1.jpg"), Qt::red, "JPG");
        solidPicture(images + QStringLiteral("Img_MySC_2.jpg"), Qt::green, "JPG");
        solidPicture(images + QStringLiteral("Img_MySC_3.jpg"), Qt::blue, "JPG");
        PictureButton *button = Frm_Main->Img_MySC;
        QCOMPARE(button->accessibleName(), QStringLiteral("我的收藏"));
        auto centre = [button] {
            return button->pixmap().toImage().pixelColor(10, 10);
        };
        // JPG compression shifts colours slightly, so each channel is allowed to differ by less
        // than 40.
        auto near = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
        };
        // The enter event is sent straight to the button, so the test does not depend on where the
        // real cursor is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &enter);
        QVERIFY(near(centre(), Qt::green));
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(near(centre(), Qt::blue));
        QTest::mouseRelease(button, Qt::LeftButton);
        QVERIFY(near(centre(), Qt::blue));   // no release picture: pressed stays until the mouse leaves
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        QVERIFY(near(centre(), Qt::red));

        // A hover picture that cannot be loaded: the picture stays, nothing
        // interrupts the user, the log says it once.
        QFile::remove(images + QStringLiteral("Img_MySC_2.jpg"));
        m_program->dialogs().clear();
        // Three enters with a missing hover picture must still write only one log entry, checked
        // through the file name's count in today's log.
        for (int i = 0; i < 3; ++i)
            QApplication::sendEvent(button, &enter);
        QCoreApplication::processEvents();
        QCOMPARE(m_program->dialogs().count(), 0);
        QVERIFY(near(centre(), Qt::red));
        QCOMPARE(TempProgramFolder::todaysLog().count(QStringLiteral("Img_MySC_2.jpg")), 1);
    }

    void withoutPicturesTheButtonsStillWorkAndTheUserIsToldOnce()
    {
        // Throws away the window init built, then builds the program again with its Images folder
        // removed. The framework's own cleanup later deletes this second window.
        cleanup();
        m_program = std::make_unique<ProgramOnBank>();
        QDir(m_program->folder().file(QStringLiteral("Images"))).removeRecursively();   // no pictures at all
        Frm_Main = new TFrm_Main;
        Frm_Main->show();
        QVERIFY(QTest::qWaitForWindowExposed(Frm_Main));
        // Polled because the message may arrive after the window is exposed; exactly one appears
        // even though every button lacks its pictures.
        QTRY_COMPARE(m_program->dialogs().count(), 1);
        QVERIFY(m_program->dialogs().last().text.contains(QStringLiteral("图片文件缺失")));

        // Hovering and pressing raise nothing; the click reaches the button.
        m_program->dialogs().clear();
        PictureButton *close = Frm_Main->imgClose;
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), close->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(close, &enter);
        // Answer 2 keeps the window open, so the only effect is the exit question, which proves
        // the click reached the button.
        m_program->dialogs().queueAnswer(2);
        clickCentre(close);
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("确定退出系统？")});
    }

    void doubleClickOnADragAreaStartsOneMove_data()
    {
        QTest::addColumn<QString>("area");
        QTest::newRow("title bar") << "rzpnlTop";
        QTest::newRow("status area") << "Pnl_Bottom";
    }
    // Swaps in a move starter that counts its calls and reports success. It is removed before the
    // compare, so a failing compare cannot leave it in place for later tests. A click followed by
    // a double click must start exactly one move.
    void doubleClickOnADragAreaStartsOneMove()
    {
        QFETCH(QString, area);
        int moves = 0;
        setWindowMoveStarter([&moves](QWindow *) { return ++moves, true; });
        QWidget *handle = Frm_Main->findChild<QWidget *>(area);
        const QPoint at(handle->width() / 2, handle->height() / 2);
        QTest::mouseClick(handle, Qt::LeftButton, {}, at);
        QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
        setWindowMoveStarter({});
        QCOMPARE(moves, 1);
    }

    void theGridKeepsARowAndTheKeyboardWorks()
    {
        clickCentre(Frm_Main->Img_KaoSTK);
        ChapterGrid *grid = Frm_Main->rzpnlKaoSProblem->CRDBGrid1;
        QCoreApplication::processEvents();
        grid->setCurrentRow(2);
        // A click below the last row keeps the row selected and current.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(50, grid->viewport()->height() - 5));
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
        // The data module's query follows the grid, so its current record is the kept row's
        // chapter.
        QCOMPARE(Dm_Sqlite->Qry_Three_Tree.fieldByName(QStringLiteral("tree_title")).asString(), QStringLiteral("单选甲"));

        // Enter opens the current chapter as a double-click does.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        TFrm_Problem *opened = nullptr;
        // The assignment inside the condition is repeated on each retry until the global
        // Frm_Problem is set.
        QTRY_VERIFY((opened = Frm_Problem) != nullptr);
        QCOMPARE(opened->Lbl_Title->text(), QStringLiteral("单选甲"));
        delete opened;

        // Tab leaves the grid instead of walking its cells.
        QVERIFY(!grid->tabKeyNavigation());
    }

    void homeBandAndUnconfiguredLinksAnswer()
    {
        HomeView *home = Frm_Main->rzpnlMain_Home;
        // Both bands work through clicks, and going back home between them returns to the starting
        // state.
        QCOMPARE(home->Band_Practice->cursor().shape(), Qt::PointingHandCursor);
        clickCentre(home->Band_Practice);
        QCOMPARE(Frm_Main->main_function_type, QStringLiteral("9"));
        clickCentre(Frm_Main->Img_HomePage);
        clickCentre(home->Band_Notes);
        QCOMPARE(Frm_Main->main_function_type, QStringLiteral("2"));
        clickCentre(Frm_Main->Img_HomePage);

        // This build has no vendor addresses: each link says so.
        m_program->dialogs().clear();
        for (PictureButton *link : {home->on_line_problem, home->Img_phone, home->Image14, home->Image15})
            clickCentre(link);
        // Four identical messages, one for each of the four links clicked.
        QCOMPARE(m_program->dialogs().texts(), QStringList(4, QStringLiteral("此版本未提供该项服务。")));
    }

    void screenReadersSeeAWindowAndNamedTrees()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(Frm_Main);
        // The tree's accessible name and its header text are both 考试题库.
        QCOMPARE(window->role(), QAccessible::Window);
        QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(Frm_Main->rzpnlKaoSProblem->dxDBTreeView2);
        QCOMPARE(tree->text(QAccessible::Name), QStringLiteral("考试题库"));
        QCOMPARE(Frm_Main->rzpnlKaoSProblem->dxDBTreeView2->headerItem()->text(0), QStringLiteral("考试题库"));
    }

private:
    // The bank, program folder and dialog record for the current test; init and the no-pictures
    // test replace it, and cleanup resets it.
    std::unique_ptr<ProgramOnBank> m_program;
};

// The page scheme is registered before QApplication is constructed. A full QApplication is used
// because these tests show real windows.
int main(int argc, char **argv)
{
    registerPageScheme();
    QApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow.moc"
