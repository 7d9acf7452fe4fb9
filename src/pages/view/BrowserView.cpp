#include "pages/view/BrowserView.h"

#include "pages/PageFrame.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebChannel>

#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcBrowser, "lumora.browser")

const QByteArray kScheme = QByteArrayLiteral("lumora-page");

// How long loading a new page waits for reads still running on the old one.
constexpr int kSettleTimeoutMs = 5000;

// The page markup calls window.location.href('<url>') as a function, which
// Chromium rejects; in the markup (inside tags: the event handlers of buttons
// and options) that call form becomes location.assign, which navigates. Text
// between tags is never touched: a question may well quote such a call.
QString withLocationCalls(const QString &document)
{
    static const QString call = QStringLiteral("window.location.href(");
    static const QString replacement = QStringLiteral("window.location.assign(");
    QString out;
    int from = 0;
    for (int at = document.indexOf(call); at >= 0; at = document.indexOf(call, at + call.size())) {
        // Inside a tag: the nearest '<' before it comes after the nearest '>'.
        const int open = document.lastIndexOf(QLatin1Char('<'), at);
        const int close = document.lastIndexOf(QLatin1Char('>'), at);
        if (open < 0 || open < close)
            continue;
        if (out.isEmpty())
            out.reserve(document.size() + 1024);
        out += QStringView(document).mid(from, at - from);
        out += replacement;
        from = at + call.size();
    }
    if (from == 0)
        return document;
    out += QStringView(document).mid(from);
    return out;
}

// The page's base address: an anchor such as "#point_5" resolves against it,
// not against the page, and then means a place in this page.
QUrl baseAddressOf(const QString &document)
{
    static const QRegularExpression base(QStringLiteral(R"re(<base\s+href\s*=\s*"([^"]*)")re"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto match = base.match(QStringView(document).left(4096));
    return match.hasMatch() ? QUrl(match.captured(1)) : QUrl();
}

// document.selection.empty(), which the body's onselect handler calls, for a
// browser that has no document.selection.
const char kSelectionShim[] = R"(
(function () {
    if (document.selection) return;
    Object.defineProperty(document, 'selection', {
        value: { empty: function () { var s = window.getSelection(); if (s) s.removeAllRanges(); } },
        configurable: true
    });
})();
)";

// Pages above this size are handed over in a private file: the engine reads a
// file in one stream, whereas a page served by a scheme handler arrives in
// slices it lays out one after another (a 5 MB page took twice as long, a
// 1 MB page a third longer).
constexpr int kLargePageBytes = 256 * 1024;

// A file only this user can read, in the user's runtime folder (memory on
// most systems), removed again when the view moves on to another page.
std::unique_ptr<QTemporaryFile> largePageFile(const QByteArray &bytes)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    auto file = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/lumora-page-XXXXXX.html"));
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush()) {
        qCWarning(lcBrowser) << "cannot hand a large page over in a file:" << file->errorString();
        return nullptr; // served from memory instead
    }
    file->close();
    return file;
}

bool isAllowedRequest(const QUrl &url)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String(kScheme) || scheme == QLatin1String("file") || scheme == QLatin1String("data"))
        return true;
    return scheme == QLatin1String("about") && url.path() == QLatin1String("blank");
}

} // namespace

QString jsString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // "[...]" -> the quoted string inside
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

void registerPageScheme()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // LocalAccessAllowed: the page may load pictures from the program folder (file:).
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

// Serves the view's current document from memory.
class BrowserView::PageSchemeHandler final : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void setDocument(const QUrl &url, const QByteArray &bytes, const QByteArray &contentType)
    {
        m_url = url;
        m_bytes = bytes;
        m_contentType = contentType;
    }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        if (job->requestUrl() != m_url || job->requestMethod() != QByteArrayLiteral("GET")) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto *buffer = new QBuffer(job);
        buffer->setData(m_bytes);
        buffer->open(QIODevice::ReadOnly);
        // The reply names the bytes' charset, which takes precedence over the
        // page's meta element, so the text arrives exactly as built.
        job->reply(m_contentType, buffer);
    }

private:
    QUrl m_url;
    QByteArray m_bytes;
    QByteArray m_contentType;
};

// Lets through only the page itself and local files; everything else is blocked
// before a request is made.
class BrowserView::RequestGate final : public QWebEngineUrlRequestInterceptor
{
public:
    explicit RequestGate(BrowserView *view) : QWebEngineUrlRequestInterceptor(view), m_view(view) {}

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        if (isAllowedRequest(url))
            return;
        info.block(true);
        qCDebug(lcBrowser) << "blocked request" << url;
        if (BrowserView *view = m_view)
            view->post([view, url] { emit view->requestBlocked(url); });
    }

