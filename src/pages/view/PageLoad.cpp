#include "PageLoad.h"

#include "BrowserView.h"
#include "PageFrame.h"
#include "ProgramFolder.h"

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
