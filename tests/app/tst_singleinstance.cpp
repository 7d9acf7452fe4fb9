#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Each case runs real copies of a small program that asks IsOneInstance(),
// with a runtime folder of its own so that no other running copy interferes.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void secondCopyIsRefusedUntilFirstIsGone();
    void lockFileLivesInRuntimeFolder();
    void unusableLockFileCountsAsFirstCopy();

private:
    std::unique_ptr<QProcess> start(bool hold);
    static QString answerOf(QProcess &process);

    std::unique_ptr<QTemporaryDir> m_runtime;
};

void TestSingleInstance::init()
{
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
}

std::unique_ptr<QProcess> TestSingleInstance::start(bool hold)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(LUMORA_INSTANCE_PROBE),
                   hold ? QStringList{QStringLiteral("hold")} : QStringList());
    return process;
}

QString TestSingleInstance::answerOf(QProcess &process)
{
    if (!process.waitForStarted(10000))
        return QStringLiteral("not started");
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(10000))
            return QStringLiteral("no answer");
    }
    return QString::fromLatin1(process.readLine()).trimmed();
}

void TestSingleInstance::secondCopyIsRefusedUntilFirstIsGone()
{
    auto first = start(true);
    QCOMPARE(answerOf(*first), QStringLiteral("1"));

    auto second = start(false);
    QCOMPARE(answerOf(*second), QStringLiteral("0"));
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(first->state(), QProcess::Running);

    // The first copy dies without any chance to clean up: the lock goes with it.
    first->kill(); // SIGKILL
    QVERIFY(first->waitForFinished(10000));
    QCOMPARE(first->exitStatus(), QProcess::CrashExit);

    auto third = start(true);
    QCOMPARE(answerOf(*third), QStringLiteral("1"));
    // And after a normal end as well.
    third->closeWriteChannel();
    QVERIFY(third->waitForFinished(10000));
    QCOMPARE(third->exitCode(), 0);

    auto fourth = start(false);
    QCOMPARE(answerOf(*fourth), QStringLiteral("1"));
    QVERIFY(fourth->waitForFinished(10000));
}

void TestSingleInstance::lockFileLivesInRuntimeFolder()
{
    auto first = start(true);
    QCOMPARE(answerOf(*first), QStringLiteral("1"));
    QVERIFY(QFileInfo(m_runtime->filePath(QStringLiteral("LM_MUTEX"))).isFile());
    first->closeWriteChannel();
    QVERIFY(first->waitForFinished(10000));
}

void TestSingleInstance::unusableLockFileCountsAsFirstCopy()
{
    // Something that cannot be opened as a file stands where the lock belongs.
    QVERIFY(QDir(m_runtime->path()).mkdir(QStringLiteral("LM_MUTEX")));
    auto first = start(true);
    QCOMPARE(answerOf(*first), QStringLiteral("1"));
    auto second = start(false);
    QCOMPARE(answerOf(*second), QStringLiteral("1"));
    QVERIFY(second->waitForFinished(10000));
    first->closeWriteChannel();
    QVERIFY(first->waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
