// Error reports sent to a real feedback database: a PostgreSQL server started
// by the test, reached through the same ODBC path (QODBC) as the vendor's SQL
// Server. Values arrive byte-identical, a report of another subject is never
// overwritten, and every failure (closed port, a server that never answers, a
// statement that hangs, no server configured) ends within the time-outs with
// the local report kept, while the dialog's event loop keeps turning.
#include "PostgresCluster.h"

#include "pages/view/BrowserView.h"
#include "records/FeedbackForm.h"
#include "records/RemoteFeedback.h"
#include "shell/AppGlobals.h"
#include "shell/DialogSeam.h"
#include "store/DataModule.h"
#include "store/UserRecords.h"
#include "support/FixtureBank.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// The subject every report of these tests carries; the other-subject test tells its rows apart
// from a foreign row by this xueke.
const QString kSubject = QStringLiteral("测试科目（药学）");

// Builds a report with reasons 0 and 6 ticked and a first_Row1 holding a single quote, so every
// send also quotes that column; levelId 7 and levelType 1 are the defaults that the other-subject
// test reuses for its foreign row.
RemoteFeedback::Report report(const QString &content, qint64 levelId = 7, int levelType = 1)
{
    RemoteFeedback::Report r;
    r.lei = QStringLiteral("医药高级");
    r.xueke = kSubject;
    r.firstRow1 = QStringLiteral("第一章 总论 'A'");
    // Reasons 0 and 6 give the flag string "1000001000" in expectedRow.
    r.reasons[0] = true;
    r.reasons[6] = true;
    r.content = content;
    r.levelId = levelId;
    r.levelType = levelType;
    return r;
}

// Gives the hex of the UTF-8 bytes, the same form serverRows asks the server for, so rows compare
// as bytes and not as the driver's decoding. For example, "abc" becomes "616263".
QString hex(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toHex());
}

// What the server holds, texts as the hex of their UTF-8 bytes.
QList<QVariantList> serverRows(const PostgresCluster &pg)
{
    // Wraps a column in a conversion to the hex of its UTF-8 bytes. The concat joins the ten flag
    // columns into one digit string in box order, and the last column is the is-null test that
    // expectedRow requires to read "0".
    const QString utf8 = QStringLiteral("encode(convert_to(%1,'UTF8'),'hex')");
    return pg.rows(QStringLiteral("select ") + utf8.arg(QStringLiteral("lei")) + QStringLiteral(", ")
                   + utf8.arg(QStringLiteral("xueke")) + QStringLiteral(", ") + utf8.arg(QStringLiteral("first_Row1"))
                   + QStringLiteral(", concat(image_not_show, not_in_outline, not_in_subject, old_problem, error_word,"
                                    " train_not_stem, train_not_image, train_not_answer, train_error_word, repeat_problem), ")
                   + utf8.arg(QStringLiteral("FEEDBACK_CONTENT"))
                   + QStringLiteral(", LEVEL_ID, LEVEL_TYPE, FEEDBACK_CONTENT is null from TBL_ERROR_FEEDBACK order by id"));
}

// Builds the row that serverRows must return for r. The flags become '1' or '0' in reason order,
// the level numbers become decimal text, and "0" is used for the is-null column, so an empty
// content has to arrive as an empty text and not as NULL.
QVariantList expectedRow(const RemoteFeedback::Report &r)
{
    QString flags;
    for (bool reason : r.reasons)
        flags += reason ? QLatin1Char('1') : QLatin1Char('0');
    return {hex(r.lei), hex(r.xueke), hex(r.firstRow1), flags, hex(r.content), QString::number(r.levelId),
            QString::number(r.levelType), QStringLiteral("0")};
}

// Turns each value into a string, so the integers and booleans typed by the driver compare equal
// to the text in expectedRow.
QVariantList asText(const QVariantList &row)
{
    QVariantList out;
    for (const QVariant &v : row)
        out << v.toString();
    return out;
}

// Listens on port 0 so the system picks a free port, then reads its number; the result names a
// port on which nothing listens by the time the caller connects.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();   // closed again when the probe goes
}

