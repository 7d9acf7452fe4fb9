/*
 * Keeps the user's text size and night mode in one application-wide object. It loads them from the
 * user's INI settings and saves them there, then pushes each change to every view that follows it.
 * follow() registers a view and applies the current values at once; later changes walk the
 * registered views and skip any that have been destroyed. Night colours come from a script
 * installed to run at document creation, and later toggles can also call that script directly on
 * the page already loaded.
 */
#include "pages/view/ReadingComfort.h"

#include "pages/view/BrowserView.h"

#include <QCoreApplication>
#include <QSettings>
#include <QShortcut>

#include <algorithm>
#include <cmath>

namespace {

// The text sizes Ctrl + plus and Ctrl + minus step through.
const double kSteps[] = {0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// The constructor and save() must use the same keys, or a saved value would never be read back.
const char kZoomKey[] = "reading/zoom";
const char kNightKey[] = "reading/night";

// Each call opens the same per-user INI file, so every read and write goes to one store.
QSettings userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lumora"), QStringLiteral("Lumora"));
}

const QColor kNightBackground(0x1d, 0x22, 0x28);

// Night colours for the page frame's classes and the blocks' own inline
// colours (the answer box). Pictures keep their own colours on a light card,
// so drawings and formulas stay readable.
const char kNightCss[] = R"(
html, body { background: #1d2228 !important; color: #d5dbe2 !important; }
.wk { background-color: #262c34 !important; border-color: #3b4756 !important; }
.wk:hover { background-color: #2c3440 !important; }
div[id^="answer_result_"] { background-color: #22303d !important; color: #d5dbe2 !important; }
a, a:visited { color: #8cb8f0 !important; }
textarea, select { background: #262c34 !important; color: #d5dbe2 !important; border: 1px solid #4a5868 !important; }
img { background: #f2f2f2; padding: 3px; border-radius: 3px; }
font[color="#000000"], font[color="black"] { color: inherit !important; }
)";

// Runs at the creation of every document: night colours go in before the
// first paint (as soon as the document has its root element).
QString nightScript(bool on)
{
    // The script inserts or removes a style element with a fixed id, so repeated calls never stack
    // copies. At document creation the root element may not exist yet; apply() then returns false,
    // and a MutationObserver on the document retries on each change until the root appears, then
    // disconnects. The CSS is collapsed onto one line before it is quoted.
    return QStringLiteral(
               "(function(){var css=%1;"
               "function apply(on){var root=document.documentElement;if(!root)return false;"
               "var s=document.getElementById('lumora-night');"
               "if(on&&!s){s=document.createElement('style');s.id='lumora-night';s.textContent=css;root.appendChild(s);}"
               "else if(!on&&s){s.parentNode.removeChild(s);}return true;}"
               "window.lumoraNight=apply;"
               "if(!apply(%2)){var o=new MutationObserver(function(){if(apply(%2))o.disconnect();});"
               "o.observe(document,{childList:true});}})();")
        .arg(jsString(QString::fromUtf8(kNightCss).simplified()), on ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace

ReadingComfort *ReadingComfort::instance()
{
    // A QPointer, so if the object is deleted (its parent is the application object), the next
    // call creates a new one instead of returning a dangling pointer.
    static QPointer<ReadingComfort> comfort;
    if (!comfort)
        comfort = new ReadingComfort;
    return comfort;
}

ReadingComfort::ReadingComfort()
    : QObject(QCoreApplication::instance())
{
    const QSettings settings = userSettings();
    bool ok = false;
    const double zoom = settings.value(QLatin1String(kZoomKey), 1.0).toDouble(&ok);
    // A stored value that is not a number, or is not finite, falls back to 1.0. A finite value out
    // of range is clamped, so a stored 5.0 becomes 3.0.
    m_zoom = ok && std::isfinite(zoom) ? std::clamp(zoom, MinZoom, MaxZoom) : 1.0;
    m_night = settings.value(QLatin1String(kNightKey), false).toBool();
}

void ReadingComfort::save() const
{
    QSettings settings = userSettings();
    settings.setValue(QLatin1String(kZoomKey), m_zoom);
    settings.setValue(QLatin1String(kNightKey), m_night);
    // sync() writes the file now rather than only when the settings object is destroyed.
    settings.sync();
}

void ReadingComfort::setZoomFactor(double factor)
{
    if (!std::isfinite(factor))
        return;
    factor = std::clamp(factor, MinZoom, MaxZoom);
    // The comparison is made after clamping, so asking for 4.0 while already at 3.0 saves nothing,
    // touches no view and emits nothing.
    if (qFuzzyCompare(factor, m_zoom))
        return;
    m_zoom = factor;
    save();
    // Views destroyed since follow() are null QPointers here and are skipped.
    for (const QPointer<BrowserView> &view : std::as_const(m_views))
        if (view)
            view->setPageZoom(m_zoom);
    emit changed();
}

void ReadingComfort::zoomIn()
{
    // Picks the first step larger than the current size by more than 0.001, so a size slightly off
    // a step still moves. From 1.0 and from 1.05 alike the result is 1.1. At 3.0 no step is
    // larger, so nothing happens.
    for (double step : kSteps)
        if (step > m_zoom + 0.001) {
            setZoomFactor(step);
            return;
        }
}

void ReadingComfort::zoomOut()
{
    // Walks the steps from the largest down. From 1.0 it goes to 0.9; at 0.5 no step is smaller,
    // so nothing happens.
    for (auto it = std::rbegin(kSteps); it != std::rend(kSteps); ++it)
        if (*it < m_zoom - 0.001) {
            setZoomFactor(*it);
            return;
        }
}

void ReadingComfort::resetZoom()
{
    setZoomFactor(1.0);
}

void ReadingComfort::setNightMode(bool on)
{
    if (on == m_night)
        return;
    m_night = on;
    save();
    for (const QPointer<BrowserView> &view : std::as_const(m_views)) {
        if (!view)
            continue;
        // apply() installs the creation script with the new mode in its text, which covers the
        // next document. The direct call below switches the page already shown, and does nothing
        // if that page has no night function.
        apply(view);
        view->execProgramScript(QStringLiteral("window.lumoraNight&&window.lumoraNight(%1);")
                                    .arg(on ? QStringLiteral("true") : QStringLiteral("false")));
    }
    emit changed();
}

void ReadingComfort::apply(BrowserView *view) const
{
    // The mode is written into the script text itself, which is why the script is set again
    // whenever the mode changes.
    view->setProgramScript(QStringLiteral("lumora-night"), nightScript(m_night), QWebEngineScript::DocumentCreation);
    view->setPageZoom(m_zoom);
    // What shows before a page has painted.
    view->setPageBackground(m_night ? kNightBackground : QColor(Qt::white));
}

void ReadingComfort::follow(BrowserView *view)
{
    if (!view)
        return;
    ReadingComfort *comfort = instance();
    // Entries for destroyed views are dropped before the duplicate check, so the list does not
    // grow with dead views. A view followed twice is stored once but has the values applied again.
    comfort->m_views.removeAll(nullptr);
    if (!comfort->m_views.contains(view))
        comfort->m_views.append(view);
    comfort->apply(view);
}

void ReadingComfort::addShortcuts(QWidget *window)
{
    // Each shortcut looks the instance up when it fires, not when it is created. The connection's
    // context is the window, so the connection ends with that window. WindowShortcut lets it fire
    // anywhere in the window, including while the page has the focus.
    const auto add = [window](const QKeySequence &keys, void (ReadingComfort::*action)()) {
        auto *shortcut = new QShortcut(keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, [action] { (instance()->*action)(); });
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Plus), &ReadingComfort::zoomIn);
    // Without Shift the plus key usually arrives as Ctrl + =, so both codes are bound.
    add(QKeySequence(Qt::CTRL | Qt::Key_Equal), &ReadingComfort::zoomIn);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal), &ReadingComfort::zoomIn);
    // "+" typed with Shift on most layouts arrives as Shift+plus.
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus), &ReadingComfort::zoomIn);
    add(QKeySequence(Qt::CTRL | Qt::Key_Minus), &ReadingComfort::zoomOut);
    add(QKeySequence(Qt::CTRL | Qt::Key_0), &ReadingComfort::resetZoom);
}