private:
    QPointer<BrowserView> m_view;
};

class BrowserView::Page final : public QWebEnginePage
{
public:
    Page(QWebEngineProfile *profile, BrowserView *view) : QWebEnginePage(profile, view), m_view(view) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (isMainFrame && type == NavigationTypeTyped && m_view->isOwnLoad(url))
            return true;
        if (isMainFrame && m_view->isAnchorOfThisPage(url)) {
            m_view->scrollToAnchor(url.fragment(QUrl::FullyDecoded));
            return false;
        }
        if (isMainFrame)
            m_view->reportNavigation(url);
        else
            qCDebug(lcBrowser) << "refused frame navigation" << url;
        return false;
    }

    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

    void javaScriptAlert(const QUrl &, const QString &msg) override
    {
        qCInfo(lcBrowser) << "page alert suppressed:" << msg;
    }
    bool javaScriptConfirm(const QUrl &, const QString &msg) override
    {
        qCInfo(lcBrowser) << "page confirm suppressed:" << msg;
        return false;
    }
    bool javaScriptPrompt(const QUrl &, const QString &msg, const QString &, QString *) override
    {
        qCInfo(lcBrowser) << "page prompt suppressed:" << msg;
        return false;
    }
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override
    {
        return {};
    }

private:
    BrowserView *m_view;
};

BrowserView::BrowserView(QWidget *parent)
    : QWebEngineView(parent)
{
    // Everything the host hears from the view (navigations, script results,
    // document complete) is delivered from this timer, in the order it
    // happened, and never from inside the engine's own work: a handler may
    // load pages, wait for results or run a modal dialog with a page of its own.
    m_deliveryTimer = new QTimer(this);
    m_deliveryTimer->setSingleShot(true);
    m_deliveryTimer->setInterval(0);
    connect(m_deliveryTimer, &QTimer::timeout, this, &BrowserView::deliver);

    // Right clicks never open a menu.
    setContextMenuPolicy(Qt::NoContextMenu);
    // The engine side (profile, page) is made when the view is first shown or
    // given a page: windows with views that are never used cost nothing, and
    // start-up does not wait for the engine.
}

void BrowserView::ensurePage()
{
    if (m_page)
        return;
    // An off-the-record profile of the view's own: nothing is written to disk
    // and the request gate covers exactly this view.
    m_profile = new QWebEngineProfile(this);
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_profile->setSpellCheckEnabled(false);
    m_schemeHandler = new PageSchemeHandler(this);
    m_profile->installUrlSchemeHandler(kScheme, m_schemeHandler);
    m_requestGate = new RequestGate(this);
    m_profile->setUrlRequestInterceptor(m_requestGate);

    m_page = new Page(m_profile, this);
    QWebEngineSettings *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    // Simplified Chinese faces whatever the system's locale: left to the
    // locale, Chinese text falls back to a Japanese face (other glyph shapes,
    // "；" centred) and Latin words to a serif one.
    settings->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("Noto Sans CJK SC"));
    settings->setFontFamily(QWebEngineSettings::SansSerifFont, QStringLiteral("Noto Sans CJK SC"));
    settings->setFontFamily(QWebEngineSettings::SerifFont, QStringLiteral("Noto Serif CJK SC"));
    settings->setFontFamily(QWebEngineSettings::FixedFont, QStringLiteral("Noto Sans Mono CJK SC"));

    QWebEngineScript selection;
    selection.setName(QStringLiteral("lumora-document-selection"));
    selection.setInjectionPoint(QWebEngineScript::DocumentCreation);
    selection.setWorldId(QWebEngineScript::MainWorld);
    selection.setRunsOnSubFrames(true);
    selection.setSourceCode(QString::fromLatin1(kSelectionShim));
    m_page->scripts().insert(selection);
    for (const QWebEngineScript &script : std::as_const(m_programScripts))
        m_page->scripts().insert(script);
    if (m_channel)
        m_page->setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);
    m_page->setBackgroundColor(m_background);

    connect(m_page, &QWebEnginePage::loadingChanged, this, &BrowserView::onLoadingChanged);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                qCWarning(lcBrowser) << "page renderer ended" << status << exitCode;
                m_state = Uninitialized;
                m_pending.clear();
                m_running = 0;
            });
    setPage(m_page);
    m_page->setZoomFactor(m_zoom);
}

