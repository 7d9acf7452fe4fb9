// The examination screens with real browser views, headless: login and level,
// the examination window's paging, section gate and tips, answers clicked in
// the page, the countdown and the hand-in with its report, the result sheet
// and the calculator button.
#include "exam/ExamForms.h"
#include "exam/ExamWidgets.h"
#include "exam/paper/SectionGate.h"
#include "pages/view/BrowserView.h"
#include "shell/DialogSeam.h"
#include "shell/MessageBoxForm.h"
#include "shell/PictureButton.h"
#include "shell/WindowDrag.h"
#include "store/DataModule.h"
#include "support/FixtureBank.h"
#include "support/ModalDriver.h"
#include "support/PageScript.h"
#include "support/Screenshot.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

// Upper bound, in milliseconds, for every wait on a page load, a page change or a first paint of
// the browser view.
constexpr int kLoadTimeoutMs = 30000;

// Closes the score report with its button (or its close picture) when it shows.
std::unique_ptr<ModalDriver> closeReport(bool withClosePicture = false)
{
    // The report opens modally, so the driver must exist before the click that opens it. The first
    // callable names the widget to look for and the second closes it. The unique_ptr lets a caller
    // end the driver early with a scope, or keep it to read shown() afterwards.
    return std::make_unique<ModalDriver>([] { return static_cast<QWidget *>(Frm_Knowledge); },
                                         [withClosePicture](QWidget *) {
                                             // Frm_Knowledge is read when the report shows, not
                                             // when the driver is built, so the lambda follows the
                                             // form that init() created for this test.
                                             clickCentre(withClosePicture ? static_cast<QWidget *>(Frm_Knowledge->imgClose)
                                                                          : static_cast<QWidget *>(Frm_Knowledge->SpeedButton1));
                                         });
}

} // namespace

// The forms are globals. init() creates them fresh for each test and cleanup() deletes them, and a
// new program is built over the fixture bank each time. No test sees another's windows, database
// rows or shown tips.
class TestExamWindow : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init() and reset last in cleanup(). Its dialogs() records the message boxes the
    // program shows, which the tests clear and compare.
    std::unique_ptr<ProgramOnBank> m_program;

    // The connection holding the paper table ICOM_Person_Machine and the tables the hand-in
    // writes: tbl_collect and TBL_KNOWLEDGE_SCORE.
    Connection &db() { return Dm_Sqlite->UniConnection_Lm; }
    // Read through data(), so the result is null when no examination window is open. The login
    // test relies on this after backing out.
    TFrm_PeopleMachineMain *exam() { return Frm_PeopleMachineMain.data(); }

    // Gives the first column of the first row as an int. The tests below use it only with count(*)
    // queries.
    int count(const QString &sql, const QVariantList &params = {})
    {
        return db().firstRow(sql, params).value(0).toInt();
    }

    // Starts an examination of a level from the type screen and waits for page 1.
    void startExam(int levelIndex)
    {
        // Index 1 gives the 80-question paper and index 0 the 65-question one, as the data rows of
        // the start test show.
        Frm_PeopleMachineType->RzRadioGroup1->setItemIndex(levelIndex);
        // Called directly, without showing the type screen, so no modal driver is needed to get
        // past it.
        Frm_PeopleMachineType->SpeedButton2Click();
        QVERIFY(exam());
        QTRY_COMPARE_WITH_TIMEOUT(exam()->wb1->readyState(), BrowserView::Complete, kLoadTimeoutMs);
        // The start-up messages are dropped so that later checks of dialogs() see only what the
        // test itself causes.
        m_program->dialogs().clear();
    }

    // Waits until the page of question `lsid` is the one shown.
    void waitForPage(int lsid)
    {
        // readyState alone can still read Complete from the previous page before the new load
        // begins. The element problem_<lsid> proves the page is the wanted one.
        QTRY_VERIFY_WITH_TIMEOUT(exam()->wb1->readyState() == BrowserView::Complete
                                     && pageValue(exam()->wb1, QStringLiteral("document.getElementById('problem_%1') !== null").arg(lsid)).toBool(),
                                 kLoadTimeoutMs);
    }

    void answerSection(int kind, int state)
    {
        // Sets IF_TRUE for every row of one section kind at once. Later tests read 1 as right and
        // 2 as wrong, and both count as answered for the gate. Kinds 1 and 2 cover questions 1–20
        // and 21–30 in the tests below.
        db().execSql(QStringLiteral("update ICOM_Person_Machine set IF_TRUE=? where level_type=?"), {state, kind});
    }

    QColor cellColour(int lsid)
    {
        // sheetCell() can give null. An invalid QColor is then returned, so a comparison fails
        // instead of crashing.
        SheetCell *cell = exam()->sheetCell(lsid);
        return cell ? cell->colour() : QColor();
    }

    // An empty value means no screenshots are wanted, and the screenshots test skips.
    QString shotFolder() const { return qEnvironmentVariable("LUMORA_SCREENSHOT_DIR"); }

    // Waits until the view shows more than one colour: the page is painted.
    void waitForPaint(BrowserView *view)
    {
        // Samples every seventh pixel in both directions against the top-left pixel. For example,
        // a 700×490 grab is checked at 100×70 points. One differing sample counts as painted.
        QVERIFY(QTest::qWaitFor(
            [view] {
                // A fresh grab on each poll, because the view paints asynchronously after its load
                // completes.
                const QImage image = view->grab().toImage();
                const QRgb first = image.pixel(0, 0);
                for (int y = 0; y < image.height(); y += 7)
                    for (int x = 0; x < image.width(); x += 7)
                        if (image.pixel(x, y) != first)
                            return true;
                return false;
            },
            kLoadTimeoutMs));
    }

    // Does nothing unless screenshots are wanted. For the examination window it first waits until
    // the browser has painted, so the image isn't a blank view.
    void shoot(QWidget *w, const QString &name)
    {
        if (!screenshotsWanted())
            return;
        if (auto *exam = qobject_cast<TFrm_PeopleMachineMain *>(w))
            waitForPaint(exam->wb1);
        QVERIFY(saveScreenshot(w, name));
    }

