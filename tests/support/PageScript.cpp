#include "support/PageScript.h"

#include "pages/view/BrowserView.h"

#include <QtTest>

QVariant pageValue(BrowserView *view, const QString &script, int timeoutMs)
{
    QVariant result;
    bool done = false;
    view->execScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, timeoutMs))
        return QStringLiteral("<no answer>");
    return result;
}

void clickCentre(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
