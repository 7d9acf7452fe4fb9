// The study-record windows on a fixture bank: the note dialog, the local side
// of the error-report dialog, the question search and the examination date,
// with the main window's hooks (the registered question dialogs, the search
// before the search-hit view, the countdown).
//
// With LUMORA_SCREENSHOT_DIR set, screenshots of every dialog are written there.
#include "mainwindow/HomeView.h"
#include "mainwindow/CollectionsView.h"
#include "mainwindow/MainForm.h"
#include "pages/view/BrowserView.h"
#include "records/RecordForms.h"
#include "records/RemoteFeedback.h"
#include "shell/AppGlobals.h"
#include "shell/DialogSeam.h"
#include "shell/PictureButton.h"
#include "shell/QuestionDialogs.h"
#include "shell/WindowDrag.h"
#include "store/DataModule.h"
#include "store/UserRecords.h"
#include "support/FixtureBank.h"
#include "support/ModalDriver.h"
#include "support/PageScript.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Clicks the centre of the widget unless a point is given. A null QPoint stands for the centre, so
// the exact top-left corner (0, 0) cannot be clicked this way.
void click(QWidget *w, QPoint at = QPoint())
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

bool waitForPage(BrowserView *view)
{
    // Polls for up to 20 seconds until the embedded page has finished loading. A script run on the
    // page before that could see an incomplete document.
    return QTest::qWaitFor([view] { return view->readyState() == BrowserView::Complete; }, 20000);
}

void screenshot(QWidget *w, const QString &name)
{
    // Does nothing unless screenshots are wanted (LUMORA_SCREENSHOT_DIR), so normal runs take no
    // extra time.
    if (!screenshotsWanted())
        return;
    QTest::qWait(300);   // let the page paint
    QVERIFY(saveScreenshot(w, name));
}

int rowsOf(const QString &sql)
{
    // Runs a scalar query on the user-records connection of the opened bank, so it must be called
    // after openBank().
    return Dm_Sqlite->UniConnection_Lm.scalar(sql).toInt();
}

} // namespace

