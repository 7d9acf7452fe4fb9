// The faces the engine really draws a page's text with, read through its
// DevTools protocol: Simplified Chinese glyphs and a sans face for Latin
// words, whatever the system's locale.
#include "pages/view/BrowserView.h"
#include "pages/view/PageLoad.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QWebSocket>
#include <QtTest>

namespace {

// Written once in main before the application starts and read when the session fetches the target
// list; it stays 0 until then.
int kDevToolsPort = 0;

// A port nobody listens on now, for the engine's DevTools server.
int freePort()
{
    // Listening on port 0 lets the system choose an unused local port; the probe closes when it
    // goes out of scope, so the engine can bind that number.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// One DevTools session on the first page target; calls wait for their answer.
class DevTools
{
public:
    // Fetches the engine's target list over HTTP, then opens the WebSocket of the first target
    // whose type is page. Returns false if the list takes over 10 seconds, no page target is
    // listed, or the socket does not connect within 10 seconds; later page targets are never
    // tried.
    bool connectToPage()
    {
        QNetworkAccessManager network;
        QNetworkReply *reply =
            network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/json").arg(kDevToolsPort))));
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
            return false;
        // An answer that is not a JSON array parses to an empty array, so the loop finds nothing
        // and the method returns false.
        const QJsonArray targets = QJsonDocument::fromJson(reply->readAll()).array();
        reply->deleteLater();
        for (const QJsonValue &target : targets) {
            const QJsonObject t = target.toObject();
            if (t.value(QStringLiteral("type")).toString() != QLatin1String("page"))
                continue;
            m_socket.open(QUrl(t.value(QStringLiteral("webSocketDebuggerUrl")).toString()));
            return QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 10000);
        }
        return false;
    }

    // Sends one command with a fresh id and waits up to 10 seconds for the message that carries
    // that id. Event messages and answers to other ids are ignored. Returns that message's result
    // object, which is empty on timeout or when the answer has no result.
    QJsonObject call(const QString &method, const QJsonObject &params = {})
    {
        const int id = ++m_lastId;
        QJsonObject answer;
        // Connected before sending, so a quick answer is not missed; the handler writes into the
        // local answer by reference.
        const auto connection = QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [&](const QString &text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            if (message.value(QStringLiteral("id")).toInt() == id)
                answer = message;
        });
        m_socket.sendTextMessage(QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("method"), method},
                                      {QStringLiteral("params"), params}})
                .toJson(QJsonDocument::Compact)));
        // A timeout is not reported: answer stays empty and the caller gets an empty object.
        static_cast<void>(QTest::qWaitFor([&] { return !answer.isEmpty(); }, 10000));
        // Must run before answer leaves scope, or a late answer would write into a destroyed
        // local.
        QObject::disconnect(connection);
        return answer.value(QStringLiteral("result")).toObject();
    }

private:
    QWebSocket m_socket;
    int m_lastId = 0;
};

} // namespace

class TestPageFonts : public QObject
{
    Q_OBJECT

private slots:
    void chineseAndLatinTextUseSimplifiedChineseSansFaces_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::newRow("Chinese with full-width punctuation") << "#zh";
        QTest::newRow("Latin words") << "#latin";
        QTest::newRow("mixed in one paragraph") << "#mixed";
    }
    // Every family the engine reports for the paragraph must be the single expected one, and the
    // failure message lists them all. An empty list fails on its own, so a failed load or lookup
    // cannot pass.
    void chineseAndLatinTextUseSimplifiedChineseSansFaces()
    {
        QFETCH(QString, selector);
        QStringList used;
        for (const QJsonValue &font : fontsOf(selector))
            used << font.toObject().value(QStringLiteral("familyName")).toString();
        QVERIFY2(!used.isEmpty(), "the engine reported no font");
        for (const QString &family : used)
            QVERIFY2(family == QLatin1String("Noto Sans CJK SC"), qPrintable(used.join(QStringLiteral(", "))));
    }

private:
    // The first call creates and shows the view, loads three paragraphs, waits for
    // documentComplete, attaches the session and enables the DOM and CSS domains; later rows reuse
    // all of it. Because m_view is set before the waits, a failed setup is not repeated. Any
    // failure returns an empty array.
    QJsonArray fontsOf(const QString &selector)
    {
        if (!m_view) {
            m_view.reset(new BrowserView);
            m_view->resize(800, 600);
            m_view->show();
            QSignalSpy complete(m_view.get(), &BrowserView::documentComplete);
            WBLoadHTML(m_view.get(), QStringLiteral("<p id=zh>华法林；阿司匹林，（地高辛）。</p>"
                                                    "<p id=latin>Warfarin aspirin digoxin INR</p>"
                                                    "<p id=mixed>1、华法林 (warfarin) 的 INR 目标为 2～3；</p>"));
            if (!complete.wait(30000))
                return {};
            if (!m_tools.connectToPage())
                return {};
            m_tools.call(QStringLiteral("DOM.enable"));
            m_tools.call(QStringLiteral("CSS.enable"));
        }
        // Depth -1 requests the whole tree; each row asks again and uses the fresh root nodeId as
        // the base for its query.
        const int root = m_tools.call(QStringLiteral("DOM.getDocument"), {{QStringLiteral("depth"), -1}})
                             .value(QStringLiteral("root")).toObject().value(QStringLiteral("nodeId")).toInt();
        const int node = m_tools.call(QStringLiteral("DOM.querySelector"),
                                      {{QStringLiteral("nodeId"), root}, {QStringLiteral("selector"), selector}})
                             .value(QStringLiteral("nodeId")).toInt();
        return m_tools.call(QStringLiteral("CSS.getPlatformFontsForNode"), {{QStringLiteral("nodeId"), node}})
            .value(QStringLiteral("fonts")).toArray();
    }

    // Declared before the view, so it is constructed before the view and destroyed after it.
    TempProgramFolder m_folder;
    std::unique_ptr<BrowserView> m_view;
    DevTools m_tools;
};

int main(int argc, char *argv[])
{
    // The system's default locale, as on a fresh machine, and the engine's
    // DevTools port for this test.
    qputenv("LANG", "C.UTF-8");
    // Both variables are set before QApplication exists, so the process starts under the plain C
    // locale rather than a Chinese one.
    qputenv("LC_ALL", "C.UTF-8");
    kDevToolsPort = freePort();
    // Set before the application and the first view exist, so the engine's DevTools server listens
    // on the probed port.
    qputenv("QTWEBENGINE_REMOTE_DEBUGGING", QByteArray::number(kDevToolsPort));
    registerPageScheme();
    QApplication app(argc, argv);
    TestPageFonts test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pages_fonts.moc"
