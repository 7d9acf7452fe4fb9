/*
 * Tests the program's dialog calls in two ways. While a ScopedDialogResponder is alive, each call
 * is recorded and answered without a box being made. With none alive, a real TFrmMessageBox opens
 * and a BoxDriver clicks it from inside the modal loop. init and cleanup give every test its own
 * TempProgramFolder, so the failure tests read a log holding only their own entries. The last two
 * tests check that Guarded and Guard turn thrown exceptions into error boxes instead of letting
 * them escape.
 */
#include "shell/DialogSeam.h"
#include "shell/Dialogs.h"
#include "shell/ErrorGuard.h"
#include "shell/MessageBoxForm.h"
#include "shell/PictureButton.h"
#include "shell/ProcessLog.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void seamRecordsEveryKindOfBox();
    void okCancelPassesTheAnswerOn_data();
    void okCancelPassesTheAnswerOn();
    void failureIsLoggedNotRaised_data();
    void failureIsLoggedNotRaised();
    void failureWithoutLogFolderIsStillLogged();
    void respondersNest();
    void realBoxAnswersOKCancel_data();
    void realBoxAnswersOKCancel();
    void realInfoBoxReturnsWhenClosed();
    void guardedShowsTheErrorAndStops();
    void guardedSlotKeepsErrorsOutOfTheEventLoop();

private:
    // Made fresh in init and dropped in cleanup, so each test starts with an empty log that
    // TempProgramFolder::todaysLog reads.
    std::unique_ptr<TempProgramFolder> m_folder;
};

namespace {

// Acts on the real box once it is on screen and has faded in; fails the test
// (by closing every window) if no box turns up, so nothing waits forever.
class BoxDriver : public QObject
{
public:
    // The dialog call blocks in a modal loop, so the driver must be built first; its timers then
    // fire inside that loop.
    explicit BoxDriver(std::function<void(TFrmMessageBox *)> action)
        : m_action(std::move(action))
    {
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            // The global is read again on every tick, because the box is only created inside the
            // blocking call after polling has started.
            TFrmMessageBox *box = FrmMessageBox;
            // Acting while the box is still fading in could be ignored, so the poll waits until it
            // is visible and not fading.
            if (!box || !box->isVisible() || box->isFading())
                return;
            // Polling stops before the action runs, so each driver acts at most once.
            m_poll.stop();
            acted = true;
            m_action(box);
        });
        m_poll.start();
        // After 10 s with no action, closing the active modal widget lets the blocked dialog call
        // return, and the test then fails on timedOut instead of hanging.
        QTimer::singleShot(10000, this, [this] {
            if (acted)
                return;
            m_poll.stop();
            timedOut = true;
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
    }

    // Both flags are read by the test after the dialog call has returned.
    bool acted = false;
    bool timedOut = false;

private:
    std::function<void(TFrmMessageBox *)> m_action;
    QTimer m_poll;
};
} // namespace

void TestDialogs::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
}

void TestDialogs::cleanup()
{
    m_folder.reset();
}

// With nothing queued, the responder answers 1 for OK/Cancel and 6 for mode 4, the same values the
// real box's Yes gives in the message box tests.
void TestDialogs::seamRecordsEveryKindOfBox()
{
    ScopedDialogResponder responder;
    InfoDlg(QStringLiteral("考试时间设定成功！！！"));
    QCOMPARE(OKCancelDlg(QStringLiteral("确定退出系统？")), 1);
    ShowMessage(QStringLiteral("请选择查询范围！"));
    QCOMPARE(PlainMessageBox(nullptr, QStringLiteral("软件需要更新"), QStringLiteral("信息")), 1);
    StandardErrorBox(QStringLiteral("no such table: ICOM_RADIO_LEVEL_TABLE"));
    QCOMPARE(ShowMessageBox(4, QStringLiteral("保存吗？")), 6);

    using DialogSeam::Kind;
    const QList<DialogSeam::Request> &seen = responder.requests();
    // One request per call, in call order; the plain and error boxes carry mode -1 because they
    // have no program-box mode.
    QCOMPARE(seen.size(), 6);
    const struct
    {
        Kind kind;
        int mode;
        QString title;
    } expected[] = {
        {Kind::ProgramBox, 0, QStringLiteral("提示")}, {Kind::ProgramBox, 3, QStringLiteral("确认")},
        {Kind::PlainBox, -1, QStringLiteral("Lumora")}, {Kind::PlainBox, -1, QStringLiteral("信息")},
        {Kind::ErrorBox, -1, QStringLiteral("Lumora")}, {Kind::ProgramBox, 4, QStringLiteral("确认")},
    };
    for (int i = 0; i < seen.size(); ++i) {
        QCOMPARE(seen[i].kind, expected[i].kind);
        QCOMPARE(seen[i].mode, expected[i].mode);
        QCOMPARE(seen[i].title, expected[i].title);
    }
    QCOMPARE(responder.texts(),
             QStringList({QStringLiteral("考试时间设定成功！！！"), QStringLiteral("确定退出系统？"),
                          QStringLiteral("请选择查询范围！"), QStringLiteral("软件需要更新"),
                          QStringLiteral("no such table: ICOM_RADIO_LEVEL_TABLE"), QStringLiteral("保存吗？")}));
    // No box was really made.
    QCOMPARE(FrmMessageBox, nullptr);
}

