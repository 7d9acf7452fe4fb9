#pragma once
#include <QColor>
#include <QList>
#include <QUrl>
#include <QVariant>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <functional>
#include <memory>

class QTemporaryFile;
class QTimer;
class QWebChannel;
class QWebEngineProfile;
class QWebEngineLoadingInfo;

// Registers the URL scheme that generated pages are served through. Call it
// once at the very start of main() (and of every test that shows a page),
// before the QApplication exists.
void registerPageScheme();

// A text as a quoted script string literal, safe to paste into a script.
QString jsString(const QString &text);

// The browser view every generated page is shown in.
//
// Pages come from memory through an own URL scheme (no size limit; pages above
// 256 KB through a private file, which the engine reads faster). A page is
// trusted with nothing: apart from the view's own page loads no navigation ever
// proceeds, no window opens and no request leaves for the network; pictures and
// other files under file:// (the program folder) load normally.
//
// Every navigation the page asks for in its main frame (links, forms, script)
// is refused and then reported through beforeNavigate(), where the host
// carries out the page action.
//
// Signals and callbacks arrive from the event loop, in the order things
// happened in the page, never from inside the engine: a handler may load a
// page, read the DOM or run a modal dialog with a page of its own.
//
// DOM access and scripts belong to the page that was current when they were
// asked for (inside a beforeNavigate handler: the page that navigated). They
// wait until that page is complete, run in the order they were asked for, and
// are dropped (callbacks never called) if the page is replaced first. Loading
// a new page first lets reads already running on the old page answer, so a
// read asked for just before paging on still gets the old page's value.
class BrowserView : public QWebEngineView
{
    Q_OBJECT
public:
    // The view's loading state. A page goes from Loading straight to Complete;
    // Loaded and Interactive are not reported separately.
    enum ReadyState { Uninitialized = 0, Loading = 1, Loaded = 2, Interactive = 3, Complete = 4 };
    Q_ENUM(ReadyState)

    // Receives the attribute's value; a null QString when the element or the
    // attribute does not exist (an empty attribute gives an empty, non-null text).
    using AttributeCallback = std::function<void(const QString &value)>;
    using ScriptCallback = std::function<void(const QVariant &result)>;

    explicit BrowserView(QWidget *parent = nullptr);
    ~BrowserView() override;

    // Hands a complete document to the view and returns; documentComplete()
    // follows once it is shown. WBLoadHTML / WBLoadHTML_Answer build the
    // document and call this.
    void setDocument(const QString &document);

    // The document handed over last, as built (before the engine's own
    // adaptations of the markup).
    QString documentText() const { return m_document; }

    ReadyState readyState() const { return m_state; }
    bool busy() const { return m_state != Uninitialized && m_state != Complete; }

    // Attribute `name` of the element with id `id` of the current page.
    void getAttribute(const QString &id, const QString &name, AttributeCallback callback);
    void setAttribute(const QString &id, const QString &name, const QString &value);

    // Runs script text in the page's own script context.
    void execScript(const QString &script, ScriptCallback callback = {});

    // The program's own scripts. They run in a script world of their own:
    // they share the page's document but none of its script variables, so a
    // page can neither see nor change them, and they see none of its
    // functions. Each runs in every document loaded from now on, at
    // `point`; a script of the same name is replaced (for the next document).
    void setProgramScript(const QString &name, const QString &source,
                          QWebEngineScript::InjectionPoint point = QWebEngineScript::DocumentReady);
    // Runs script text in the program's world of the current page, bound to
    // that page like execScript().
    void execProgramScript(const QString &script, ScriptCallback callback = {});
    // An object of the host that the program's scripts reach through
    // QWebChannel (qt.webChannelTransport) under `name`; the page's own
    // scripts cannot reach it.
    void setHostObject(const QString &name, QObject *object);

    // The zoom of every page and the colour shown before a page paints, kept
    // for the engine side if it is not made yet.
    void setPageZoom(double factor);
    void setPageBackground(const QColor &colour);

signals:
    // A navigation the page asked for (never one of the view's own loads). It
    // has already been refused when this arrives: setting *cancel tells the
    // view the host took care of it; a navigation nobody cancels is logged.
    // "http://ctfk12" arrives as "http://ctfk12/".
    void beforeNavigate(const QUrl &url, bool *cancel);

    // The document handed over last has been loaded completely.
    void documentComplete();

    // A request the page made was refused (any address that is not the page
    // itself, a file:, data: or about:blank address).
    void requestBlocked(const QUrl &url);

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Page;
    class PageSchemeHandler;
    class RequestGate;

    struct PendingScript
    {
        QString source;
        ScriptCallback callback;
        quint32 world = QWebEngineScript::MainWorld;
    };

    // Makes the engine side of the view now (it is otherwise made when the view
    // is first shown or given a document).
    void ensurePage();
    void runBound(quint64 generation, const QString &source, ScriptCallback callback,
                  quint32 world = QWebEngineScript::MainWorld);
    void issue(const QString &source, ScriptCallback callback, quint32 world = QWebEngineScript::MainWorld);
    quint64 callGeneration() const;
    void waitForRunningScripts();
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    bool isOwnLoad(const QUrl &url) const;
    bool isAnchorOfThisPage(const QUrl &url) const;
    void scrollToAnchor(const QString &name);
    void reportNavigation(const QUrl &url);
    void post(std::function<void()> delivery);
    void deliver();

    QWebEngineProfile *m_profile = nullptr;
    Page *m_page = nullptr;
    PageSchemeHandler *m_schemeHandler = nullptr;
    RequestGate *m_requestGate = nullptr;

    ReadyState m_state = Uninitialized;
    QUrl m_pageUrl;              // where the current document is served
    QUrl m_baseUrl;              // the document's base address
    QString m_document;          // the document handed over last
    std::unique_ptr<QTemporaryFile> m_largePage; // a large document, handed over in a file
    quint64 m_generation = 0;    // counts documents handed over
    quint64 m_loadTicket = 0;    // counts setDocument() calls, so the latest one wins
    quint64 m_boundGeneration = 0; // page a beforeNavigate handler acts for, 0 if none
    int m_running = 0;           // scripts of the current page not yet answered
    QList<PendingScript> m_pending; // scripts waiting for the current page to complete
    QList<std::function<void()>> m_deliveries; // for the host, in order of occurrence
    QTimer *m_deliveryTimer = nullptr;
    QList<QWebEngineScript> m_programScripts; // inserted into the page when it is made
    QWebChannel *m_channel = nullptr;
    double m_zoom = 1.0;
    QColor m_background = Qt::white;
};
