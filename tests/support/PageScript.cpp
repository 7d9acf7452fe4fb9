/*
 * Turns the view's asynchronous script calls into blocking calls for tests. waitForValue hands a
 * callback to execScript or execProgramScript, then keeps processing events through
 * QTest::qWaitFor until the callback has set done or the time-out has passed.
 */
#include "support/PageScript.h"

#include "pages/view/BrowserView.h"

#include <QtTest>

#include <memory>

namespace {

template <class Run>
QVariant waitForValue(const Run &run, int timeoutMs)
{
    // Shared with the callback, which may still come after a time-out.
    struct Answer
    {
        QVariant value;
        bool done = false;
    };
    const auto answer = std::make_shared<Answer>();
    run([answer](const QVariant &v) {
        answer->value = v;
        answer->done = true;
    });
    // qWaitFor processes events while it polls, and that is what lets the view deliver the
    // callback.
    if (!QTest::qWaitFor([&] { return answer->done; }, timeoutMs))
        return QStringLiteral("<no answer>");
    return answer->value;
}

} // namespace

QVariant pageValue(BrowserView *view, const QString &script, int timeoutMs)
{
    // Capturing view and script by reference is fine, because waitForValue calls this lambda
    // before it returns.
    return waitForValue([&](const BrowserView::ScriptCallback &take) { view->execScript(script, take); }, timeoutMs);
}

QVariant programWorldValue(BrowserView *view, const QString &script, int timeoutMs)
{
    return waitForValue([&](const BrowserView::ScriptCallback &take) { view->execProgramScript(script, take); }, timeoutMs);
}

void clickCentre(QWidget *w)
{
    // The click point is the widget's rect() centre, in the widget's own coordinates, with no
    // keyboard modifiers.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
