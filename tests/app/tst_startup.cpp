// Start-up and shutdown: the long-lived windows in their order, the bank
// opened before any window shows, errors shown and start-up going on, and the
// way out through the exit question closing the connection.
#include "pages/view/BrowserView.h"
#include "store/DataModule.h"
#include "shell/DialogSeam.h"
#include "exam/ExamForms.h"
#include "support/FixtureBank.h"
#include "mainwindow/MainForm.h"
#include "maintenance/MaintenanceForms.h"
#include "shell/PictureButton.h"
#include "practice/ProblemForm.h"
#include "records/RecordForms.h"
#include "app/kit/Splash.h"
#include "app/kit/Startup.h"
#include "support/TempProgramFolder.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// Each case builds the program's global forms with createForms and tears them down with
// destroyForms, inside a throw-away program folder.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void createsEveryFormAndOpensTheBank()
    {
        TempProgramFolder folder;
        // Writes the fixture bank where start-up looks for it: data/Lm_Data.db3 in the program
        // folder.
        buildBankInto(folder.path(), sourceFile(QStringLiteral("tests/fixtures/small_bank.json")));
        ScopedDialogResponder dialogs;
        createForms();
        QVERIFY(frmSplash && Frm_Main && Dm_Sqlite && Frm_PeopleMachineLogin && Frm_PeopleMachineType
                && Frm_data_bak && Frm_data_huiF && Frm_Problem_Search && Frm_Knowledge && Frm_Feedback
                && Frm_SetDate && Frm_Problem);
        // The splash is handed the main window that its tick will run.
        QCOMPARE(frmSplash->mainForm(), Frm_Main);
        QVERIFY(Dm_Sqlite->UniConnection_Lm.connected());
        // Opening the bank also opened this query before any window was shown.
        QVERIFY(Dm_Sqlite->Qry_Tree_KaoSProblem.active());
        QVERIFY(!Frm_Main->isVisible());   // nothing shows before the splash does
        QCOMPARE(dialogs.count(), 0);

        // The spy must be made before destroyForms deletes the connection; a count of exactly 1
        // means the bank was closed once and no more.
        QSignalSpy closed(&Dm_Sqlite->UniConnection_Lm, &Connection::aboutToClose);
        destroyForms();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!Dm_Sqlite && !Frm_Main && !frmSplash);
    }

    void aMissingBankIsShownAndStartUpGoesOn()
    {
        // No bank file, so opening the connection in the data module fails.
        TempProgramFolder folder;   // no data/Lm_Data.db3
        ScopedDialogResponder dialogs;
        createForms();
        // The failure raises one error box and nothing else.
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().kind, DialogSeam::Kind::ErrorBox);
        QCOMPARE(dialogs.last().title, QStringLiteral("Lumora"));
        const QString bank = QDir::toNativeSeparators(folder.file(QStringLiteral("data/Lm_Data.db3")));
        // The message joins the bank's native path with the reason given by the database library.
        QCOMPARE(dialogs.last().text, QStringLiteral("无法打开题库文件“%1”：unable to open database file").arg(bank));
        // The same text goes into today's log as well.
        QVERIFY(TempProgramFolder::todaysLog().contains(dialogs.last().text));
        QVERIFY(Dm_Sqlite && !Dm_Sqlite->UniConnection_Lm.connected());
        // The forms made after the data module still exist, so start-up went on past the error.
        QVERIFY(Frm_Problem && Frm_SetDate);   // the forms after it were created
        destroyForms();
    }

    void aSlowlyAnsweredStartUpMessageStillEndsWithTheMainWindow()
    {
        // The bank is missing, and the user leaves the error box open past the
        // splash time: the splash's tick comes while start-up still waits.
        TempProgramFolder folder;
        folder.copyProgramPictures();
        // While the error box stands open, the splash's tick is fired by hand, as if five seconds
        // had gone by. The first button's result then closes the box.
        DialogSeam::setResponder([](const DialogSeam::Request &request) {
            if (frmSplash && request.kind == DialogSeam::Kind::ErrorBox)
                QMetaObject::invokeMethod(frmSplash, "Timer1Timer");
            return DialogSeam::firstButtonResult(request);
        });
        createForms();
        // The responder is cleared before the scoped one takes over for the exit question.
        DialogSeam::setResponder({});
        ScopedDialogResponder dialogs;
        frmSplash->show();

        bool mainShown = false;
        QTimer look;
        look.setInterval(20);
        // Once the main window shows, the splash must already be hidden. The exit question is then
        // answered with button 1, and the close image is clicked.
        connect(&look, &QTimer::timeout, [&] {
            if (!Frm_Main->isVisible())
                return;
            look.stop();
            mainShown = !frmSplash->isVisible();
            dialogs.queueAnswer(1);
            QTest::mouseClick(Frm_Main->imgClose, Qt::LeftButton);
        });
        look.start();
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // A hang ends with exit code 99, which fails the comparison below instead of blocking the
        // run.
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(20000);
        // Returns 0 only if the confirmed exit ended the event loop by itself.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(mainShown);
        destroyForms();
    }

    void confirmedExitEndsTheProgramAndClosesTheBank()
    {
        TempProgramFolder folder;
        folder.copyProgramPictures();
        buildBankInto(folder.path(), sourceFile(QStringLiteral("tests/fixtures/small_bank.json")));
        ScopedDialogResponder dialogs;
        createForms();
        QSignalSpy closed(&Dm_Sqlite->UniConnection_Lm, &Connection::aboutToClose);
        frmSplash->show();

        // The splash's timer runs the main window modally; a practice window
        // opened from it takes input; the user then closes the main window
        // and confirms.
        bool mainShown = false;
        bool practiceTookInput = false;
        // The tick comes at the first pass of the loop, and the main window's modal run starts
        // inside it.
        QTimer::singleShot(0, frmSplash, &TfrmSplash::Timer1Timer);
        // After 300 ms, and so from inside the main window's modal loop.
        QTimer::singleShot(300, [&] {
            mainShown = Frm_Main->isVisible() && !frmSplash->isVisible();
            auto *practice = new TFrm_Problem;
            practice->show();
            // Becomes null if the window is deleted, which shows whether the click closed it.
            QPointer<TFrm_Problem> alive(practice);
            // Through the window system, where a blocked window hears nothing.
            static_cast<void>(QTest::qWaitForWindowExposed(practice));
            const QPoint close = practice->imgClose->mapTo(practice, practice->imgClose->rect().center());
            // Sent to the window handle, so the click goes through the window system's modal
            // blocking instead of straight to the widget.
            QTest::mouseClick(practice->windowHandle(), Qt::LeftButton, {}, close);
            // Runs pending deleteLater calls at once, so a window that closed itself is gone
            // before alive is read.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            practiceTookInput = !alive;
            // Frees the window if the click did not; deleting null does nothing.
            delete alive.data();
            dialogs.queueAnswer(1);
            QTest::mouseClick(Frm_Main->imgClose, Qt::LeftButton);
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(20000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(mainShown);
        QVERIFY(practiceTookInput);
        // The exit question was the only dialog raised during the whole run.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("确定退出系统？")});
        QVERIFY(!Frm_Main->isVisible());
        destroyForms();
        QCOMPARE(closed.count(), 1);
    }
};

// Written by hand instead of QTEST_MAIN so that registerPageScheme runs before the QApplication
// exists.
int main(int argc, char **argv)
{
    registerPageScheme();
    QApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