// Accepts connections and never answers.
class SilentServer : public QTcpServer
{
public:
    // Listens on a localhost port that the system chooses. Each accepted socket is stored so that
    // it stays open, so a client waits for a reply instead of being refused.
    SilentServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection())
                m_clients << s;   // kept open, never written to
        });
    }
    // The failure test expects exactly one connection for each send.
    int clients() const { return int(m_clients.size()); }

private:
    QList<QTcpSocket *> m_clients;
};

// Builds an ODBC string for the PostgreSQL Unicode driver on 127.0.0.1. With the cluster's own
// port, these credentials make the "login refused" case.
QString pgConnection(quint16 port)
{
    return QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=%1;DATABASE=dizivud;UID=lumora;PWD=x;")
        .arg(port);
}

} // namespace

// One PostgresCluster serves the whole run. Before each test the table is emptied, and
// RemoteFeedback is pointed at the cluster; after each test it goes back to its built-in string.
class TestRemoteFeedback : public QObject
{
    Q_OBJECT

private slots:
    // A cluster that fails to start stops the whole test case and shows the cluster's error.
    void initTestCase()
    {
        m_pg.reset(new PostgresCluster);
        QVERIFY2(m_pg->running(), qPrintable(m_pg->error()));
    }
    void cleanupTestCase()
    {
        m_pg.reset();
    }

    void init()
    {
        // exec returns an empty string on success, so any SQL error fails the test. This drops the
        // trigger left by the hang test so that later inserts do not stall.
        QCOMPARE(m_pg->exec(QStringLiteral("drop trigger if exists stall on TBL_ERROR_FEEDBACK")), QString());
        // The table is emptied so that each test counts its rows from zero.
        QCOMPARE(m_pg->exec(QStringLiteral("truncate TBL_ERROR_FEEDBACK")), QString());
        RemoteFeedback::setConnectionString(m_pg->connectionString());
    }
    void cleanup()
    {
        // A test that sets its own connection string does not pass it on to the next test.
        RemoteFeedback::setConnectionString(RemoteFeedback::builtInConnectionString());
    }

    // ------------------------------------------------------------ the exchange

    void aReportArrivesByteIdentical_data()
    {
        // The rows cover doubled quotes, a second statement, CR/LF and tabs, surrogate pairs,
        // backslashes with % and _, a long text and an empty one.
        QTest::addColumn<QString>("content");
        QTest::newRow("plain") << QStringLiteral("abc");
        QTest::newRow("quotes") << QStringLiteral("it's \"wrong\" '' ''' ');");
        QTest::newRow("an attempt at a second statement") << QStringLiteral("x'); delete from TBL_ERROR_FEEDBACK; --");
        QTest::newRow("line breaks and tabs") << QStringLiteral("第一行\r\n第二行\n\t第三行\r");
        QTest::newRow("emoji and rare ideographs") << QStringLiteral("😀👍🏽 𠀀𪚥 ok");
        QTest::newRow("backslashes and percent") << QStringLiteral("C:\\data\\%_\\n 100%");
        // 9990 copies of U+836F plus ten digits make 10,000 QChars. At three UTF-8 bytes each this
        // is 29,980 bytes, so expectedRow compares 59,960 hex digits.
        QTest::newRow("10,000 characters") << QString(9990, QChar(0x836F)) + QStringLiteral("0123456789");
        // The empty text must come back as an empty text, because expectedRow wants the is-null
        // column to be "0".
        QTest::newRow("empty") << QStringLiteral("");
    }
    void aReportArrivesByteIdentical()
    {
        QFETCH(QString, content);
        const RemoteFeedback::Report r = report(content);
        const RemoteFeedback::Outcome outcome = RemoteFeedback::send(r);
        // outcome.error is printed when the send fails.
        QVERIFY2(outcome.sent, qPrintable(outcome.error));
        const QList<QVariantList> rows = serverRows(*m_pg);
        // Exactly one row must exist, so a content holding a second statement neither adds rows
        // nor deletes them.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(asText(rows.first()), expectedRow(r));
    }

