#pragma once
#include <QString>
#include <QUrl>

#include <optional>

// What a question page asks its window to do, read from the address it
// navigates to. The view reports "http://ctfk12" as "http://ctfk12/":
//
//   http://ctfk<id>/           add or remove the favourite of question <id>
//   http://ctsc<id>/           open the error-report dialog of question <id>
//   http://note<id>/           open the note dialog of question <id>
//   http://stat<code>_<id>/    question <id>, numbered <code>, was answered
//                              (practice pages only)
//
// Ids and numbers must be whole numbers; anything else (and every other
// address: a page load, an anchor, a link) is no action, so nothing from an
// address ever reaches SQL except a number.
struct PageAction
{
    enum Kind { None, Favourite, Feedback, Note, Progress };

    Kind kind = None;
    qint64 id = 0;     // the question's LEVEL_ID
    qint64 code = 0;   // Progress: the question's number (LEVEL_CODE)

    bool isAction() const { return kind != None; }
};

// `practice`: the page is a practice page, where "stat" is an action too.
PageAction parsePageAction(const QUrl &url, bool practice);

// An examination page reports a click on the options of question <lsid> as
// "http://scbt_<lsid>/": the number, or nothing for any other address.
std::optional<qint64> parseExamAnswer(const QUrl &url);
