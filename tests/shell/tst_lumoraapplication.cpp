#include "shell/DialogSeam.h"
#include "shell/LumoraApplication.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace {
// An object whose handler fails the way a database call inside an event
// handler fails.
class FailingReceiver : public QObject
{
public:
    int handled = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User) {
            ++handled;
            throw std::runtime_error("database disk image is malformed");
        }
        return QObject::event(event);
    }
};
} // namespace

class TestLumoraApplication : public QObject
{
    Q_OBJECT

private slots:
    void escapedExceptionIsShownAndLoopGoesOn();
    void standardButtonsSpeakChinese();
};

void TestLumoraApplication::standardButtonsSpeakChinese()
{
    // Under the default C locale, too: the program's language is Chinese.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Lumora"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
}

void TestLumoraApplication::escapedExceptionIsShownAndLoopGoesOn()
{
    QVERIFY(qobject_cast<LumoraApplication *>(qApp));
    ScopedDialogResponder responder;
    FailingReceiver receiver;

    // A posted event whose handler throws.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    // A timer slot that throws something that is not a std::exception.
    QTimer::singleShot(0, &receiver, [] { throw 7; });
    bool later = false;
    QTimer::singleShot(50, &receiver, [&later] { later = true; });

    QTRY_VERIFY(later); // the loop kept running after both failures
    QCOMPARE(receiver.handled, 1);
    QCOMPARE(responder.count(), 2);
    QVERIFY(responder.texts().contains(QStringLiteral("database disk image is malformed")));
    for (const DialogSeam::Request &request : responder.requests()) {
        QCOMPARE(request.kind, DialogSeam::Kind::ErrorBox);
        QCOMPARE(request.title, QStringLiteral("Lumora"));
    }
}

int main(int argc, char **argv)
{
    LumoraApplication app(argc, argv);
    TestLumoraApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lumoraapplication.moc"