void BrowserView::setPageZoom(double factor)
{
    m_zoom = factor;
    if (m_page)
        m_page->setZoomFactor(factor);
}

void BrowserView::setPageBackground(const QColor &colour)
{
    m_background = colour;
    if (m_page)
        m_page->setBackgroundColor(colour);
}

void BrowserView::showEvent(QShowEvent *event)
{
    ensurePage(); // the engine's own view would make a default page here
    QWebEngineView::showEvent(event);
}

BrowserView::~BrowserView()
{
    // The page must go before its profile.
    delete m_page;
    m_page = nullptr;
}

void BrowserView::setDocument(const QString &document)
{
    const quint64 ticket = ++m_loadTicket;
    QPointer<BrowserView> self(this);
    waitForRunningScripts();
    if (!self || ticket != m_loadTicket)
        return; // closed meanwhile, or a later load started while waiting: the later one wins

    ensurePage();
    ++m_generation;
    m_boundGeneration = 0;
    m_pending.clear();
    m_running = 0;
    m_state = Loading;
    m_baseUrl = baseAddressOf(document);
    m_document = document;
    const QByteArray bytes = pageBytes(withLocationCalls(document));
    m_largePage.reset();
    if (bytes.size() > kLargePageBytes)
        m_largePage = largePageFile(bytes);
    if (m_largePage) {
        m_pageUrl = QUrl::fromLocalFile(m_largePage->fileName());
        m_schemeHandler->setDocument(QUrl(), QByteArray(), QByteArray());
    } else {
        m_pageUrl = QUrl(QStringLiteral("%1://page/%2.html").arg(QLatin1String(kScheme)).arg(m_generation));
        m_schemeHandler->setDocument(m_pageUrl, bytes, QByteArrayLiteral("text/html;charset=gb18030"));
    }
    m_page->load(m_pageUrl);
}

bool BrowserView::isOwnLoad(const QUrl &url) const
{
    return m_state == Loading && url == m_pageUrl;
}

bool BrowserView::isAnchorOfThisPage(const QUrl &url) const
{
    if (!url.hasFragment() || m_state == Uninitialized)
        return false;
    const QUrl place = url.adjusted(QUrl::RemoveFragment);
    if (place == m_pageUrl)
        return true;
    // The base is "file:///" + the program folder, which the engine writes
    // with fewer slashes: compare the folders.
    return m_baseUrl.isValid() && place.scheme() == m_baseUrl.scheme() && place.host() == m_baseUrl.host()
           && QDir::cleanPath(place.path()) == QDir::cleanPath(m_baseUrl.path()) && !place.hasQuery();
}

void BrowserView::scrollToAnchor(const QString &name)
{
    // What following the anchor in the page itself would do, once the engine
    // is done refusing the navigation.
    const QString script = QStringLiteral("(function(n){var e=document.getElementById(n)||document.getElementsByName(n)[0];"
                                          "if(e)e.scrollIntoView();return !!e;})(%1)")
                               .arg(jsString(name));
    post([this, script] { runBound(m_generation, script, {}); });
}

void BrowserView::waitForRunningScripts()
{
    if (m_running == 0)
        return;
    // Let the old page's reads answer before it goes, so a read asked for
    // just before paging on still sees the page it was meant for.
    QPointer<BrowserView> self(this);
    const quint64 generation = m_generation;
    QTimer wake; // processEvents() below must not sleep past the deadline
    wake.start(50);
    const QDeadlineTimer deadline(kSettleTimeoutMs);
    while (self && self->m_running > 0 && self->m_generation == generation && !deadline.hasExpired()) {
        // Posted events explicitly too: entered from some contexts, a nested
        // processEvents() alone was seen to hold back the engine's work.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (self)
            self->deliver(); // also when this wait runs inside a delivery
    }
}

void BrowserView::post(std::function<void()> delivery)
{
    m_deliveries.append(std::move(delivery));
    m_deliveryTimer->start();
}

void BrowserView::deliver()
{
    QPointer<BrowserView> self(this);
    while (self && !m_deliveries.isEmpty()) {
        const std::function<void()> delivery = m_deliveries.takeFirst();
        delivery();
    }
}