    void theFirstReasonAloneAndNoChapterOpened()
    {
        RemoteFeedback::Report r = report(QStringLiteral("abc"));
        // All flags start at false, so ticking only index 0 must give "1000000000".
        r.reasons = {};
        r.reasons[0] = true;
        r.firstRow1 = QString();   // no chapter opened since start: an empty text, not NULL
        QVERIFY(RemoteFeedback::send(r).sent);
        // value(0) gives an empty list when there is no row, so the compare fails instead of
        // indexing out of range.
        const QVariantList row = asText(m_pg->rows(QStringLiteral(
                                                       "select concat(image_not_show, not_in_outline, not_in_subject, old_problem,"
                                                       " error_word, train_not_stem, train_not_image, train_not_answer,"
                                                       " train_error_word, repeat_problem), FEEDBACK_CONTENT,"
                                                       " first_Row1 is null, length(first_Row1) from TBL_ERROR_FEEDBACK"))
                                             .value(0));
        QCOMPARE(row, (QVariantList{QStringLiteral("1000000000"), QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("0")}));
    }

    // The question's report of this subject is edited; a report of another
    // subject with the same LEVEL_ID and tree code stays as it was.
    void aReportOfAnotherSubjectIsNeverOverwritten()
    {
        // This foreign row shares lei, LEVEL_ID 7 and LEVEL_TYPE 1 with report()'s defaults and
        // differs only in xueke. A write that matched on the level alone would change it.
        QCOMPARE(m_pg->exec(QStringLiteral(
                     "insert into TBL_ERROR_FEEDBACK (lei, xueke, first_Row1, image_not_show, FEEDBACK_CONTENT, LEVEL_ID, "
                     "LEVEL_TYPE) values ('医药高级', '其他科目', '他章', 1, '别人的', 7, 1)")),
                 QString());
        QVERIFY(RemoteFeedback::send(report(QStringLiteral("第一次"))).sent);
        const RemoteFeedback::Report second = report(QStringLiteral("第二次"));
        // A second send for the same subject and level edits the first row, which is why three
        // rows are expected and not four.
        QVERIFY(RemoteFeedback::send(second).sent);
        // Another question of this subject is a report of its own.
        QVERIFY(RemoteFeedback::send(report(QStringLiteral("别的题"), 7, 2)).sent);

        const QList<QVariantList> rows = m_pg->rows(QStringLiteral(
            "select xueke, FEEDBACK_CONTENT, LEVEL_TYPE from TBL_ERROR_FEEDBACK order by id"));
        // The rows come in id order: the foreign row, the edited row, then the LEVEL_TYPE 2 row.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(asText(rows[0]), (QVariantList{QStringLiteral("其他科目"), QStringLiteral("别人的"), QStringLiteral("1")}));
        QCOMPARE(asText(rows[1]), (QVariantList{kSubject, QStringLiteral("第二次"), QStringLiteral("1")}));
        QCOMPARE(asText(rows[2]), (QVariantList{kSubject, QStringLiteral("别的题"), QStringLiteral("2")}));
        // Row 1 is the edited row; its bytes and flags must equal the second report's.
        QCOMPARE(asText(serverRows(*m_pg).value(1)), expectedRow(second));
    }

