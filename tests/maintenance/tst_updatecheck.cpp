// The update check against a real HTTP server on 127.0.0.1: dates compared
// as dates, unreadable published dates and every kind of bad server ending
// quietly without blocking the window, the updater started (detached, without
// the program's lock) only for a newer date; the manual check's messages; the
// main window's timer and toolbar picture.
#include "app/kit/SingleInstance.h"
#include "maintenance/UpdateCheck.h"
#include "mainwindow/MainForm.h"
#include "pages/view/BrowserView.h"
#include "shell/AppGlobals.h"
#include "shell/DialogSeam.h"
#include "shell/PictureButton.h"
#include "store/DataModule.h"
#include "support/Files.h"
#include "support/FixtureBank.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {

// Written as the published file before every automatic check, so a failed download shows as the
// file still holding exactly these bytes.
const QByteArray kEarlierTmpIni = "[File1]\r\nDate=2000-01-01\r\n";
// The default path the server is asked for; the one-redirect case asks for a path under /old/
// first and is sent on to this one, and the main-window test expects a GET of this path.
const QString kVersionPath = QStringLiteral("/zavuv/test_yx/Predate.ini");

// A small HTTP server that misbehaves on request.
class TestServer : public QObject
{
public:
    // Reply sends the status and body, then closes. Stall reads the request and never answers.
    // Drip announces 100000 bytes, then sends one space every 100 ms. RedirectLoop answers every
    // request with a 302 to the same URL. RedirectOnce redirects only paths under /old/. Huge
    // streams 20 MiB with no length and closes. HugeDeclared announces the same 20971520 bytes in
    // Content-Length and streams them.
    enum Mode { Reply, Stall, Drip, RedirectLoop, RedirectOnce, Huge, HugeDeclared };

    // Listens on the loopback address on a port the system chooses; url() reads that port back, so
    // tests never depend on a fixed port.
    TestServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        // Takes every pending connection, not just the first, so no client is left unanswered when
        // several arrive together.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // With the server as parent, each socket and the timers and connections hung on it
                // are deleted with the server at the end of the test.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
            }
        });
    }

    // The tests set these fields before the client connects; readRequest reads them for each
    // request.
    Mode mode = Reply;
    int status = 200;
    QByteArray body;
    // The full header block of each request, in arrival order; tests use it to check the request
    // headers and to count requests.
    QList<QByteArray> requests;

    QString url(const QString &path = kVersionPath) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

