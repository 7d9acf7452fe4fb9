#include "support/PageScript.h"

#include "pages/view/BrowserView.h"

#include <QtTest>

namespace {

template <class Run>
QVariant waitForValue(const Run &run, int timeoutMs)
{
    QVariant result;
    bool done = false;
    run([&](const QVariant &v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, timeoutMs))
        return QStringLiteral("<no answer>");
    return result;
}

} // namespace

QVariant pageValue(BrowserView *view, const QString &script, int timeoutMs)
{
    return waitForValue([&](const BrowserView::ScriptCallback &take) { view->execScript(script, take); }, timeoutMs);
}

QVariant programWorldValue(BrowserView *view, const QString &script, int timeoutMs)
{
    return waitForValue([&](const BrowserView::ScriptCallback &take) { view->execProgramScript(script, take); }, timeoutMs);
}

void clickCentre(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