private slots:
    // Creates the forms the screens reach through their globals. It also sets the draw seed to 5,
    // which cleanup() sets back to nullopt.
    void init()
    {
        m_program = std::make_unique<ProgramOnBank>(QStringLiteral("tests/fixtures/exam_bank.json"));
        Frm_PeopleMachineLogin = new TFrm_PeopleMachineLogin;
        Frm_PeopleMachineType = new TFrm_PeopleMachineType;
        Frm_Knowledge = new TFrm_Knowledge;
        TFrm_PeopleMachineMain::setDrawSeed(5);
    }

    // The examination window goes first, then the other forms in reverse order of creation. The
    // program, with its database, is reset last, after every form that used it is gone.
    void cleanup()
    {
        delete Frm_PeopleMachineMain;
        delete Frm_Knowledge;
        delete Frm_PeopleMachineType;
        delete Frm_PeopleMachineLogin;
        TFrm_PeopleMachineMain::setDrawSeed(std::nullopt);
        m_program.reset();
    }

    // ------------------------------------------------------------ login and level

    void loginLeadsToTheLevelChoiceAndBack()
    {
        // The login screen is full screen, so the positions below are checked against its width
        // rather than as fixed points.
        TFrm_PeopleMachineLogin *login = Frm_PeopleMachineLogin;
        login->show();
        QVERIFY(QTest::qWaitForWindowExposed(login));
        QVERIFY(login->windowState() & Qt::WindowFullScreen);
        // The admission number field starts filled with this value.
        QCOMPARE(login->Edit1->text(), QStringLiteral("00000000001"));
        QCOMPARE(login->Label1->x(), login->width() / 2 - 190);
        QCOMPARE(login->RzBitBtn2->geometry(), QRect(login->width() / 2 + 106, 263, 94, 32));
        login->Edit1->clear(); // the admission number is never read

        // The type screen opens modally with the deputy-senior level chosen;
        // its left button returns to the login screen.
        ModalDriver back([] { return static_cast<QWidget *>(Frm_PeopleMachineType); },
                         [this](QWidget *) {
                             // Runs inside the modal loop of the type screen: the deputy-senior
                             // level is preselected and 11 lines of particulars are listed.
                             QCOMPARE(Frm_PeopleMachineType->RzRadioGroup1->itemIndex(), 1);
                             QCOMPARE(Frm_PeopleMachineType->particulars.size(), 11);
                             QCOMPARE(Frm_PeopleMachineType->particulars.first()->text(), QStringLiteral("      姓名：测试考生"));
                             QVERIFY(QApplication::activeModalWidget() == Frm_PeopleMachineType);
                             clickCentre(Frm_PeopleMachineType->SpeedButton1);
                         });
        // The click returns only once the modal type screen has closed, through the driver above.
        clickCentre(login->RzBitBtn1);
        QCOMPARE(back.shown(), 1);
        QVERIFY(!Frm_PeopleMachineType->isVisible());
        QVERIFY(login->isVisible());
        // Backing out of the type screen must not create an examination window.
        QVERIFY(!exam());

        // The other login button hides the login screen without any message.
        clickCentre(login->RzBitBtn2);
        QVERIFY(!login->isVisible());
        QCOMPARE(m_program->dialogs().count(), 0);
    }

    void startingOpensTheExamAndTellsHowThePaperIsDivided_data()
    {
        // Each row gives the level to pick, then the messages expected in order (the paper's
        // division, then the first section's tip), then the question count.
        QTest::addColumn<int>("levelIndex");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("questions");
        // Index 1 has four sections and 80 questions.
        QTest::newRow("副高级职称") << 1
                               << QStringList{QStringLiteral("第一部分单选题\r第二部分是多选题\r第三部分是共用题干单选题\r第四部分是案例分析题"),
                                              QStringLiteral("单选题：（每题1个得分点）：以下每道考题有五个备选答案，请选择一个最佳答案")}
                               << 80;
        // Index 0 has two sections and 65 questions.
        QTest::newRow("正高级职称") << 0
                               << QStringList{QStringLiteral("第一部分是多选题\r第二部分是案例分析题"),
                                              QStringLiteral("多选题：（每题2个得分点）：以下每道考题有五个备选答案，每题至少有2个正确答案，多选、少选、漏选均不得分。")}
                               << 65;
    }
    void startingOpensTheExamAndTellsHowThePaperIsDivided()
    {
        QFETCH(int, levelIndex);
        QFETCH(QStringList, messages);
        QFETCH(int, questions);
        Frm_PeopleMachineLogin->show();
        // Each message must come after the window has drawn its paper and built page 1.
        QStringList seen;
        // The recording responder is swapped for one that checks timing. It is restored at the end
        // so that later dialogs are recorded again.
        DialogSeam::Responder previous = DialogSeam::responder();
        DialogSeam::setResponder([&](const DialogSeam::Request &r) {
            // A message counts as on time only if the window is visible on page 1, its view has
            // begun loading and the total label already shows the question count.
            const bool ready = exam() && exam()->isVisible() && exam()->NowPageCount == 1
                               && exam()->wb1->readyState() != BrowserView::Uninitialized
                               && exam()->Lbl_Total->text() == QStringLiteral("/%1").arg(questions);
            // A message shown too early is kept with a prefix, so the comparison below fails and
            // shows which one came too soon.
            seen << (ready ? r.text : QStringLiteral("too early: ") + r.text);
            // Every box is answered with 1.
            return 1;
        });
        ModalDriver start([] { return static_cast<QWidget *>(Frm_PeopleMachineType); },
                          [levelIndex](QWidget *) {
                              // A click on the radio item goes through the group's own handling,
                              // where setItemIndex would not.
                              Frm_PeopleMachineType->RzRadioGroup1->item(levelIndex)->click();
                              clickCentre(Frm_PeopleMachineType->SpeedButton2);
                          });
        // The whole chain runs inside this click: the login screen opens the type screen modally,
        // and the driver starts the examination from it.
        clickCentre(Frm_PeopleMachineLogin->RzBitBtn1);
        DialogSeam::setResponder(previous);
        QCOMPARE(start.shown(), 1);
        QCOMPARE(seen, messages);
        QVERIFY(!Frm_PeopleMachineLogin->isVisible());
        QVERIFY(!Frm_PeopleMachineType->isVisible());
        QVERIFY(exam()->isVisible());
        QCOMPARE(exam()->ProgressBar1->maximum(), questions);
        // The form keeps the level for the next examination.
        QCOMPARE(Frm_PeopleMachineType->RzRadioGroup1->itemIndex(), levelIndex);
    }

    // Starting again while a window is open destroys the first window, as the null QPointer shows,
    // and the new window shows the new level's total.
    void aNewExaminationReplacesTheOpenOne()
    {
        startExam(1);
        QPointer<TFrm_PeopleMachineMain> first = exam();
        startExam(0);
        QVERIFY(!first);
        QCOMPARE(exam()->Lbl_Total->text(), QStringLiteral("/65"));
    }

    // ------------------------------------------------------------ paging and the gate

    void pagingFollowsTheGate()
    {
        startExam(1);
        TFrm_PeopleMachineMain *w = exam();
        QCOMPARE(w->Lbl_Total->text(), QStringLiteral("/80"));
        QVERIFY(!w->btn_Prev->isEnabled());
        QVERIFY(w->btn_Next->isEnabled());
        // The shown page's cell has the current colour from the start.
        QCOMPARE(cellColour(1), SheetColours::current);
        // Cells of grouped questions read as group.part. The object name Dy_panel80 is the naming
        // findChild relies on.
        QCOMPARE(w->sheetCell(31)->text(), QStringLiteral("31.1"));
        QCOMPARE(w->findChild<SheetCell *>(QStringLiteral("Dy_panel80"))->text(), QStringLiteral("46.4"));

        clickCentre(w->btn_Next);
        QCOMPARE(w->NowPageCount, 2);
        waitForPage(2);
        QVERIFY(w->btn_Prev->isEnabled());
        QCOMPARE(cellColour(2), SheetColours::current);
        QCOMPARE(cellColour(1), SheetColours::open());

        // Into the multiple-choice section with a single-choice question open.
        clickCentre(w->sheetCell(21));
        // Leaving the single-choice section while its questions are unanswered is refused with the
        // message, and the window stays on page 2.
        QCOMPARE(m_program->dialogs().texts(), QStringList{exam::refusedMoveMessage()});
        QCOMPARE(w->NowPageCount, 2);
        QCOMPARE(cellColour(2), SheetColours::current);

        // All twenty answered: allowed, with the tip, once in this examination.
        answerSection(1, 1);
        m_program->dialogs().clear();
        clickCentre(w->sheetCell(21));
        QCOMPARE(m_program->dialogs().texts(), QStringList{exam::multipleChoiceTip()});
        // With kind 1 fully answered, the sheet jumps straight to page 21.
        QCOMPARE(w->NowPageCount, 21);
        waitForPage(21);
        // Cells of the section marked answered in the database take the answered colour once the
        // window moves.
        QCOMPARE(cellColour(5), SheetColours::answered);
        QCOMPARE(cellColour(21), SheetColours::current);
        clickCentre(w->btn_Prev);
        QCOMPARE(m_program->dialogs().texts().last(), exam::refusedMoveMessage()); // multiple choice open: no way back
        // Wrong answers (state 2) also satisfy the gate, so Prev works again.
        answerSection(2, 2);
        m_program->dialogs().clear();
        clickCentre(w->btn_Prev);
        QCOMPARE(w->NowPageCount, 20);
        clickCentre(w->btn_Next);
        QCOMPARE(w->NowPageCount, 21);
        QCOMPARE(m_program->dialogs().count(), 0); // the tip is not shown twice

        // Clicking the current page's button reloads it.
        QSignalSpy loads(w->wb1, &BrowserView::documentComplete);
        clickCentre(w->sheetCell(21));
        QTRY_COMPARE_WITH_TIMEOUT(loads.count(), 1, kLoadTimeoutMs);

        // To the last page: Next is disabled there.
        answerSection(99, 1);
        answerSection(88, 1);
        clickCentre(w->sheetCell(80));
        QCOMPARE(w->NowPageCount, 80);
        QVERIFY(!w->btn_Next->isEnabled());
        QVERIFY(w->btn_Prev->isEnabled());
        // The extra parentheses keep the comma in the list from splitting the macro's arguments.
        QCOMPARE(m_program->dialogs().texts(), (QStringList{exam::sharedStemTip(), exam::caseTip()}));

        // A second examination shows every tip again.
        startExam(1);
        answerSection(1, 1);
        clickCentre(exam()->sheetCell(21));
        QCOMPARE(m_program->dialogs().texts(), QStringList{exam::multipleChoiceTip()});
    }

    // ------------------------------------------------------------ answers in the page

    void aClickInThePageRecordsTheAnswer()
    {
        startExam(1);
        TFrm_PeopleMachineMain *w = exam();
        // The right letter sits in the value attribute of the hidden answer_result_1 element. It
        // is a single letter for this single-choice question.
        const QString right = pageValue(w->wb1, QStringLiteral("document.getElementById('answer_result_1').getAttribute('value')")).toString();
        QCOMPARE(right.size(), 1);
        // Any letter other than the right one serves as the wrong answer.
        const QString wrong = right == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
        auto pick = [&](const QString &letter) {
            // Clicks the option with the given letter inside the page, as the candidate would.
            pageValue(w->wb1, QStringLiteral("(function(){var o=document.getElementsByName('answer_1');for(var i=0;i<o.length;i++)"
                                        "if(o[i].value=='%1')o[i].click();return true;})()")
                             .arg(letter));
        };
        auto stored = [&] {
            return db().firstRow(QStringLiteral("select IF_TRUE, USER_ANSWER from ICOM_Person_Machine where level_type=1 and lsid=1"));
        };
        pick(right);
        // The click reaches the window through the view, so the stored row is polled. IF_TRUE 1
        // means the answer was right.
        QTRY_COMPARE_WITH_TIMEOUT(stored().value(0).toInt(), 1, 10000);
        QCOMPARE(stored().value(1).toString(), right);
        // The answered count and the progress bar both move to 1 on the first answer.
        QCOMPARE(w->Lbl_Curr_Total->text(), QStringLiteral("1"));
        QCOMPARE(w->ProgressBar1->value(), 1);
        QCOMPARE(cellColour(1), SheetColours::answered);
        pick(wrong);
        // Changing to a wrong answer sets IF_TRUE to 2 and stores the new letter.
        QTRY_COMPARE_WITH_TIMEOUT(stored().value(0).toInt(), 2, 10000);
        QCOMPARE(stored().value(1).toString(), wrong);
        // Re-answering doesn't count the question twice.
        QCOMPARE(w->Lbl_Curr_Total->text(), QStringLiteral("1"));
        QCOMPARE(cellColour(1), SheetColours::answered);

        // Shown again, the page has the stored answer checked.
        clickCentre(w->btn_Next);
        waitForPage(2);
        clickCentre(w->btn_Prev);
        waitForPage(1);
        // Collects the letters of every checked option, so a single stored letter must come back
        // alone.
        QCOMPARE(pageValue(w->wb1, QStringLiteral("(function(){var o=document.getElementsByName('answer_1'),s='';for(var i=0;i<o.length;i++)"
                                             "if(o[i].checked)s+=o[i].value;return s;})()"))
                     .toString(),
                 wrong);
    }

    void aStoredAnswerInEitherCasePreChecksItsLetters()
    {
        startExam(1);
        TFrm_PeopleMachineMain *w = exam();
        // Kind 1 is answered first so the gate lets the sheet move to question 22.
        answerSection(1, 1);
        // Lowercase letters are stored to show they are matched regardless of case.
        db().execSql(QStringLiteral("update ICOM_Person_Machine set USER_ANSWER='ac' where level_type=2 and lsid=22"));
        clickCentre(w->sheetCell(22));
        waitForPage(22);
        QCOMPARE(pageValue(w->wb1, QStringLiteral("(function(){var o=document.getElementsByName('answer_22'),s='';for(var i=0;i<o.length;i++)"
                                             "if(o[i].checked)s+=o[i].value;return s;})()"))
                     .toString(),
                 QStringLiteral("AC"));
        // Multiple-choice questions use check boxes.
        QCOMPARE(pageValue(w->wb1, QStringLiteral("document.getElementsByName('answer_22')[0].type")).toString(), QStringLiteral("checkbox"));
    }

    void afterHandInPagesShowTheAnswersAndRecordNothing()
    {
        startExam(1);
        TFrm_PeopleMachineMain *w = exam();
        {
            // Kept in a scope so the driver ends right after the hand-in and doesn't act on later
            // windows.
            auto report = closeReport();
            clickCentre(w->btn5);
            QCOMPARE(report->shown(), 1);
        }
        // JiaoJuan_Flag turns 1 on a completed hand-in. The tests below read 0 as not yet handed
        // in.
        QCOMPARE(w->JiaoJuan_Flag, 1);
        // The page built before hand-in keeps its hidden box until shown again.
        QCOMPARE(pageValue(w->wb1, QStringLiteral("document.getElementById('answer_result_1').style.display")).toString(), QStringLiteral("none"));
        clickCentre(w->btn_Next);
        waitForPage(2);
        const QString right = pageValue(w->wb1, QStringLiteral("document.getElementById('answer_result_2').getAttribute('value')")).toString();
        // Pages built after hand-in show the answer box, with the right letter behind the prefix.
        QCOMPARE(pageValue(w->wb1, QStringLiteral("document.getElementById('answer_result_2').style.display")).toString(), QString());
        QCOMPARE(pageValue(w->wb1, QStringLiteral("document.getElementById('answer_result_2').innerText")).toString(),
                 QStringLiteral("正确答案：") + right);

        // A click in the page navigates. Once beforeNavigate has fired, the window has handled the
        // click.
        QSignalSpy navigations(w->wb1, &BrowserView::beforeNavigate);
        pageValue(w->wb1, QStringLiteral("document.getElementsByName('answer_2')[0].click(); true"));
        QTRY_COMPARE_WITH_TIMEOUT(navigations.count(), 1, 10000); // the window has had its say
        // After hand-in the click only marks result_2 as right or error against the shown answer.
        QCOMPARE(pageValue(w->wb1, QStringLiteral("document.getElementById('result_2').getAttribute('value')")).toString(),
                 pageValue(w->wb1, QStringLiteral("document.getElementsByName('answer_2')[0].value")).toString() == right
                     ? QStringLiteral("right")
                     : QStringLiteral("error"));
        // Nothing is recorded: every IF_TRUE stays 0 and the answered count stays at 0.
        QCOMPARE(count(QStringLiteral("select count(*) from ICOM_Person_Machine where IF_TRUE<>0")), 0);
        QCOMPARE(w->Lbl_Curr_Total->text(), QStringLiteral("0"));
        // Paging keeps the result colours: an unanswered question stays grey.
        QCOMPARE(cellColour(1), SheetColours::current); // the page shown at hand-in keeps its red
        QCOMPARE(cellColour(2), SheetColours::open());
        // The result sheet's legend labels appear once the paper is handed in.
        QCOMPARE(w->Lbl_right->text(), QStringLiteral("正确"));
    }

    // ------------------------------------------------------------ hand-in and clock

    void theReportTurnsTheSheetIntoTheResultSheet_data()
    {
        // The report can be closed by its button or by its close picture, and both must lead to
        // the result sheet.
        QTest::addColumn<bool>("closePicture");
        QTest::newRow("button") << false;
        QTest::newRow("close picture") << true;
    }
    void theReportTurnsTheSheetIntoTheResultSheet()
    {
        QFETCH(bool, closePicture);
        startExam(1);
        TFrm_PeopleMachineMain *w = exam();
        // Two right and one wrong in the single-choice section, plus one wrong answer at lsid 49
        // of kind 88.
        db().execSql(QStringLiteral("update ICOM_Person_Machine set IF_TRUE=1 where level_type=1 and lsid in (2,3)"));
        db().execSql(QStringLiteral("update ICOM_Person_Machine set IF_TRUE=2 where level_type=1 and lsid=4"));
        db().execSql(QStringLiteral("update ICOM_Person_Machine set IF_TRUE=2 where level_type=88 and lsid=49"));
        QStringList grid;
        // Reads every row from column 1 on, because column 0 is hidden, as the check inside
        // confirms.
        ModalDriver report([] { return static_cast<QWidget *>(Frm_Knowledge); },
                           [&](QWidget *) {
                               QTableWidget *g = Frm_Knowledge->grdScore;
                               for (int r = 0; r < g->rowCount(); ++r) {
                                   QStringList cells;
                                   for (int c = 1; c < g->columnCount(); ++c)
                                       cells << g->item(r, c)->text();
                                   grid << cells.join(QLatin1Char('|'));
                               }
                               QVERIFY(g->isColumnHidden(0));
                               clickCentre(closePicture ? static_cast<QWidget *>(Frm_Knowledge->imgClose)
                                                        : static_cast<QWidget *>(Frm_Knowledge->SpeedButton1));
                           });
        clickCentre(w->btn5);
        QCOMPARE(report.shown(), 1);
        // In the single-choice row, 2 right of 20 questions gives the score 2 and 10%. The three
        // other sections score nothing.
        QCOMPARE(grid, (QStringList{QStringLiteral("单选题|20|2|20|2|10%"), QStringLiteral("多选题|10|0|20|0|0%"),
                                    QStringLiteral("共用题干单选题|18|0|23.94|0|0%"), QStringLiteral("案例分析题|32|0|36.16|0|0%")}));
        // On the result sheet, right answers take the answered colour, wrong ones the current red
        // and unanswered ones the open grey.
        QCOMPARE(cellColour(2), SheetColours::answered);
        QCOMPARE(cellColour(3), SheetColours::answered);
        QCOMPARE(cellColour(4), SheetColours::current);
        QCOMPARE(cellColour(49), SheetColours::current);
        QCOMPARE(cellColour(5), SheetColours::open());
        QCOMPARE(cellColour(1), SheetColours::current); // the page shown, unanswered, keeps its red
        QCOMPARE(w->Lbl_right->text(), QStringLiteral("正确"));
        QCOMPARE(w->Lbl_Error->text(), QStringLiteral("错误"));
        QCOMPARE(w->findChild<QLabel *>(QStringLiteral("label3"))->text(), QStringLiteral("未答"));
        // The two wrong answers are error questions now.
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=3")), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=3 and LEVEL_TYPE=7")), 1);
    }

    void theClockHandsInOnceWhenTimeIsUp()
    {
        startExam(1);
        TFrm_PeopleMachineMain *w = exam();
        // The timer ticks once a minute against a 120-minute countdown.
        QVERIFY(w->tmr1->isActive());
        QCOMPARE(w->tmr1->interval(), 60000);
        QCOMPARE(w->Label9->text(), QStringLiteral("120"));
        // advanceClock(119) leaves one minute, so no hand-in has happened yet.
        w->advanceClock(119);
        QCOMPARE(w->Label9->text(), QStringLiteral("1"));
        QCOMPARE(w->JiaoJuan_Flag, 0);
        // The driver is set up before the last minute, because the final tick opens the report
        // modally.
        auto report = closeReport();
        w->advanceClock(1);
        QCOMPARE(report->shown(), 1);
        QCOMPARE(w->Label9->text(), QStringLiteral("0"));
        QVERIFY(!w->tmr1->isActive());
        QCOMPARE(w->JiaoJuan_Flag, 1);
        // One score row for each of the level's four sections.
        QCOMPARE(count(QStringLiteral("select count(*) from TBL_KNOWLEDGE_SCORE")), 4);
        // The timer has stopped, so further ticks open no report and show no message.
        w->advanceClock(30);
        QCOMPARE(report->shown(), 1);
        QCOMPARE(m_program->dialogs().count(), 0);
    }

    void theClockAfterAnEarlyHandInOnlySaysSo_data()
    {
        QTest::addColumn<bool>("reportStillOpen");
        QTest::newRow("report closed") << false;
        QTest::newRow("report still open") << true;
    }
    void theClockAfterAnEarlyHandInOnlySaysSo()
    {
        QFETCH(bool, reportStillOpen);
        startExam(1);
        TFrm_PeopleMachineMain *w = exam();
        int reports = 0;
        ModalDriver report([] { return static_cast<QWidget *>(Frm_Knowledge); },
                           [&](QWidget *) {
                               ++reports;
                               if (reportStillOpen)
                                   w->advanceClock(120); // time runs out while the candidate reads the report
                               clickCentre(Frm_Knowledge->SpeedButton1);
                           });
        clickCentre(w->btn5);
        if (!reportStillOpen)
            w->advanceClock(120);
        QCOMPARE(reports, 1);
        // After an early hand-in, running out of time only shows this message once: no second
        // report, no second scoring.
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("已交卷，不允许重复交卷！")});
        QVERIFY(!w->tmr1->isActive());
        QCOMPARE(w->JiaoJuan_Flag, 1);
        // Still four score rows: the paper was scored only once.
        QCOMPARE(count(QStringLiteral("select count(*) from TBL_KNOWLEDGE_SCORE")), 4);
        // The hand-in button says the same.
        clickCentre(w->btn5);
        // The button gives the same message again and still opens no report.
        QCOMPARE(m_program->dialogs().count(), 2);
        QCOMPARE(reports, 1);
    }

    void aFailedHandInLeavesTheExaminationOpen()
    {
        startExam(1);
        TFrm_PeopleMachineMain *w = exam();
        // A wrong answer makes the hand-in write to the error tables. The rename below makes that
        // step fail.
        db().execSql(QStringLiteral("update ICOM_Person_Machine set IF_TRUE=2 where level_type=1 and lsid=1"));
        db().execSql(QStringLiteral("alter table COLLECT_TREE rename to COLLECT_TREE_AWAY"));
        clickCentre(w->btn5);
        QCOMPARE(m_program->dialogs().count(), 1);
        // The failure is shown as an error box whose text names the missing table.
        QCOMPARE(m_program->dialogs().last().kind, DialogSeam::Kind::ErrorBox);
        QVERIFY(m_program->dialogs().last().text.contains(QStringLiteral("COLLECT_TREE")));
        // The failed hand-in leaves no transaction open and no rows behind, and the flag stays 0.
        QVERIFY(!db().inTransaction());
        QCOMPARE(w->JiaoJuan_Flag, 0);
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_collect")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from TBL_KNOWLEDGE_SCORE")), 0);

        // With the table back, the same button completes the hand-in and stores the one wrong
        // answer.
        db().execSql(QStringLiteral("alter table COLLECT_TREE_AWAY rename to COLLECT_TREE"));
        auto report = closeReport();
        clickCentre(w->btn5);
        QCOMPARE(report->shown(), 1);
        QCOMPARE(w->JiaoJuan_Flag, 1);
        QCOMPARE(count(QStringLiteral("select count(*) from tbl_collect")), 1);
    }

    void closingTheWindowScoresNothing()
    {
        startExam(1);
        QPointer<TFrm_PeopleMachineMain> w = exam();
        clickCentre(w->img2);
        // The window may be deleted after the click returns, so the guarded pointer is polled.
        QTRY_VERIFY(!w);
        QCOMPARE(count(QStringLiteral("select count(*) from TBL_KNOWLEDGE_SCORE")), 0);
        // 80 questions plus 16 more rows.
        QCOMPARE(count(QStringLiteral("select count(*) from ICOM_Person_Machine")), 80 + 16); // the paper stays
    }

    // ------------------------------------------------------------ addresses and calculator

    void scbtAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("id"); // -1: ignored
        // Only digits right after scbt_, with or without a trailing slash, give an id. Letters, an
        // empty number, a sign, a path, encoded SQL or another word give none.
        QTest::newRow("as the view reports it") << "http://scbt_12/" << 12;
        QTest::newRow("without the slash") << "http://scbt_7" << 7;
        QTest::newRow("letters") << "http://scbt_1x/" << -1;
        QTest::newRow("empty") << "http://scbt_/" << -1;
        QTest::newRow("signed") << "http://scbt_-3/" << -1;
        QTest::newRow("a path after it") << "http://scbt_12/3" << -1;
        QTest::newRow("SQL after it") << "http://scbt_1%20or%201=1/" << -1;
        QTest::newRow("another word") << "http://stat1_12/" << -1;
    }
    void scbtAddresses()
    {
        QFETCH(QString, address);
        QFETCH(int, id);
        // scbtId gives an empty optional for an address it rejects, mapped to -1 here.
        const std::optional<int> parsed = TFrm_PeopleMachineMain::scbtId(QUrl(address));
        QCOMPARE(parsed.value_or(-1), id);
    }

    void theCalculatorStartsWithoutWaiting()
    {
        startExam(1);
        // A calculator beside the executable comes first.
        const QString marker = m_program->folder().file(QStringLiteral("calc-started"));
        // A shell script named calc in the program folder writes its process id to the marker. It
        // then execs sleep, keeping that id alive for 30 seconds.
        QFile calc(m_program->folder().file(QStringLiteral("calc")));
        QVERIFY(calc.open(QIODevice::WriteOnly));
        calc.write(QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec sleep 30\n").arg(marker).toUtf8());
        calc.close();
        // Without the owner's execute bit the script couldn't be started.
        calc.setPermissions(calc.permissions() | QFileDevice::ExeOwner);
        clickCentre(exam()->btn3);
        // The marker is written only once the calculator runs.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marker).size() > 0, 10000);
        // The click came back while the calculator still runs: nothing waited for it.
        QFile started(marker);
        QVERIFY(started.open(QIODevice::ReadOnly));
        const pid_t calculator = pid_t(started.readAll().trimmed().toLongLong());
        QVERIFY(calculator > 0);
        // A signal 0 that succeeds shows the process is still alive after the click returned. The
        // window didn't wait for it to end.
        QCOMPARE(::kill(calculator, 0), 0);
        ::kill(calculator, SIGTERM);
        QCOMPARE(m_program->dialogs().count(), 0);

        // None beside it and none on the PATH: the program says so.
        QFile::remove(calc.fileName());
        const QByteArray path = qgetenv("PATH");
        QTemporaryDir empty;
        // With the calculator file removed and PATH pointing at an empty folder, no calculator can
        // be found. PATH is restored before any check so a failure can't leave it empty.
        qputenv("PATH", empty.path().toUtf8());
        clickCentre(exam()->btn3);
        qputenv("PATH", path);
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("没有找到可以使用的计算器程序。")});
        // The message is shown with mode 0.
        QCOMPARE(m_program->dialogs().last().mode, 0);
    }

    // ------------------------------------------------------------ window moves

    // A press on a title bar moves the window; the second press of a
    // double-click starts no second move.
    void aDoubleClickOnATitleBarStartsOneMove()
    {
        startExam(1);
        Frm_Knowledge->show();
        QVERIFY(QTest::qWaitForWindowExposed(Frm_Knowledge));
        for (QWidget *bar : {exam()->pnl1, Frm_Knowledge->rzpnlTop}) {
            int moves = 0;
            // Counts each move request instead of starting a real move. Returning true reports the
            // move as started.
            setWindowMoveStarter([&moves](QWindow *) { return ++moves, true; });
            const QPoint at(bar->width() / 2, bar->height() / 2);
            QTest::mouseClick(bar, Qt::LeftButton, {}, at);
            QTest::mouseDClick(bar, Qt::LeftButton, {}, at);
            // Reset after each bar so later code starts real moves.
            setWindowMoveStarter({});
            // A single click and a double-click at the same point give one move, not two.
            QCOMPARE(moves, 1);
        }
        Frm_Knowledge->hide();
    }

    // ------------------------------------------------------------ screenshots

    void screenshots()
    {
        // Without a target folder there is nothing to write, so the test is skipped.
        if (shotFolder().isEmpty())
            QSKIP("set LUMORA_SCREENSHOT_DIR to write the screenshots");
        Frm_PeopleMachineLogin->show();
        QVERIFY(QTest::qWaitForWindowExposed(Frm_PeopleMachineLogin));
        shoot(Frm_PeopleMachineLogin, QStringLiteral("exam-login"));
        ModalDriver type([] { return static_cast<QWidget *>(Frm_PeopleMachineType); },
                         [this](QWidget *w) {
                             shoot(w, QStringLiteral("exam-type"));
                             // The type screen is left through its back button so the test can
                             // start the examination itself.
                             clickCentre(Frm_PeopleMachineType->SpeedButton1);
                         });
        clickCentre(Frm_PeopleMachineLogin->RzBitBtn1);
        Frm_PeopleMachineLogin->hide();

        startExam(1);
        TFrm_PeopleMachineMain *w = exam();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        shoot(w, QStringLiteral("exam-single"));

        // The gate's message and the section tips in the program's own box, over the window.
        const DialogSeam::Responder recorded = DialogSeam::responder();
        DialogSeam::setResponder({});
        auto shootBox = [this](const QString &name) {
            return std::make_unique<ModalDriver>(
                [] { return FrmMessageBox && !FrmMessageBox->isFading() ? static_cast<QWidget *>(FrmMessageBox) : nullptr; },
                [this, name](QWidget *box) {
                    // The whole screen is grabbed because the box sits over the examination
                    // window.
                    QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(shotFolder() + QLatin1Char('/') + name
                                                                                 + QStringLiteral(".png")));
                    // Return closes the box so the move can go on.
                    QTest::keyClick(box, Qt::Key_Return);
                });
        };
        auto moveWithBox = [&](int lsid, const QString &name) {
            auto box = shootBox(name);
            clickCentre(w->sheetCell(lsid));
            QCOMPARE(box->shown(), 1);
        };
        moveWithBox(21, QStringLiteral("exam-gate-message"));
        answerSection(1, 1);
        // A stored answer makes page 21 show checked options in its screenshot.
        db().execSql(QStringLiteral("update ICOM_Person_Machine set USER_ANSWER='AC' where level_type=2 and lsid=21"));
        moveWithBox(21, QStringLiteral("exam-tip"));
        waitForPage(21);
        shoot(w, QStringLiteral("exam-multiple"));
        answerSection(2, 1);
        moveWithBox(31, QStringLiteral("exam-shared-stem-tip"));
        waitForPage(31);
        shoot(w, QStringLiteral("exam-shared-stem"));
        answerSection(99, 2);
        moveWithBox(50, QStringLiteral("exam-case-tip"));
        waitForPage(50);
        shoot(w, QStringLiteral("exam-case"));
        DialogSeam::setResponder(recorded);

        ModalDriver report([] { return static_cast<QWidget *>(Frm_Knowledge); },
                           [this](QWidget *r) {
                               shoot(r, QStringLiteral("exam-report"));
                               clickCentre(Frm_Knowledge->SpeedButton1);
                           });
        // After the report closes, Prev leads to page 49 of the result sheet.
        clickCentre(w->btn5);
        clickCentre(w->btn_Prev);
        waitForPage(49);
        shoot(w, QStringLiteral("exam-result-sheet"));
    }
};

int main(int argc, char **argv)
{
    // Runs before the QApplication object exists.
    registerPageScheme();
    QApplication app(argc, argv);
    TestExamWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_exam_window.moc"
