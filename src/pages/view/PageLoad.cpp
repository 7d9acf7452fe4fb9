/*
 * Wraps a question page's body in one of two heads, both based on the program folder, and hands
 * the finished document to a view.
 */
#include "pages/view/PageLoad.h"

#include "pages/view/BrowserView.h"
#include "pages/PageFrame.h"
#include "store/ProgramFolder.h"

void WBLoadHTML(BrowserView *WebBrowser, const QString &HTMLCode)
{
    if (!WebBrowser)
        return;
    WebBrowser->setDocument(handOverText(pageDocument(pageHead(AppPath()), HTMLCode)));
}

void WBLoadHTML_Answer(BrowserView *WebBrowser, const QString &HTMLCode)
{
    if (!WebBrowser)
        return;
    WebBrowser->setDocument(handOverText(pageDocument(examPageHead(AppPath()), HTMLCode)));
}