class TestRecordForms : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test. The windows and the dialog globals are deleted before m_program is
    // reset, so they go away while their bank is still open. Then the clock, the feedback
    // connection string and the dialog openers are reset, so no test inherits another's hooks.
    void cleanup()
    {
        delete Frm_Main;
        delete Frm_Problem_Search;
        Frm_Problem_Search = nullptr;
        delete Frm_SetDate;
        Frm_SetDate = nullptr;
        m_program.reset();
        UserRecords::setClock({});
        RemoteFeedback::setConnectionString(RemoteFeedback::builtInConnectionString());
        QuestionDialogs::setNoteOpener({});
        QuestionDialogs::setFeedbackOpener({});
    }

    // ------------------------------------------------------------ notes

    void theNoteDialogShowsTheQuestionAndSavesItsNote()
    {
        openBank(QStringLiteral("tests/fixtures/small_bank.json"));
        // Question id 1 under code 1, with tree id 103, in the small fixture bank.
        TFrm_Notes dialog({1, 1, 103});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("笔记"));
        QCOMPARE(dialog.size(), QSize(997, 514));
        QVERIFY(waitForPage(dialog.WebBrowser1));
        // Five inputs named answer_1 show that the options were rendered. The innerText check
        // expects the number, the separator and two non-breaking spaces before the text.
        QCOMPARE(pageValue(dialog.WebBrowser1, QStringLiteral("document.getElementsByName('answer_1').length")).toInt(), 5);
        QCOMPARE(pageValue(dialog.WebBrowser1, QStringLiteral("document.getElementById('problem_1').innerText.trim()")).toString(),
                 QStringLiteral("1、\u00A0\u00A0单选一"));
        QVERIFY(dialog.Memo1->toPlainText().isEmpty());
        screenshot(&dialog, QStringLiteral("notes"));

        dialog.Memo1->setPlainText(QStringLiteral("乙是对的\n第二行"));
        // The first save shows one success message and keeps the dialog open. The second save,
        // with changed text, must update the same note rather than add a row, hence a count of 1.
        click(dialog.SpeedButton1);
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("笔记保存成功！")});
        QCOMPARE(m_program->dialogs().last().mode, 0);
        QVERIFY(dialog.isVisible());   // saving keeps the dialog open
        dialog.Memo1->setPlainText(QStringLiteral("改过"));
        click(dialog.SpeedButton1);
        QCOMPARE(rowsOf(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=2")), 1);
        QCOMPARE(UserRecords::noteOf(Dm_Sqlite->UniConnection_Lm, {1, 1, 103}).value(), QStringLiteral("改过"));
        // Saving the note also writes rows to COLLECT_TREE; three are expected for this question.
        QCOMPARE(rowsOf(QStringLiteral("select count(*) from COLLECT_TREE where FUNCTION_TYPE=2")), 3);

        // The second button hides the dialog with the Rejected result.
        click(dialog.SpeedButton2);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The openers the main window registers: modal, the record written when
    // they return, the dialog freed and the globals as before.
    void pagesOpenTheRegisteredDialogs()
    {
        openBank(QStringLiteral("tests/fixtures/small_bank.json"));
        Frm_Main = new TFrm_Main;   // registers the dialogs
        // Frm_Feedback first points at a local instance. The test can then tell the dialog the
        // opener creates, a different pointer, from it, and check that the opener puts the global
        // back afterwards.
        TFrm_Feedback startUpInstance;
        Frm_Feedback = &startUpInstance;

        QPointer<QWidget> notes;
        // The getter returns the global that the opener sets. The action drives that dialog: it
        // checks modality and the tree id, waits for the page, saves a note and closes.
        ModalDriver writeNote([] { return Frm_Notes; }, [&notes](QWidget *w) {
            auto *dialog = static_cast<TFrm_Notes *>(w);
            notes = dialog;
            QVERIFY(dialog->isModal());
            QCOMPARE(dialog->question().treeId, qint64(201));
            QVERIFY(QTest::qWaitFor([dialog] { return dialog->WebBrowser1->readyState() == BrowserView::Complete; }, 20000));
            dialog->Memo1->setPlainText(QStringLiteral("子题笔记"));
            click(dialog->SpeedButton1);
            click(dialog->SpeedButton2);
        });
        QuestionDialogs::openNote(nullptr, {2, 3, 201});
        // Once openNote has returned, the dialog has been deleted, the global is cleared, and one
        // note is counted under ids 2 and 3.
        QVERIFY(notes.isNull());
        QVERIFY(!Frm_Notes);
        QCOMPARE(Records::countOf(Dm_Sqlite->UniConnection_Lm, Records::Note, 2, 3), 1);

        // Reopened, it shows the note.
        QString shown;
        // A second opening of the same question must load the saved note into Memo1.
        ModalDriver readNote([] { return Frm_Notes; }, [&shown](QWidget *w) {
            auto *dialog = static_cast<TFrm_Notes *>(w);
            shown = dialog->Memo1->toPlainText();
            click(dialog->SpeedButton2);
        });
        QuestionDialogs::openNote(nullptr, {2, 3, 201});
        QCOMPARE(shown, QStringLiteral("子题笔记"));

        QPointer<QWidget> report;
        ModalDriver closeReport(
            [&startUpInstance]() -> QWidget * { return Frm_Feedback == &startUpInstance ? nullptr : Frm_Feedback; },
            [&report](QWidget *w) {
                report = w;
                QVERIFY(static_cast<QDialog *>(w)->isModal());
                click(static_cast<TFrm_Feedback *>(w)->SpeedButton2);
            });
        QuestionDialogs::openFeedback(nullptr, {2, 3, 201});
        QVERIFY(report.isNull());
        QCOMPARE(Frm_Feedback, &startUpInstance);
        // Closing the report with its second button stores no row.
        QCOMPARE(rowsOf(QStringLiteral("select count(*) from TBL_ERROR_FEEDBACK")), 0);
        // Cleared before the local instance is destroyed, so the global never points at a dead
        // object.
        Frm_Feedback = nullptr;
    }

    // Pictures in question texts are named relative to the program folder.
    void picturesOfAQuestionLoadFromTheProgramFolder()
    {
        openBank(QStringLiteral("tests/fixtures/small_bank.json"));
        // The question text gets an img with a relative src. A naturalWidth above 0 shows that the
        // picture loaded from the program folder. QTRY polls for up to 10 seconds because the
        // image loads after the page does.
        Dm_Sqlite->UniConnection_Lm.execSql(QStringLiteral(
            "update ICOM_RADIO_LEVEL_TABLE set LEVEL_VALUE='看图 <img id=pic src=\"Images/Tree1.png\">' where LEVEL_ID=3"));
        TFrm_Notes dialog({3, 1, 103});
        dialog.show();
        QVERIFY(waitForPage(dialog.WebBrowser1));
        QTRY_COMPARE_WITH_TIMEOUT(
            pageValue(dialog.WebBrowser1, QStringLiteral("document.getElementById('pic').naturalWidth > 0")).toBool(), true, 10000);
    }

    // ------------------------------------------------------------ error report, local side

    void theReportDialogClosesOnItsBackgroundOnly_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("captions in the picture") << true;
        QTest::newRow("picture missing: captions on the boxes") << false;
    }
    void theReportDialogClosesOnItsBackgroundOnly()
    {
        QFETCH(bool, picture);
        openBank(QStringLiteral("tests/fixtures/small_bank.json"));
        // Deleting the background picture from the program's folder exercises the fallback, where
        // the boxes carry the captions themselves.
        if (!picture)
            QVERIFY(QFile::remove(m_program->folder().file(QStringLiteral("Images/FeedbackBg.png"))));
        TFrm_Feedback dialog({5, 3, 201});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(waitForPage(dialog.Wb_ErrorProblem));
        QCOMPARE(dialog.IfExist, 0);
        // Three checkbox inputs show that this question is previewed with check boxes.
        QCOMPARE(pageValue(dialog.Wb_ErrorProblem, QStringLiteral("document.querySelectorAll('input[type=checkbox]').length")).toInt(), 3);
        // The captions are drawn in the picture (or, without it, carried by
        // the boxes); a click on one ticks its box.
        QCOMPARE(dialog.Image1->hasPicture(), picture);
        for (int i = 0; i < TFrm_Feedback::ReasonCount; ++i) {
            QCheckBox *box = dialog.reasons()[i];
            QCOMPARE(box->text(), picture ? QString() : TFrm_Feedback::reasonCaptions()[i]);
            // Each box is clicked near its right edge rather than at its centre.
            click(box, QPoint(box->width() - 20, box->height() / 2));
            QVERIFY(box->isChecked());
        }
        QVERIFY(dialog.isVisible());
        screenshot(&dialog, picture ? QStringLiteral("feedback") : QStringLiteral("feedback-without-picture"));

        // Elsewhere on the picture the dialog closes, storing nothing.
        click(dialog.Image1, QPoint(600, 470));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The local bank's feedback table must stay empty after a close without sending.
        QCOMPARE(rowsOf(QStringLiteral("select count(*) from TBL_ERROR_FEEDBACK")), 0);
    }

    // Without a feedback database the report is stored, the failure told.
    void withoutAFeedbackDatabaseTheLocalReportIsKept()
    {
        openBank(QStringLiteral("tests/fixtures/small_bank.json"));
        RemoteFeedback::setConnectionString(QString());   // as built by default
        TFrm_Feedback dialog({1, 2, 101});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // This box is stored as reasons[4], which is checked below.
        dialog.ck_error_word->setChecked(true);
        click(dialog.SpeedButton1);
        // The remote send fails, so the failure message is shown and the dialog closes, yet the
        // local report is still written.
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("错题反馈失败！")});
        QVERIFY(!dialog.isVisible());
        QVERIFY(UserRecords::errorReportOf(Dm_Sqlite->UniConnection_Lm, 1, 2)->reasons[4]);
    }

    // ------------------------------------------------------------ search

    void theSearchDialog()
    {
        openBank(QStringLiteral("tests/records/search_bank.json"));
        TFrm_Problem_Search dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), QSize(450, 244));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("试题查找"));
        QVERIFY(dialog.Edit1->hasFocus());

        // No kind ticked: a plain box, nothing else.
        UserRecords::replaceSearchHits(Dm_Sqlite->UniConnection_Lm, QStringLiteral("Aspirin"), {UserRecords::SingleChoice});
        for (QCheckBox *box : {dialog.RadioProblem, dialog.MultiProblem, dialog.ReadProblem})
            box->setChecked(false);
        dialog.Edit1->setText(QStringLiteral("阿司匹林"));
        click(dialog.Button1);
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("请选择查询范围！")});
        QVERIFY(m_program->dialogs().last().kind == DialogSeam::Kind::PlainBox);
        // The hit stored above survives the refused search.
        QCOMPARE(hits(), 1);

        // Too short: refused, and the last hits are gone.
        dialog.RadioProblem->setChecked(true);
        dialog.ReadProblem->setChecked(true);
        // The text is trimmed before its length is checked. Untrimmed it has five characters, but
        // only two remain, so it is refused and the earlier hits are cleared.
        dialog.Edit1->setText(QStringLiteral("  阿司 "));
        click(dialog.Button1);
        QCOMPARE(m_program->dialogs().last().text, QStringLiteral("您输入的查询条件不符合,请重新输入，必须大于2个字！"));
        QCOMPARE(m_program->dialogs().last().mode, 0);
        QCOMPARE(hits(), 0);

        // Enter searches; the dialog stays open and says what it found.
        m_program->dialogs().clear();
        dialog.Edit1->setText(QStringLiteral(" 阿司匹林 "));
        // Return in the edit searches as the button does, and shows no message box.
        QTest::keyClick(dialog.Edit1, Qt::Key_Return);
        QCOMPARE(m_program->dialogs().count(), 0);
        QVERIFY(dialog.isVisible());
        QCOMPARE(hits(), 5);   // three single-choice questions, two groups
        QCOMPARE(dialog.lbl_Result->text(), QStringLiteral("找到 5 道试题，关闭查找即可查看。"));
        screenshot(&dialog, QStringLiteral("search"));

        // Closed and shown again: the text is empty, the kinds as they were,
        // the hits of the last search still there.
        click(dialog.Button3);
        QVERIFY(!dialog.isVisible());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.Edit1->text().isEmpty());
        QVERIFY(dialog.lbl_Result->text().isEmpty());
        QCOMPARE(QList<bool>({dialog.RadioProblem->isChecked(), dialog.MultiProblem->isChecked(), dialog.ReadProblem->isChecked()}),
                 QList<bool>({true, false, true}));
        // imgClose also hides the dialog without touching the hits.
        click(dialog.imgClose);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(hits(), 5);
    }

    // The toolbar's search picture: the dialog first, modally, then the view
    // of the search hits.
    // The title band moves the dialog once, also for a double-click.
    void theSearchDialogMovesOnceForADoubleClick()
    {
        openBank(QStringLiteral("tests/records/search_bank.json"));
        TFrm_Problem_Search dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        int moves = 0;
        // The move starter is replaced by a counter that reports success. It is reset before the
        // check, so later tests use the default.
        setWindowMoveStarter([&moves](QWindow *) { return ++moves, true; });
        const QPoint at(dialog.rzpnlTop->width() / 2, 10);
        QTest::mouseClick(dialog.rzpnlTop, Qt::LeftButton, {}, at);
        QTest::mouseDClick(dialog.rzpnlTop, Qt::LeftButton, {}, at);
        setWindowMoveStarter({});
        QCOMPARE(moves, 1);
    }

    // The main window and the search dialog are the globals the toolbar uses. cleanup() deletes
    // both.
    void theToolbarSearchShowsTheDialogFirst()
    {
        openBank(QStringLiteral("tests/records/search_bank.json"));
        Frm_Main = new TFrm_Main;
        Frm_Problem_Search = new TFrm_Problem_Search;
        Frm_Main->show();
        QVERIFY(QTest::qWaitForWindowExposed(Frm_Main));

        QString codeWhileSearching;
        ModalDriver search([] { return Frm_Problem_Search; }, [&codeWhileSearching](QWidget *) {
            QVERIFY(Frm_Problem_Search->isModal());
            // Read inside the action, while the modal dialog is open, to show which view is active
            // during the search.
            codeWhileSearching = Frm_Main->main_function_type;
            Frm_Problem_Search->Edit1->setText(QStringLiteral("华法林"));
            click(Frm_Problem_Search->Button1);
            click(Frm_Problem_Search->Button3);
        });
        click(Frm_Main->Img_ProblemSearch);
        QCOMPARE(codeWhileSearching, QStringLiteral("4"));   // the view is entered first
        QCOMPARE(Frm_Main->main_function_type, QStringLiteral("4"));
        QVERIFY(Frm_Main->rzpnlCommon->isVisible());
        // This bank has two hits for the text searched inside the action.
        QCOMPARE(hits(), 2);

        // Closed without searching: the hits stay.
        ModalDriver closeSearch([] { return Frm_Problem_Search; }, [](QWidget *) { click(Frm_Problem_Search->imgClose); });
        // The second run closes the dialog with imgClose without searching, so the two earlier
        // hits must remain.
        click(Frm_Main->Img_ProblemSearch);
        QCOMPARE(hits(), 2);
    }

    // ------------------------------------------------------------ examination date

    void theCountdownWhenTheMainWindowShows_data()
    {
        QTest::addColumn<QString>("stored");   // empty: no row
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("shown");
        // No row shows 0. A date ten days ahead, read at noon, shows 9, so the day already begun
        // is not counted. A date two days past shows -2.
        QTest::newRow("no date") << "" << QDateTime(QDate(2024, 5, 15), QTime(12, 0)) << "0";
        QTest::newRow("ten days ahead, at noon") << "2024-05-25 00:00:00" << QDateTime(QDate(2024, 5, 15), QTime(12, 0)) << "9";
        QTest::newRow("passed") << "2024-05-13 00:00:00" << QDateTime(QDate(2024, 5, 15), QTime(8, 0)) << "-2";
    }
    void theCountdownWhenTheMainWindowShows()
    {
        QFETCH(QString, stored);
        QFETCH(QDateTime, now);
        QFETCH(QString, shown);
        openBank(QStringLiteral("tests/fixtures/small_bank.json"));
        if (!stored.isEmpty())
            Dm_Sqlite->UniConnection_Lm.execSql(QStringLiteral("insert into TBL_SETDATE (id, KAOSDATE) values (1, ?)"), {stored});
        // The clock is set before the main window is built, because the countdown is filled when
        // the window shows.
        UserRecords::setClock([now] { return now; });
        Frm_Main = new TFrm_Main;
        Frm_Main->show();
        QVERIFY(QTest::qWaitForWindowExposed(Frm_Main));
        QCOMPARE(Frm_Main->rzpnlMain_Home->lbl_showDate->text(), shown);
    }

    void theDateDialog()
    {
        openBank(QStringLiteral("tests/fixtures/small_bank.json"));
        const QDate today(2024, 5, 15);
        // A fixed clock at noon keeps the countdown independent of the real date.
        UserRecords::setClock([today] { return QDateTime(today, QTime(12, 0)); });
        Frm_Main = new TFrm_Main;
        Frm_SetDate = new TFrm_SetDate;
        Frm_Main->show();
        QVERIFY(QTest::qWaitForWindowExposed(Frm_Main));
        QLabel *countdown = Frm_Main->rzpnlMain_Home->lbl_showDate;
        QCOMPARE(countdown->text(), QStringLiteral("0"));

        // No date yet: the picker opens on today. "取消" changes nothing.
        QDate opened;
        ModalDriver cancel([] { return Frm_SetDate; }, [&opened](QWidget *) {
            QVERIFY(Frm_SetDate->isModal());
            opened = Frm_SetDate->Dk_SetDate->date();
            screenshot(Frm_SetDate, QStringLiteral("setdate"));
            Frm_SetDate->Dk_SetDate->setDate(QDate(2024, 6, 1));
            click(Frm_SetDate->AeroButton2);
        });
        // Emitting the home view's signal opens the date dialog through the main window's handler.
        emit Frm_Main->rzpnlMain_Home->Label2Clicked();
        QCOMPARE(opened, today);
        QCOMPARE(countdown->text(), QStringLiteral("0"));
        QCOMPARE(rowsOf(QStringLiteral("select count(*) from TBL_SETDATE")), 0);
        QCOMPARE(m_program->dialogs().count(), 0);

        // "确定" stores the date, updates the countdown, confirms and closes.
        for (const QDate &date : {today.addDays(10), today.addDays(20)}) {
            ModalDriver pick([] { return Frm_SetDate; }, [date](QWidget *) {
                Frm_SetDate->Dk_SetDate->setDate(date);
                click(Frm_SetDate->AeroButton1);
            });
            emit Frm_Main->rzpnlMain_Home->Label2Clicked();
            QVERIFY(!Frm_SetDate->isVisible());
        }
        QCOMPARE(countdown->text(), QStringLiteral("19"));
        QCOMPARE(m_program->dialogs().texts(), QStringList(2, QStringLiteral("考试时间设定成功！！！")));
        QVERIFY(m_program->dialogs().last().kind == DialogSeam::Kind::PlainBox);
        QCOMPARE(rowsOf(QStringLiteral("select count(*) from TBL_SETDATE")), 1);

        // Reopened, it shows the stored date; "取消" keeps it and the label.
        ModalDriver cancelAgain([] { return Frm_SetDate; }, [&opened](QWidget *) {
            opened = Frm_SetDate->Dk_SetDate->date();
            Frm_SetDate->Dk_SetDate->setDate(QDate(2030, 1, 1));
            click(Frm_SetDate->AeroButton2);
        });
        emit Frm_Main->rzpnlMain_Home->Label2Clicked();
        QCOMPARE(opened, today.addDays(20));
        QCOMPARE(countdown->text(), QStringLiteral("19"));
        QCOMPARE(UserRecords::examDate(Dm_Sqlite->UniConnection_Lm)->date(), today.addDays(20));
    }

    void theDatePickerIsChineseAndNotTyped()
    {
        // Typed digits must not change the date. The calendar opens from the drop-down arrow near
        // the right edge, and its locale starts the week on Monday with Chinese day and month
        // names.
        DatePicker picker;
        picker.setDate(QDate(2024, 5, 15));
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QTest::keyClicks(&picker, QStringLiteral("2030"));
        QCOMPARE(picker.date(), QDate(2024, 5, 15));
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(picker.width() - 8, picker.height() / 2));   // the drop-down arrow
        QCalendarWidget *calendar = picker.calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        screenshot(calendar->window(), QStringLiteral("setdate-calendar"));
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(calendar->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
        QCOMPARE(calendar->locale().standaloneMonthName(12, QLocale::LongFormat), QStringLiteral("十二月"));
    }

private:
    // Each test opens its own bank. The new program is built before the previous one is destroyed,
    // when the pointer is replaced.
    void openBank(const QString &source) { m_program = std::make_unique<ProgramOnBank>(source); }
    // Search hits are the tbl_collect rows with FUNCTION_TYPE 4.
    int hits() { return rowsOf(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=4")); }

    std::unique_ptr<ProgramOnBank> m_program;
};

int main(int argc, char **argv)
{
    // Called before the application object exists, which is why main is written out here instead
    // of using a test macro.
    registerPageScheme();
    QApplication app(argc, argv);
    TestRecordForms test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_recordforms.moc"