    void failuresEndWithinTheTimeOuts_data()
    {
        // how chooses the connection string in the if chain below. "no table" falls to the last
        // branch, which uses the cluster's "postgres" database instead of the test database.
        QTest::addColumn<QString>("how");
        QTest::newRow("closed port") << "closed";
        QTest::newRow("server that accepts and never answers") << "silent";
        QTest::newRow("login refused") << "password";
        QTest::newRow("statement rejected") << "no table";
        QTest::newRow("no feedback database configured") << "none";
        // The production driver (FreeTDS, for SQL Server) keeps the same time-outs.
        QTest::newRow("FreeTDS: closed port") << "tds closed";
        QTest::newRow("FreeTDS: server that accepts and never answers") << "tds silent";
    }
    void failuresEndWithinTheTimeOuts()
    {
        QFETCH(QString, how);
        // It is built for every row so that its port exists; only the two silent cases connect to
        // it.
        SilentServer silent;
        // "closed" uses a port with no listener, "password" uses the real server with
        // pgConnection's credentials, "none" uses an empty string, and the "tds" rows use FreeTDS
        // on the silent port or a closed one.
        if (how == QLatin1String("closed"))
            RemoteFeedback::setConnectionString(pgConnection(closedPort()));
        else if (how == QLatin1String("silent"))
            RemoteFeedback::setConnectionString(pgConnection(silent.serverPort()));
        else if (how == QLatin1String("password"))
            RemoteFeedback::setConnectionString(pgConnection(m_pg->port()));
        else if (how == QLatin1String("none"))
            RemoteFeedback::setConnectionString(QString());
        else if (how.startsWith(QLatin1String("tds")))
            RemoteFeedback::setConnectionString(
                QStringLiteral("DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=%1;DATABASE=dizivud;UID=sa;PWD=x;TDS_Version=7.4")
                    .arg(how.endsWith(QLatin1String("silent")) ? silent.serverPort() : closedPort()));
        else
            RemoteFeedback::setConnectionString(m_pg->connectionString(QStringLiteral("postgres")));

        // The caller's event loop keeps turning while it waits.
        int ticks = 0;
        // The ticker fires every 100 ms; ticks grows only if send keeps processing events while it
        // waits.
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(100);
        const RemoteFeedback::Outcome outcome = RemoteFeedback::send(report(QStringLiteral("abc")));

        // A server that never answers is given up (the connection time-out)
        // instead of holding the program; the window went on meanwhile.
        QVERIFY(!outcome.sent);
        // Every failure must carry a message.
        QVERIFY(!outcome.error.isEmpty());
        // Only the silent cases are sure to last beyond a tick. They also require exactly one
        // connection to have been made.
        if (how.endsWith(QLatin1String("silent"))) {
            QCOMPARE(silent.clients(), 1);
            QVERIFY(ticks > 0);
        }
        // Nothing reached the test database in any case.
        QCOMPARE(serverRows(*m_pg).size(), 0);
    }

    // A statement that does not end is cancelled by the command time-out.
    void theCommandTimeOutEndsAStatementThatHangs()
    {
        // The trigger function sleeps 60 s before each insert, so only a cancellation by the
        // command time-out lets send return.
        QCOMPARE(m_pg->exec(QStringLiteral("create or replace function stall() returns trigger language plpgsql as "
                                           "$$ begin perform pg_sleep(60); return new; end $$")),
                 QString());
        QCOMPARE(m_pg->exec(QStringLiteral("create trigger stall before insert on TBL_ERROR_FEEDBACK "
                                           "for each row execute function stall()")),
                 QString());
        const RemoteFeedback::Outcome outcome = RemoteFeedback::send(report(QStringLiteral("abc")));
        QVERIFY(!outcome.sent);
        // The cancelled insert left no row behind.
        QCOMPARE(serverRows(*m_pg).size(), 0);
        // The server was told to stop: no insert is left running there.
        const QString running = QStringLiteral("select count(*) from pg_stat_activity where state='active' "
                                               "and pid<>pg_backend_pid() and query ilike '%insert into TBL_ERROR_FEEDBACK%'");
        // The check is retried for up to 5000 ms, since the server may take a moment to end the
        // cancelled statement. The trigger stays in place until the next init drops it.
        QTRY_COMPARE_WITH_TIMEOUT(m_pg->rows(running).value(0).value(0).toString(), QStringLiteral("0"), 5000);
    }

    // ------------------------------------------------------------ the dialog

