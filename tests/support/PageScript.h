#pragma once
#include <QString>
#include <QVariant>

class BrowserView;
class QWidget;

// Runs a script on the view's current page and waits for its value. A page
// that never answers gives the string "<no answer>", which no test expects.
QVariant pageValue(BrowserView *view, const QString &script, int timeoutMs = 20000);
inline QString pageText(BrowserView *view, const QString &script)
{
    return pageValue(view, script).toString();
}
// An attribute of the page's element `id`, read by the page itself.
inline QString pageAttribute(BrowserView *view, const QString &id, const QString &name = QStringLiteral("value"))
{
    return pageText(view, QStringLiteral("document.getElementById('%1').getAttribute('%2')").arg(id, name));
}
// The same in the program's own script world, which the page cannot see.
QVariant programWorldValue(BrowserView *view, const QString &script, int timeoutMs = 20000);

// A left click in the middle of a widget.
void clickCentre(QWidget *w);