void BrowserView::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (info.url() != m_pageUrl || m_state != Loading)
        return; // a refused navigation, or a page already replaced
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus: {
        m_state = Complete;
        const quint64 generation = m_generation;
        post([this, generation] {
            if (generation == m_generation)
                emit documentComplete();
        });
        for (PendingScript &script : std::exchange(m_pending, {}))
            issue(script.source, std::move(script.callback), script.world);
        break;
    }
    case QWebEngineLoadingInfo::LoadStoppedStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus:
        qCWarning(lcBrowser) << "page did not load:" << info.errorString();
        m_state = Uninitialized;
        m_pending.clear();
        break;
    }
}

void BrowserView::reportNavigation(const QUrl &url)
{
    const quint64 generation = m_generation;
    post([this, url, generation] {
        QPointer<BrowserView> self(this);
        const quint64 outer = m_boundGeneration;
        m_boundGeneration = generation; // the handler acts for the page that asked
        bool cancel = false;
        emit beforeNavigate(url, &cancel);
        if (!self)
            return;
        m_boundGeneration = outer;
        if (!cancel)
            qCInfo(lcBrowser) << "refused navigation" << url;
    });
}

quint64 BrowserView::callGeneration() const
{
    return m_boundGeneration != 0 ? m_boundGeneration : m_generation;
}

void BrowserView::runBound(quint64 generation, const QString &source, ScriptCallback callback, quint32 world)
{
    if (generation != m_generation || m_state == Uninitialized)
        return; // the page it was meant for is gone
    if (m_state != Complete) {
        m_pending.append({source, std::move(callback), world});
        return;
    }
    issue(source, std::move(callback), world);
}

void BrowserView::issue(const QString &source, ScriptCallback callback, quint32 world)
{
    ++m_running;
    const quint64 generation = m_generation;
    m_page->runJavaScript(
        source, world,
        [self = QPointer<BrowserView>(this), generation, callback = std::move(callback)](const QVariant &result) {
            if (!self)
                return;
            self->post([view = self.data(), generation, callback, result] {
                if (view->m_generation != generation)
                    return; // late answer of a replaced page
                --view->m_running;
                if (callback)
                    callback(result);
            });
        });
}

void BrowserView::getAttribute(const QString &id, const QString &name, AttributeCallback callback)
{
    const QString source =
        QStringLiteral("(function(){var e=document.getElementById(%1);if(!e)return null;"
                       "var v=e.getAttribute(%2);return v===null?null:[v];})()")
            .arg(jsString(id), jsString(name));
    runBound(callGeneration(), source, [callback = std::move(callback)](const QVariant &result) {
        if (!callback)
            return;
        const QVariantList list = result.toList();
        if (list.isEmpty()) {
            callback(QString());
            return;
        }
        QString value = list.first().toString();
        if (value.isNull())
            value = QStringLiteral("");
        callback(value);
    });
}

void BrowserView::setAttribute(const QString &id, const QString &name, const QString &value)
{
    const QString source =
        QStringLiteral("(function(){var e=document.getElementById(%1);if(e)e.setAttribute(%2,%3);})()")
            .arg(jsString(id), jsString(name), jsString(value));
    runBound(callGeneration(), source, {});
}

void BrowserView::execScript(const QString &script, ScriptCallback callback)
{
    runBound(callGeneration(), script, std::move(callback));
}

void BrowserView::execProgramScript(const QString &script, ScriptCallback callback)
{
    runBound(callGeneration(), script, std::move(callback), QWebEngineScript::ApplicationWorld);
}

void BrowserView::setProgramScript(const QString &name, const QString &source, QWebEngineScript::InjectionPoint point)
{
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(point);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(source);
    for (int i = int(m_programScripts.size()) - 1; i >= 0; --i)
        if (m_programScripts.at(i).name() == name)
            m_programScripts.removeAt(i);
    m_programScripts.append(script);
    if (!m_page)
        return;
    for (const QWebEngineScript &old : m_page->scripts().find(name))
        m_page->scripts().remove(old);
    m_page->scripts().insert(script);
}

void BrowserView::setHostObject(const QString &name, QObject *object)
{
    if (!m_channel) {
        m_channel = new QWebChannel(this);
        // The channel's client side comes first, in the program's world.
        QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        if (client.open(QIODevice::ReadOnly))
            setProgramScript(QStringLiteral("lumora-webchannel"), QString::fromUtf8(client.readAll()),
                             QWebEngineScript::DocumentCreation);
        else
            qCWarning(lcBrowser) << "the web channel's script is missing";
        if (m_page)
            m_page->setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);
    }
    m_channel->registerObject(name, object);
}
