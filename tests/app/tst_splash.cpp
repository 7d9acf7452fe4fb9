/*
 * Checks the splash window: where positionOnScreen puts it, its fixed size and children, loading
 * its picture or logging that it failed, and its Timer1. Once startupFinished has been called, a
 * tick of Timer1 hides the splash, runs the main form modally, then closes the splash, which frees
 * itself and clears the global frmSplash. Each case builds its splash inside a fresh
 * TempProgramFolder made by init. cleanup deletes any splash still alive and checks that the
 * global pointer became null, so no window carries over into the next case.
 */
#include "shell/DialogSeam.h"
#include "shell/ProcessLog.h"
#include "app/kit/Splash.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    // A new program folder for each case, so a picture or log left by one case is not seen by the
    // next.
    void init();
    void cleanup();

    void position_data();
    void position();
    void shownAtItsPlace();
    void layout();
    void pictureIsLoaded();
    void missingPictureIsLogged();
    void missingPictureWithoutLogFolderIsLogged();
    void timerRunsFromCreation();
    void tickRunsMainFormThenCloses();
    void tickWithoutMainFormCloses();
    void closingEndsTheApplication();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
};

namespace {

QTimer *timerOf(TfrmSplash *splash)
{
    return splash->findChild<QTimer *>(QStringLiteral("Timer1"));
}
} // namespace

void TestSplash::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
}

void TestSplash::cleanup()
{
    // Deleting a null pointer does nothing, so this also works for the cases where the splash has
    // already freed itself.
    delete frmSplash;
    // The splash's destructor must reset frmSplash; a stale pointer here would make the next
    // case's checks read freed memory.
    QCOMPARE(frmSplash, nullptr);
    m_folder.reset();
}

void TestSplash::position_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    // Every row fits x = left + (width − 523) / 2 and y = top + (height − 285) / 2 − 60. Here
    // (1920 − 523) / 2 = 698 and (1080 − 285) / 2 − 60 = 397 − 60 = 337.
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QPoint(698, 337);
    QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << QPoint(250, 181);
    QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << QPoint(421, 181);
    // Smaller than the splash: halves of negative numbers truncate towards zero.
    QTest::newRow("400x200") << QRect(0, 0, 400, 200) << QPoint(-61, -102);
    // The screen's left edge is added: 1920 + (1280 − 523) / 2 = 1920 + 378, and (1024 − 285) / 2
    // − 60 = 369 − 60 = 309.
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QPoint(1920 + 378, 309);
}

void TestSplash::position()
{
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    // The function is static, so it is checked without building a window or needing a screen of
    // that size.
    QCOMPARE(TfrmSplash::positionOnScreen(screen), expected);
}

void TestSplash::shownAtItsPlace()
{
    // Left for cleanup to delete; the check compares against the screen the window actually landed
    // on.
    auto *splash = new TfrmSplash;
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QCOMPARE(splash->pos(), TfrmSplash::positionOnScreen(splash->screen()->geometry()));
}

void TestSplash::layout()
{
    auto *splash = new TfrmSplash;
    // The constructor stores itself in the global frmSplash; the other cases rely on this when
    // they read or delete it.
    QCOMPARE(frmSplash, splash);
    // 523 × 285 is the size that the position rows are worked out from; the picture label is 2
    // pixels smaller in each direction.
    QCOMPARE(splash->size(), QSize(523, 285));
    QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
    auto *image = splash->findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(image);
    QCOMPARE(image->geometry().size(), QSize(521, 283));
    QVERIFY(image->hasScaledContents());
    QVERIFY(splash->findChild<QWidget *>(QStringLiteral("Panel1")));
}

