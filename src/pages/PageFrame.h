#pragma once
#include <QByteArray>
#include <QString>

// The fixed frame around every page body: the head with the page script and
// style, and the body element with its selection guards. These are plain text
// builders; putting the text into a browser view is done by WBLoadHTML and
// WBLoadHTML_Answer (src/pages/view).
//
// Pages built here rely on the ids answer_<id> (option name), result_<id>
// (verdict), answer_result_<id> (right letters), problem_<id> (drop-down list)
// and, on examination pages, useranswer_<id> (the letters last picked).

// The head of every page outside the examination. `programFolder` is the
// program folder with its trailing separator; it goes into the base element
// unchanged ("/opt/x/" gives <base href="file:////opt/x/">), so relative
// addresses in a body resolve against it.
QString pageHead(const QString &programFolder);

// The head of examination pages: every pick also stores the picked letters in
// attribute value of useranswer_<id>; there is no drop-down handler and no style.
QString examPageHead(const QString &programFolder);

// head + "<html><body ...>" + body + "</body></html>", nothing in between.
QString pageDocument(const QString &head, const QString &body);

// The text as it is handed to a view: every line break (CR LF, lone LF, lone
// CR) becomes CR LF and the last line is closed with CR LF. A text that already
// ends with a line break gets no second one; an empty text stays empty.
QString handOverText(const QString &document);

// The bytes a document is handed over in: the page declares gb2312; GB18030 is
// its superset, holds every character, and browsers read it for that label.
QByteArray pageBytes(const QString &document);
