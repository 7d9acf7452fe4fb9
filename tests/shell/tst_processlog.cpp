/*
 * Tests ProcessLog, which appends one entry per call to a file named by the day under log/ in the
 * program folder. Each entry is a "yyyy-MM-dd hh:mm:ss" stamp, two spaces, the text and CR LF,
 * written after whatever the file already holds. processLogFile and processLogEntry expose the
 * file name and the line separately. A missing log folder is made. When it cannot be made,
 * ProcessLog returns false and one warning dialog appears later from the event loop, captured by
 * ScopedDialogResponder once resetProcessLogWarning has cleared the once-only state.
 */
#include "shell/DialogSeam.h"
#include "shell/ProcessLog.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestProcessLog : public QObject
{
    Q_OBJECT

private slots:
    void entriesOfOneSecondKeepCallOrder();
    void appendsToTheDaysFile();
    void missingFolderIsCreated();
    void anUnwritableLogTellsTheUserOnce();
    void fileIsNamedByDay();
};

namespace {
// Returns an empty array when the file cannot be opened, so a missing file fails the content
// checks instead of stopping the test.
QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
} // namespace

void TestProcessLog::entriesOfOneSecondKeepCallOrder()
{
    TempProgramFolder folder;
    // before and after bracket both calls so each stamp can be checked to fall between them. The
    // file name is built from before's day.
    const QDateTime before = QDateTime::currentDateTime();
    ProcessLog(QStringLiteral("第一条 Load Image\\Splash.png failed!"));
    ProcessLog(QStringLiteral("second"));
    const QDateTime after = QDateTime::currentDateTime();

    const QString fileName = folder.file(QStringLiteral("log/") + before.toString(QStringLiteral("yyyy-MM-dd"))
                                         + QStringLiteral("Log.txt"));
    QVERIFY2(QFile::exists(fileName), qPrintable(fileName));
    const QByteArray bytes = readAll(fileName);

    // CR LF after every entry, no bare line feeds.
    QVERIFY(bytes.endsWith("\r\n"));
    // Two entries give exactly two CR LF pairs and two line feeds in all, so no line feed stands
    // without its carriage return.
    QCOMPARE(bytes.count("\r\n"), 2);
    QCOMPARE(bytes.count('\n'), 2);

    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QStringList texts = {QStringLiteral("第一条 Load Image\\Splash.png failed!"), QStringLiteral("second")};
    for (int i = 0; i < 2; ++i) {
        // The stamp fills the first 19 characters, characters 19 and 20 are the two spaces, and
        // the text starts at 21.
        const QString stamp = lines[i].left(19);
        QCOMPARE(lines[i].mid(19, 2), QStringLiteral("  "));
        QCOMPARE(lines[i].mid(21), texts[i]);
        const QDateTime at = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QVERIFY2(at.isValid(), qPrintable(stamp));
        // Stamps keep whole seconds only, so before's milliseconds are dropped for the lower
        // bound. A before of hh:mm:07.250 is compared as hh:mm:07.000, and an entry stamped in
        // that same second still passes.
        QVERIFY(at >= before.addMSecs(-before.time().msec()) && at <= after);
    }
}

// A line already in today's file must survive. The new entry goes after it, so the file starts
// with the old line, ends with the new one and holds two CR LF pairs.
void TestProcessLog::appendsToTheDaysFile()
{
    TempProgramFolder folder;
    const QString fileName = processLogFile(QDate::currentDate());
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("2014-10-30 08:00:00  earlier\r\n");
    }
    ProcessLog(QStringLiteral("later"));
    const QByteArray bytes = readAll(fileName);
    QVERIFY(bytes.startsWith("2014-10-30 08:00:00  earlier\r\n"));
    QVERIFY(bytes.endsWith("  later\r\n"));
    QCOMPARE(bytes.count("\r\n"), 2);
}

void TestProcessLog::missingFolderIsCreated()
{
    TempProgramFolder folder;
    // With log/ removed first, a true return and the entry in the file show that ProcessLog made
    // the folder itself.
    QVERIFY(QDir(folder.file(QStringLiteral("log"))).removeRecursively());
    QVERIFY(ProcessLog(QStringLiteral("first line")));
    QVERIFY(readAll(processLogFile(QDate::currentDate())).endsWith("  first line\r\n"));
}

void TestProcessLog::anUnwritableLogTellsTheUserOnce()
{
    TempProgramFolder folder;
    // Clears the once-only warning state so a warning from an earlier test cannot hide this one.
    // The responder collects dialogs so they can be counted.
    resetProcessLogWarning();
    ScopedDialogResponder dialogs;
    // A file where the folder should be: the folder can be neither used nor made.
    QVERIFY(QDir(folder.file(QStringLiteral("log"))).removeRecursively());
    QFile blocker(folder.file(QStringLiteral("log")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Both calls fail. A count of zero straight after them shows the dialog is never raised inside
    // ProcessLog. QTRY_COMPARE then runs the event loop until one dialog arrives.
    QVERIFY(!ProcessLog(QStringLiteral("one")));
    QVERIFY(!ProcessLog(QStringLiteral("two")));
    QCOMPARE(dialogs.count(), 0);   // never from inside the caller
    QTRY_COMPARE(dialogs.count(), 1);
    QVERIFY(dialogs.last().text.contains(QStringLiteral("无法写入日志文件")));
    QVERIFY(dialogs.last().text.contains(QStringLiteral("Log.txt")));
    // Processing events again must not bring a second dialog for the second failure.
    QCoreApplication::processEvents();
    QCOMPARE(dialogs.count(), 1);
}

void TestProcessLog::fileIsNamedByDay()
{
    TempProgramFolder folder;
    // The day is followed by "Log.txt" with no separator. The entry pads hour, minute and second
    // to two digits, so 21:5:9 becomes 21:05:09.
    QCOMPARE(processLogFile(QDate(2014, 10, 30)), folder.file(QStringLiteral("log/2014-10-30Log.txt")));
    QCOMPARE(processLogEntry(QDateTime(QDate(2014, 10, 30), QTime(21, 5, 9)), QStringLiteral("x")),
             QStringLiteral("2014-10-30 21:05:09  x"));
}

QTEST_GUILESS_MAIN(TestProcessLog)
#include "tst_processlog.moc"