void TestSplash::pictureIsLoaded()
{
    // Larger than the 521 × 283 label; scaled contents make the label fit the picture to its own
    // size.
    QImage picture(600, 320, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(m_folder->file(QStringLiteral("Images/Splash.jpg")), "JPG"));

    auto *splash = new TfrmSplash;
    QVERIFY(!splash->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
    // A picture that loads writes nothing to today's log.
    QCOMPARE(TempProgramFolder::todaysLog(), QString());
}

void TestSplash::missingPictureIsLogged()
{
    // Counts every dialog asked for while it lives, so a message box shown to the user would raise
    // count() above zero.
    ScopedDialogResponder responder;
    auto *splash = new TfrmSplash;
    QVERIFY(splash->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
    // The log line is compared exactly, with its Windows-style separator and CRLF ending; the next
    // line checks that it is the only line in the log.
    QVERIFY(TempProgramFolder::todaysLog().endsWith(QStringLiteral("  Load Image\\Splash.png failed!\r\n")));
    QCOMPARE(TempProgramFolder::todaysLog().count(QStringLiteral("\r\n")), 1);
    QCOMPARE(responder.count(), 0); // nothing is shown to the user
}

void TestSplash::missingPictureWithoutLogFolderIsLogged()
{
    // A missing log folder is made; the user sees nothing and start-up goes on.
    QVERIFY(QDir(m_folder->file(QStringLiteral("log"))).removeRecursively());
    ScopedDialogResponder responder;
    auto *splash = new TfrmSplash;
    QVERIFY(TempProgramFolder::todaysLog().endsWith(QStringLiteral("  Load Image\\Splash.png failed!\r\n")));
    // Lets any dialog that was posted instead of shown at once reach the responder before the
    // count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(responder.count(), 0);
    // Start-up goes on: the tick that leads to the main form is still pending.
    QVERIFY(timerOf(splash)->isActive());
}

void TestSplash::timerRunsFromCreation()
{
    auto *splash = new TfrmSplash;
    QTimer *timer = timerOf(splash);
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    // A single shot of five seconds started in the constructor, so the splash stays up that long
    // even if it is never shown.
    QCOMPARE(timer->interval(), 5000);
}

void TestSplash::tickRunsMainFormThenCloses()
{
    auto *splash = new TfrmSplash;
    QDialog mainForm;
    splash->setMainForm(&mainForm);
    splash->startupFinished();
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));

    bool splashHidden = false;
    bool mainModal = false;
    int ranModal = 0;
    // While the main window's modal loop runs, look around, then end it.
    QTimer inside;
    // Polls every 10 ms. Its context is mainForm, so it keeps firing inside the nested event loop
    // of the main form's modal run.
    inside.setInterval(10);
    connect(&inside, &QTimer::timeout, &mainForm, [&] {
        // Ticks that come before the modal run has shown the dialog are ignored.
        if (!mainForm.isVisible())
            return;
        // Stopped first so that the checks run once, which ranModal == 1 confirms.
        inside.stop();
        ++ranModal;
        splashHidden = frmSplash && !frmSplash->isVisible();
        mainModal = QApplication::activeModalWidget() == &mainForm;
        mainForm.accept();
    });
    inside.start();

    // Fire the timer now instead of after five seconds.
    QTimer *timer = timerOf(splash);
    // Restarting with a zero interval makes the tick run on the next pass of the event loop that
    // QTRY_COMPARE spins.
    timer->start(0);
    // QTRY_COMPARE keeps processing events until the modal run has ended and the splash has
    // deleted itself.
    QTRY_COMPARE(frmSplash, nullptr); // closed and freed itself
    QCOMPARE(ranModal, 1);
    QVERIFY(splashHidden);
    QVERIFY(mainModal);
    QVERIFY(!mainForm.isVisible());
}

void TestSplash::tickWithoutMainFormCloses()
{
    auto *splash = new TfrmSplash;
    splash->startupFinished();
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QTimer *timer = timerOf(splash);
    // Connected after the splash's own handler, so this runs second and shows that the tick left
    // the single-shot timer stopped.
    connect(timer, &QTimer::timeout, this, [timer] { QVERIFY(!timer->isActive()); });
    timer->start(0);
    QTRY_COMPARE(frmSplash, nullptr);
}

void TestSplash::closingEndsTheApplication()
{
    // The splash is the program's first window: once it has run the main
    // window and closed, the application's event loop ends.
    auto *splash = new TfrmSplash;
    QDialog mainForm;
    splash->setMainForm(&mainForm);
    splash->startupFinished();
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QTimer answer;
    answer.setInterval(10);
    // Accepts the main form as soon as its modal run shows it, so the tick can go on to close the
    // splash.
    connect(&answer, &QTimer::timeout, &mainForm, [&] {
        if (mainForm.isVisible())
            mainForm.accept();
    });
    answer.start();
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // A safety stop: if closing the splash does not end the event loop, exec returns 3 after ten
    // seconds instead of hanging.
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
    watchdog.start(10000);

    // Queued so that the tick comes only once QApplication::exec below is running its loop.
    QTimer::singleShot(0, splash, [splash] { timerOf(splash)->start(0); });
    QCOMPARE(QApplication::exec(), 0);
    // The watchdog is still pending, so exec returned 0 because the last window closed and not
    // because of the timeout.
    QVERIFY(watchdog.isActive());
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
