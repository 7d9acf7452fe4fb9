#pragma once
#include <QString>

class BrowserView;

// Wraps the body fragment HTMLCode in the page frame (head with the page
// script and style, base address = program folder) and hands the document to
// the view. Returns once the document is handed over; the view signals
// documentComplete() when it is shown. A later call replaces the page.
void WBLoadHTML(BrowserView *WebBrowser, const QString &HTMLCode);

// The same with the examination head: every pick also stores the picked
// letters in useranswer_<id>.
void WBLoadHTML_Answer(BrowserView *WebBrowser, const QString &HTMLCode);