void TestDialogs::okCancelPassesTheAnswerOn_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << 1;
    QTest::newRow("Cancel") << 2;
}

// The queued answer is returned unchanged, and the count shows the call made exactly one request.
void TestDialogs::okCancelPassesTheAnswerOn()
{
    QFETCH(int, answer);
    ScopedDialogResponder responder;
    responder.queueAnswer(answer);
    QCOMPARE(OKCancelDlg(QStringLiteral("确定退出系统？")), answer);
    QCOMPARE(responder.count(), 1);
}

void TestDialogs::failureIsLoggedNotRaised_data()
{
    QTest::addColumn<bool>("okCancel");
    QTest::addColumn<QString>("marker");
    QTest::newRow("InfoDlg") << false << QStringLiteral("InfoDlg");
    QTest::newRow("OKCancelDlg") << true << QStringLiteral("OKCancelDlg");
}

// queueFailure makes the next box fail; the dialog call must catch this, write one log line and
// return normally, with OKCancelDlg giving 2.
void TestDialogs::failureIsLoggedNotRaised()
{
    QFETCH(bool, okCancel);
    QFETCH(QString, marker);
    ScopedDialogResponder responder;
    responder.queueFailure(QStringLiteral("窗口无法创建"));
    if (okCancel)
        QCOMPARE(OKCancelDlg(QStringLiteral("确定退出系统？")), 2); // cannot ask: counts as declined
    else
        InfoDlg(QStringLiteral("提示文字"));

    // The marker is the name of the failing call, so the log shows which dialog failed.
    const QString expected = QStringLiteral("  ---->  [窗口无法创建] \"") + marker
                             + QStringLiteral("调用错误\" ----> 错误单元： [std::runtime_error]\r\n");
    const QString log = TempProgramFolder::todaysLog();
    // One entry: the time stamp, two spaces, then the text.
    QCOMPARE(log.count(QStringLiteral("\r\n")), 1);
    // The stamp pattern is 4+1+2+1+2+1+2+1+2+1+2 = 19 characters, which is why the text is cut at
    // 19 and the two spaces are read at 19..20.
    QVERIFY(QDateTime::fromString(log.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
    QCOMPARE(log.mid(19, 2), QStringLiteral("  "));
    QCOMPARE(log.mid(21), expected);
}

void TestDialogs::failureWithoutLogFolderIsStillLogged()
{
    // The box fails and the log folder is missing: the folder is made, the
    // failure logged, and the question counts as declined.
    QVERIFY(QDir(m_folder->file(QStringLiteral("log"))).removeRecursively());
    // The log folder is removed first, so this checks that logging creates it again.
    ScopedDialogResponder responder;
    responder.queueFailure(QStringLiteral("broken"));
    QCOMPARE(OKCancelDlg(QStringLiteral("确定退出系统？")), 2);
    QVERIFY(TempProgramFolder::todaysLog().contains(QStringLiteral("[broken]")));
}

// The inner responder takes every request while it lives, so the outer responder's queued 2 is not
// used: the inner call gets the default 1, and only after the inner scope ends does the outer call
// get the 2.
void TestDialogs::respondersNest()
{
    ScopedDialogResponder outer;
    outer.queueAnswer(2);
    {
        ScopedDialogResponder inner;
        QCOMPARE(OKCancelDlg(QStringLiteral("inner")), 1);
        QCOMPARE(inner.texts(), QStringList{QStringLiteral("inner")});
    }
    QCOMPARE(OKCancelDlg(QStringLiteral("outer")), 2);
    QCOMPARE(outer.texts(), QStringList{QStringLiteral("outer")});
}

void TestDialogs::realBoxAnswersOKCancel_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("expected");
    QTest::newRow("OK button") << QStringLiteral("imgYes") << 1;
    QTest::newRow("Enter") << QStringLiteral("Enter") << 1;
    QTest::newRow("Cancel button") << QStringLiteral("imgCancel") << 2;
    QTest::newRow("close button") << QStringLiteral("imgClose") << 2;
}

void TestDialogs::realBoxAnswersOKCancel()
{
    QFETCH(QString, action);
    QFETCH(int, expected);
    // A leftover responder would answer the call and no real box would appear.
    QVERIFY(!DialogSeam::hasResponder());

    QString shownText;
    bool wasModal = false;
    BoxDriver driver([&](TFrmMessageBox *box) {
        shownText = box->findChild<QLabel *>(QStringLiteral("lblText"))->text();
        wasModal = box->isModal() && QApplication::activeModalWidget() == box;
        if (action == QLatin1String("Enter"))
            QTest::keyClick(box, Qt::Key_Enter);
        else
            QTest::mouseClick(box->findChild<PictureButton *>(action), Qt::LeftButton);
    });
    // Blocks until the driver's click ends the modal loop.
    const int result = OKCancelDlg(QStringLiteral("确定退出系统？"));
    QVERIFY(!driver.timedOut);
    QVERIFY(driver.acted);
    QCOMPARE(result, expected);
    QCOMPARE(shownText, QStringLiteral("确定退出系统？"));
    QVERIFY(wasModal);
    // The box deletes itself on closing, and the global pointer goes back to null.
    QCOMPARE(FrmMessageBox, nullptr); // the box freed itself
    // A normal answer writes nothing to the log.
    QCOMPARE(TempProgramFolder::todaysLog(), QString());
}

void TestDialogs::realInfoBoxReturnsWhenClosed()
{
    int mode = -1;
    BoxDriver driver([&](TFrmMessageBox *box) {
        // tag() holds the box mode; InfoDlg opens mode 0.
        mode = box->tag();
        QTest::mouseClick(box->findChild<PictureButton *>(QStringLiteral("imgYes")), Qt::LeftButton);
    });
    InfoDlg(QStringLiteral("考试时间设定成功！！！"));
    QVERIFY(!driver.timedOut);
    QCOMPARE(mode, 0);
    QCOMPARE(FrmMessageBox, nullptr);
}

// Guarded returns false when the callable throws and true when it finishes. The line after the
// throw never runs, and a thrown int still gives an error box, with some non-empty text.
void TestDialogs::guardedShowsTheErrorAndStops()
{
    ScopedDialogResponder responder;
    bool after = false;
    QVERIFY(!Guarded([&] {
        throw std::runtime_error("no such table: tbl_collect");
        after = true;
    }));
    QVERIFY(!after);
    QVERIFY(!Guarded([] { throw 42; }));
    QVERIFY(Guarded([&] { after = true; }));
    QVERIFY(after);

    // Two boxes: the third call throws nothing.
    QCOMPARE(responder.count(), 2);
    QCOMPARE(responder.requests()[0].kind, DialogSeam::Kind::ErrorBox);
    QCOMPARE(responder.requests()[0].title, QStringLiteral("Lumora"));
    QCOMPARE(responder.requests()[0].text, QStringLiteral("no such table: tbl_collect"));
    QCOMPARE(responder.requests()[1].kind, DialogSeam::Kind::ErrorBox);
    QVERIFY(!responder.requests()[1].text.isEmpty());
}

// Guard wraps a slot so that an exception thrown in it becomes an error box and never reaches the
// event loop. It also works for signals with arguments, like pressed(Qt::MouseButton).
void TestDialogs::guardedSlotKeepsErrorsOutOfTheEventLoop()
{
    ScopedDialogResponder responder;
    PictureButton button;
    button.resize(50, 20);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    int runs = 0;
    QObject::connect(&button, &PictureButton::clicked, &button, Guard([&runs] {
                         ++runs;
                         throw std::runtime_error("Cannot load picture \"max1.png\"");
                     }));
    QObject::connect(&button, &PictureButton::pressed, &button, Guard([&runs](Qt::MouseButton) { ++runs; }));
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    // Two clicks times two handlers (pressed and clicked) gives 4. Only the clicked handler
    // throws, so there are 2 error boxes.
    QCOMPARE(runs, 4);
    QCOMPARE(responder.texts(), QStringList(2, QStringLiteral("Cannot load picture \"max1.png\"")));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