    void theDialogStoresSendsAndTells()
    {
        // The row check at the end shows that kemu and first_Row1 are sent as xueke and
        // first_Row1.
        ProgramOnBank program;
        kemu = kSubject;
        first_Row1 = QStringLiteral("单选甲");
        {
            // The row check shows that the first two values come back as LEVEL_ID and LEVEL_TYPE.
            TFrm_Feedback dialog({1, 1, 103});
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // A click on a reason's caption ticks it.
            QTest::mouseClick(dialog.ck_image_not_show, Qt::LeftButton, {}, QPoint(120, 10));
            QVERIFY(dialog.ck_image_not_show->isChecked());
            dialog.Memo1->setPlainText(QStringLiteral("abc"));
            // The click returns once the send has ended: the message has been recorded, the dialog
            // is accepted and it is hidden.
            QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
            QCOMPARE(program.dialogs().texts(), QStringList{QStringLiteral("错题反馈成功！")});
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(!dialog.isVisible());
        }
        // The local copy holds only reason 0 and the content; the other fields keep their
        // defaults.
        UserRecords::ErrorReport local;
        local.reasons[0] = true;
        local.content = QStringLiteral("abc");
        // The report is kept in the local store as well as on the server.
        QCOMPARE(UserRecords::errorReportOf(Dm_Sqlite->UniConnection_Lm, 1, 1).value(), local);
        QCOMPARE(asText(m_pg->rows(QStringLiteral("select xueke, first_Row1, image_not_show, not_in_outline, FEEDBACK_CONTENT,"
                                                  " LEVEL_ID, LEVEL_TYPE from TBL_ERROR_FEEDBACK"))
                            .value(0)),
                 (QVariantList{kSubject, QStringLiteral("单选甲"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("abc"),
                               QStringLiteral("1"), QStringLiteral("1")}));
    }

    // The server does not answer: the dialog stays responsive, refuses to
    // close while it waits, tells the failure within the time-outs and keeps
    // the local report, which the next opening shows.
    void aFailedSendingKeepsTheLocalReport()
    {
        // The silent server keeps the send waiting until the connection time-out.
        ProgramOnBank program;
        SilentServer silent;
        RemoteFeedback::setConnectionString(pgConnection(silent.serverPort()));
        kemu = kSubject;
        // These are captured by reference inside the dialog's scope and checked after the dialog
        // is gone.
        int ticks = 0;
        bool closeRefused = false;
        bool buttonsDisabled = false;
        {
            TFrm_Feedback dialog({2, 1, 103});
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.ck_old_problem->setChecked(true);
            dialog.ck_repeat_problem->setChecked(true);
            dialog.Memo1->setPlainText(QStringLiteral("选项重复 'x'"));
            QTimer ticker;
            // On the fifth tick, about 500 ms after sending started, the handler records whether
            // both buttons are off. It then tries reject and close; the close counts as refused
            // only if the dialog is still visible and still sending.
            connect(&ticker, &QTimer::timeout, [&] {
                ++ticks;
                if (ticks == 5) {
                    buttonsDisabled = !dialog.SpeedButton1->isEnabled() && !dialog.SpeedButton2->isEnabled();
                    dialog.reject();
                    dialog.close();
                    closeRefused = dialog.isVisible() && dialog.sending();
                }
            });
            // The ticker starts only on sendingStarted, so the ticks count time spent inside the
            // send.
            connect(&dialog, &TFrm_Feedback::sendingStarted, &ticker, [&ticker] { ticker.start(100); });
            QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
            // The failure is told with the failure text, after which the dialog is hidden.
            QCOMPARE(program.dialogs().texts(), QStringList{QStringLiteral("错题反馈失败！")});
            QVERIFY(!dialog.isVisible());
        }
        // The window went on while the dialog waited: its timer ran, the
        // buttons were off and closing was refused until the send ended.
        QVERIFY(buttonsDisabled);
        QVERIFY(closeRefused);
        // The failure is also written to today's log.
        QVERIFY(TempProgramFolder::todaysLog().contains(QStringLiteral("错题反馈失败：")));

        // Opening the same question again reads the kept local report.
        TFrm_Feedback again({2, 1, 103});
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QStringList ticked;
        // The ticked boxes are collected in the order reasons() returns them.
        for (QCheckBox *box : again.reasons())
            if (box->isChecked())
                ticked << box->objectName();
        QCOMPARE(ticked, (QStringList{QStringLiteral("ck_old_problem"), QStringLiteral("ck_repeat_problem")}));
        QCOMPARE(again.Memo1->toPlainText(), QStringLiteral("选项重复 'x'"));
        // The test expects IfExist to be 1 once a local report exists for the question.
        QCOMPARE(again.IfExist, 1);
    }

private:
    std::unique_ptr<PostgresCluster> m_pg;
};

int main(int argc, char **argv)
{
    registerPageScheme();
    // The dialog tests need a QApplication; qExec runs each private slot in turn.
    QApplication app(argc, argv);
    TestRemoteFeedback test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_remotefeedback.moc"