private:
    // Bytes are gathered per socket until the blank line that ends the headers; only then is the
    // request recorded and answered.
    void readRequest(QTcpSocket *socket)
    {
        QByteArray &head = m_heads[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        requests << head;
        // The second space-separated token of the request line; "GET /old/Predate.ini HTTP/1.1"
        // gives "/old/Predate.ini".
        const QByteArray path = head.split(' ').value(1);
        // Cleared so that a later request on the same connection starts from an empty head.
        head.clear();
        switch (mode) {
        case Reply:
            send(socket, status, body);
            break;
        // The connection stays open and silent, so only the client's own timeout can end the
        // download.
        case Stall:
            break;
        case RedirectLoop:
            redirect(socket, url());
            break;
        case RedirectOnce:
            // The first request goes to /old/ and gets a 302 to the default path; that second
            // request gets the body with status 200, whatever the status field holds.
            if (path.startsWith("/old/"))
                redirect(socket, url());
            else
                send(socket, 200, body);
            break;
        case Drip: {
            // The announced length is far more than is ever sent, so the reply keeps making
            // progress but never completes; the timer is parented to the socket and stops with it.
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n[File1]\r\n");
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] { socket->write(" "); });
            timer->start(100);
            break;
        }
        case Huge:
        case HugeDeclared: {
            // Without a Content-Length the size only shows as the bytes arrive; with it, the size
            // is known from the header alone.
            socket->write(mode == Huge ? QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")
                                       : QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 20971520\r\n\r\n"));
            // The count lives on the heap so the first call and every copy of the lambda held by
            // the connection share one counter; it is freed when the socket is destroyed.
            auto *left = new qint64(20 * 1024 * 1024);
            const auto more = [socket, left] {
                // A 64 KiB chunk is written only while no more than 256 KiB is waiting, so about
                // 320 KiB is buffered at most; after 320 chunks (20 MiB / 64 KiB) the count
                // reaches zero and writing stops.
                if (*left <= 0 || socket->bytesToWrite() > 256 * 1024)
                    return;
                const QByteArray chunk(64 * 1024, 'x');
                socket->write(chunk);
                *left -= chunk.size();
            };
            // Each drain of written bytes calls more() again; with the socket as context, the
            // connection ends with the socket.
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            connect(socket, &QObject::destroyed, [left] { delete left; });
            // Starts the stream; every later chunk is triggered by bytesWritten.
            more();
            break;
        }
        }
    }

    // A complete reply with Content-Length and Connection: close; disconnectFromHost closes only
    // after the pending bytes are written. The reason phrase is always "Status", whatever the
    // code.
    static void send(QTcpSocket *socket, int status, const QByteArray &body)
    {
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: text/plain\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    // A 302 with an empty body and an absolute Location; since the target is the default path, a
    // loop keeps redirecting there.
    static void redirect(QTcpSocket *socket, const QString &to)
    {
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + to.toUtf8() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_heads;
};

// The local date moved by the given number of days, written zero-padded as yyyy-MM-dd.
QString dayText(int offsetFromToday)
{
    return QDate::currentDate().addDays(offsetFromToday).toString(QStringLiteral("yyyy-MM-dd"));
}

// "TODAY+n" / "TODAY-n" stand for dates around the day the test runs.
QByteArray withDays(QByteArray text)
{
    // Only offsets 1 to 3 are replaced; any other TODAY marker stays in the text as it is.
    for (int n = 1; n <= 3; ++n) {
        text.replace("TODAY+" + QByteArray::number(n), dayText(n).toLatin1());
        text.replace("TODAY-" + QByteArray::number(n), dayText(-n).toLatin1());
    }
    return text;
}

// Wraps a date in a [File1] section with CRLF line ends, after the TODAY markers are replaced.
QByteArray versionFile(const QByteArray &date)
{
    return "[File1]\r\nDate=" + withDays(date) + "\r\n";
}

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    // XDG_RUNTIME_DIR is pointed at a private folder before the single-instance lock is taken, so
    // the lock file lands there; the lock is then held for the whole run, and
    // updaterRunsDetachedWithoutTheLock checks that the updater does not carry it.
    void initTestCase()
    {
        // A lock of our own, away from other tests running at the same time.
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QVERIFY(IsOneInstance());
        QVERIFY(InstanceLockFile().startsWith(m_runtime.path()));
    }

    // Each test gets a fresh program folder, which sExePath points the code at; the probe is
    // copied in as app_upd with its own permissions so it stays executable, and the connectivity
    // probe answers yes so checks go on to the network.
    void init()
    {
        m_folder.reset(new TempProgramFolder);
        sExePath = m_folder->path();
        m_dialogs.reset(new ScopedDialogResponder);
        QFile::copy(QStringLiteral(LUMORA_UPDATER_PROBE), updater());
        QFile::setPermissions(updater(), QFile::permissions(QStringLiteral(LUMORA_UPDATER_PROBE)));
        UpdateCheck::setConnectivityProbe([] { return true; });
    }

    // The window and data module go first, then the dialog responder and the globals; the folder
    // is removed last, after everything that was pointed at it.
    void cleanup()
    {
        UpdateCheck::setConnectivityProbe({});
        delete Frm_Main;
        delete Dm_Sqlite;
        m_dialogs.reset();
        sExePath.clear();
        sChkURL.clear();
        m_folder.reset();
    }

    // One-digit months and days and blanks around the text are accepted; an impossible calendar
    // day, words, HTML and empty text give a null QDate.
    void datesCompareAsDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("two digits") << "2026-09-01" << QDate(2026, 9, 1);
        QTest::newRow("one-digit month and day") << "2026-9-1" << QDate(2026, 9, 1);
        QTest::newRow("blanks around") << "  2026-10-1 " << QDate(2026, 10, 1);
        QTest::newRow("impossible day") << "2026-02-30" << QDate();
        QTest::newRow("words") << "next week" << QDate();
        QTest::newRow("html") << "<html>" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void datesCompareAsDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        // Rows expecting QDate() pass only when parseDate returns an invalid date.
        QCOMPARE(UpdateCheck::parseDate(text), date);
    }

    // The BOM and the comment line are skipped, a Date in another section is ignored, section and
    // key names match in any case, blanks and quotes around the value are removed, and the first
    // Date in the section wins over the later one; a missing section, or text with no section at
    // all, gives a null string.
    void iniValuesAreFoundLikeOnWindows()
    {
        const QByteArray ini = "\xEF\xBB\xBF; version file\r\n[Other]\r\nDate=1999-1-1\r\n"
                               "[file1]\r\n  date = \"2026-3-4\" \r\nDate=2030-1-1\r\n";
        QCOMPARE(UpdateCheck::iniValue(ini, QStringLiteral("File1"), QStringLiteral("Date")), QStringLiteral("2026-3-4"));
        QVERIFY(UpdateCheck::iniValue(ini, QStringLiteral("File2"), QStringLiteral("Date")).isNull());
        QVERIFY(UpdateCheck::iniValue("<html><body>Date=2026-1-1</body></html>", QStringLiteral("File1"),
                                      QStringLiteral("Date")).isNull());
    }

    // "installed" holds the contents of predate.ini, or "-" when there is none, in which case the
    // published date is compared with today. The one-digit-month rows show that the comparison
    // uses dates: a two-digit month sorts before a one-digit one as text, yet it is the later
    // date. Mode -1 stands for the closed port.
    void automaticCheck_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("installed");   // "-": no predate.ini
        QTest::addColumn<int>("outcome");
        using O = TUpdateCheck::Outcome;
        const QByteArray none;
        QTest::newRow("newer") << int(TestServer::Reply) << 200 << versionFile("2026-03-02") << versionFile("2026-03-01")
                               << int(O::UpdateStarted);
        QTest::newRow("equal") << int(TestServer::Reply) << 200 << versionFile("2026-03-01") << versionFile("2026-03-01")
                               << int(O::UpToDate);
        QTest::newRow("older") << int(TestServer::Reply) << 200 << versionFile("2026-02-28") << versionFile("2026-03-01")
                               << int(O::UpToDate);
        QTest::newRow("no predate.ini, published before today")
            << int(TestServer::Reply) << 200 << versionFile("TODAY-1") << QByteArray("-") << int(O::UpToDate);
        QTest::newRow("no predate.ini, published after today")
            << int(TestServer::Reply) << 200 << versionFile("TODAY+1") << QByteArray("-") << int(O::UpdateStarted);
        QTest::newRow("one-digit months, the later month published")
            << int(TestServer::Reply) << 200 << versionFile("2026-10-1") << versionFile("2026-9-1") << int(O::UpdateStarted);
        QTest::newRow("one-digit months, the earlier month published")
            << int(TestServer::Reply) << 200 << versionFile("2026-9-1") << versionFile("2026-10-1") << int(O::UpToDate);
        QTest::newRow("HTML error page")
            << int(TestServer::Reply) << 200 << QByteArray("<html><body><h1>Service Unavailable</h1></body></html>")
            << versionFile("2020-01-01") << int(O::Unreadable);
        QTest::newRow("missing key") << int(TestServer::Reply) << 200 << QByteArray("[File1]\r\nVersion=2.0\r\n")
                                     << versionFile("2020-01-01") << int(O::Unreadable);
        QTest::newRow("garbage date") << int(TestServer::Reply) << 200 << versionFile("soon")
                                      << versionFile("2020-01-01") << int(O::Unreadable);
        QTest::newRow("error status") << int(TestServer::Reply) << 404 << versionFile("2099-01-01")
                                      << versionFile("2020-01-01") << int(O::DownloadFailed);
        QTest::newRow("one redirect") << int(TestServer::RedirectOnce) << 200 << versionFile("2099-01-01")
                                      << versionFile("2020-01-01") << int(O::UpdateStarted);
        QTest::newRow("redirect loop") << int(TestServer::RedirectLoop) << 200 << none << versionFile("2020-01-01")
                                       << int(O::DownloadFailed);
        QTest::newRow("stalled server") << int(TestServer::Stall) << 200 << none << versionFile("2020-01-01")
                                        << int(O::DownloadFailed);
        QTest::newRow("dripping server") << int(TestServer::Drip) << 200 << none << versionFile("2020-01-01")
                                         << int(O::DownloadFailed);
        QTest::newRow("20 MB body") << int(TestServer::Huge) << 200 << none << versionFile("2020-01-01")
                                    << int(O::DownloadFailed);
        QTest::newRow("20 MB announced") << int(TestServer::HugeDeclared) << 200 << none << versionFile("2020-01-01")
                                         << int(O::DownloadFailed);
        QTest::newRow("closed port") << -1 << 200 << none << versionFile("2020-01-01") << int(O::DownloadFailed);
    }
    void automaticCheck()
    {
        QFETCH(int, mode);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, installed);
        QFETCH(int, outcome);
        TestServer server;
        server.mode = TestServer::Mode(qMax(mode, 0));
        server.status = status;
        server.body = body;
        QString url = server.url(mode == TestServer::RedirectOnce ? QStringLiteral("/old/Predate.ini") : kVersionPath);
        // The temporary server's port is read, and the port is closed again when the server leaves
        // this block, so the URL points at a port with no listener while the main server stays in
        // Reply mode.
        if (mode < 0) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            url = QStringLiteral("http://127.0.0.1:%1%2").arg(closed.serverPort()).arg(kVersionPath);
        }
        // Pre-filled so the comparison further down can tell whether the download replaced the
        // file.
        writeFile(UpdateCheck::publishedFile(), kEarlierTmpIni);
        if (installed != "-")
            writeFile(UpdateCheck::installedFile(), installed);

        QWidget owner;
        TUpdateCheck check(&owner);
        // Small limits, so the stalled, dripping and huge servers fail within the 15 s wait below.
        check.setLimits(UpdateCheck::Limits{500, 2000, 3, 64 * 1024});
        QSignalSpy finished(&check, &TUpdateCheck::finished);
        check.automaticCheck(url);
        // The check runs in the background: the window goes on meanwhile.
        QVERIFY(check.running());
        QVERIFY(finished.isEmpty());
        QVERIFY(finished.wait(15000));
        // The Outcome is the first argument of finished; it is compared as an int because the data
        // column is an int.
        QCOMPARE(int(finished.constFirst().constFirst().value<TUpdateCheck::Outcome>()), outcome);

        const bool update = outcome == int(TUpdateCheck::Outcome::UpdateStarted);
        // A newer date gives one plain box with the update message and the "信息" title, then the
        // detached probe writes its marker; every other outcome shows no dialog and leaves no
        // marker.
        if (update) {
            QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("软件需要更新")});
            QCOMPARE(m_dialogs->last().kind, DialogSeam::Kind::PlainBox);
            QCOMPARE(m_dialogs->last().title, QStringLiteral("信息"));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()), 10000);
        } else {
            QCOMPARE(m_dialogs->texts(), QStringList());
            QVERIFY(!QFile::exists(marker()));
        }
        // The body is kept as it came; a failed download keeps the earlier file.
        const bool fetched = outcome != int(TUpdateCheck::Outcome::DownloadFailed);
        // The fetched body is stored byte for byte, even when it is unreadable; only
        // DownloadFailed leaves the earlier file in place.
        QCOMPARE(readFile(UpdateCheck::publishedFile()), fetched ? body : kEarlierTmpIni);
        if (outcome == int(TUpdateCheck::Outcome::DownloadFailed) || outcome == int(TUpdateCheck::Outcome::Unreadable))
            QVERIFY(TempProgramFolder::todaysLog().contains(QStringLiteral("软件升级检查")));
        // The closed-port row is skipped, since the test server received nothing then.
        if (mode >= 0) {
            QVERIFY(!server.requests.isEmpty());
            const QByteArray request = server.requests.constFirst();
            QVERIFY(request.startsWith("GET /"));
            QVERIFY(request.contains("User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"));
            QVERIFY(request.contains("Accept: text/html, */*\r\n"));
            // The request and at most three redirects; the network layer may
            // send one of them again when the server closes a connection.
            QVERIFY2(server.requests.size() <= 8, qPrintable(QString::number(server.requests.size())));
        }
        // After finished has been emitted, the check no longer reports itself as running.
        QVERIFY(!check.running());
    }

    // The lock has been held since initTestCase. The probe's report lists the target of each
    // descriptor it holds, and none may name the lock; its parent must not be this test process.
    // Once app_upd is removed, the start fails and the log names the missing program.
    void updaterRunsDetachedWithoutTheLock()
    {
        QVERIFY(UpdateCheck::startUpdater());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()), 10000);
        const QString report = QString::fromLocal8Bit(readFile(marker()));
        QVERIFY2(!report.contains(QStringLiteral("LM_MUTEX")), qPrintable(report));
        QVERIFY(!report.contains(QStringLiteral("ppid %1\n").arg(::getpid())));

        // Without the program beside it, nothing starts; the log says why.
        QFile::remove(updater());
        QVERIFY(!UpdateCheck::startUpdater());
        QVERIFY(TempProgramFolder::todaysLog().contains(QStringLiteral("app_upd")));
    }

    // "fetched" holds the contents of tmp.ini, or "-" when there is none. Without a server the
    // message reads as up to date but the outcome is NoServer; an unreadable file also reads as up
    // to date; a missing updater still shows the update message, with the outcome UpdaterMissing.
    void manualCheck_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QByteArray>("fetched");   // "-": no tmp.ini
        QTest::addColumn<bool>("updaterThere");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("outcome");
        using O = TUpdateCheck::Outcome;
        const QByteArray installed = versionFile("2026-03-01");
        QTest::newRow("no update server") << false << true << versionFile("2099-01-01") << true << "已经是最新版本"
                                          << int(O::NoServer);
        QTest::newRow("no connection") << true << false << versionFile("2099-01-01") << true << "请检查网络连接"
                                       << int(O::NoConnection);
        QTest::newRow("nothing fetched yet") << true << true << QByteArray("-") << true << "已经是最新版本"
                                             << int(O::UpToDate);
        QTest::newRow("newer fetched") << true << true << versionFile("2026-3-2") << true << "软件需要更新"
                                       << int(O::UpdateStarted);
        QTest::newRow("same fetched") << true << true << installed << true << "已经是最新版本" << int(O::UpToDate);
        QTest::newRow("error page fetched") << true << true << QByteArray("<html>503</html>") << true
                                            << "已经是最新版本" << int(O::Unreadable);
        QTest::newRow("updater missing") << true << true << versionFile("2099-01-01") << false << "软件需要更新"
                                         << int(O::UpdaterMissing);
    }
    // The URL with a scheme and host stands for a configured server and the bare path for none;
    // the manual check only compares files already on disk.
    void manualCheck()
    {
        QFETCH(bool, server);
        QFETCH(bool, connected);
        QFETCH(QByteArray, fetched);
        QFETCH(bool, updaterThere);
        QFETCH(QString, message);
        QFETCH(int, outcome);
        writeFile(UpdateCheck::installedFile(), versionFile("2026-03-01"));
        if (fetched != "-")
            writeFile(UpdateCheck::publishedFile(), fetched);
        if (!updaterThere)
            QFile::remove(updater());
        UpdateCheck::setConnectivityProbe([connected] { return connected; });

        QWidget owner;
        TUpdateCheck check(&owner);
        const QString url = server ? QStringLiteral("http://127.0.0.1:9/zavuv/test_yx/Predate.ini")
                                   : QStringLiteral("/zavuv/test_yx/Predate.ini");
        // Unlike automaticCheck, manualCheck returns its outcome directly.
        QCOMPARE(int(check.manualCheck(url)), outcome);

        QCOMPARE(m_dialogs->texts(), QStringList{message});
        // Manual checks answer with a program box in mode 0, where the automatic check uses a
        // plain box.
        QCOMPARE(m_dialogs->last().kind, DialogSeam::Kind::ProgramBox);
        QCOMPARE(m_dialogs->last().mode, 0);
        if (outcome == int(TUpdateCheck::Outcome::UpdateStarted))
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()), 10000);
        else
            QVERIFY(!QFile::exists(marker()));
        // Nothing is fetched and nothing is written.
        QCOMPARE(readFile(UpdateCheck::publishedFile()), fetched == "-" ? QByteArray("<missing>") : fetched);
    }

    // Builds a bank and opens the main window, whose Timer2 must be a running single-shot 1000 ms
    // timer once it is shown. Without a configured server the toolbar picture only reports up to
    // date; with one, the timer's check makes a single request and starts the updater, and a later
    // toolbar click compares the stored file without asking again.
    void mainWindowChecksOnceAfterShowAndOnTheToolbar()
    {
        m_folder->copyProgramPictures();
        buildBankInto(m_folder->path(), sourceFile(QStringLiteral("tests/fixtures/small_bank.json")));
        Dm_Sqlite = new TDm_Sqlite;
        Dm_Sqlite->DataModuleCreate();
        Frm_Main = new TFrm_Main;
        Frm_Main->show();
        QVERIFY(QTest::qWaitForWindowExposed(Frm_Main));
        QTimer *timer = Frm_Main->Timer2;
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 1000);

        // This build has no update server: the toolbar says so.
        if (!TUpdateCheck::hasServer(sChkURL)) {
            QTest::mouseClick(Frm_Main->Img_SoftUpdate, Qt::LeftButton);
            QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("已经是最新版本")});
            m_dialogs->clear();
        }

        // With a server, the timer's check fetches, tells and starts the updater.
        TestServer server;
        server.body = versionFile("2099-01-01");
        // Stopped before sChkURL changes, so the timeout still pending from show cannot run
        // against the build's own URL; start() reuses the same 1000 ms interval.
        timer->stop();
        sChkURL = server.url();
        QSignalSpy finished(Frm_Main->updateCheck, &TUpdateCheck::finished);
        timer->start();
        QVERIFY(finished.wait(15000));
        QCOMPARE(finished.constFirst().constFirst().value<TUpdateCheck::Outcome>(), TUpdateCheck::Outcome::UpdateStarted);
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(server.requests.constFirst().startsWith("GET " + kVersionPath.toLatin1() + " "));
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("软件需要更新")});
        QCOMPARE(m_dialogs->last().title, QStringLiteral("信息"));
        // Single-shot: after it has fired once, the timer is no longer active.
        QVERIFY(!timer->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()), 10000);

        // The toolbar compares what was fetched, without fetching again.
        QFile::remove(marker());
        m_dialogs->clear();
        QTest::mouseClick(Frm_Main->Img_SoftUpdate, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("软件需要更新")});
        QCOMPARE(m_dialogs->last().kind, DialogSeam::Kind::ProgramBox);
        // Still one request: the toolbar read the file the timer's check had stored.
        QCOMPARE(server.requests.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker()), 10000);
    }

private:
    // The probe writes its marker beside itself, so both paths live in the per-test program
    // folder.
    QString updater() const { return m_folder->file(QStringLiteral("app_upd")); }
    QString marker() const { return m_folder->file(QStringLiteral("app_upd.ran")); }

    // m_runtime lives for the whole run and holds the lock; the folder and the dialog responder
    // are recreated in each init.
    QTemporaryDir m_runtime;
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<ScopedDialogResponder> m_dialogs;
};

// The page scheme is registered before the QApplication is created; qExec then runs the test
// object with the command-line arguments.
int main(int argc, char **argv)
{
    registerPageScheme();
    QApplication app(argc, argv);
    TestUpdateCheck test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_updatecheck.moc"
