#pragma once
#include "pages/PageAction.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class BrowserView;
class QWidget;

// The one dispatcher of the page actions of a window that hosts question pages
// (the practice window, the collections view): it hears the view's refused
// navigations, reads the action out of the address and carries it out.
//
//   ctfk  add or remove the favourite (by the caption of the question's
//         button), keep the collections tree in step, say so, flip the caption
//   ctsc  open the error-report dialog of the question
//   note  open the note dialog, then set the note caption from the records
//   stat  (practice pages) read the question's verdict and hand it on
//
// The question's chapter (its tree code and tree id) comes from the window.
class PageActions : public QObject
{
    Q_OBJECT
public:
    struct Chapter
    {
        int code = 0;
        qint64 treeId = 0;
    };

    // `errorProblemId`: the window's Error_Problem_Id, set to the LEVEL_ID of
    // the question whose dialog is opened.
    PageActions(BrowserView *view, QWidget *window, bool practicePage, std::function<Chapter()> chapter,
                QString *errorProblemId);

    // A question of a practice page was answered: its number, its LEVEL_ID
    // and its verdict ("right" or "error").
    std::function<void(qint64 code, qint64 id, const QString &verdict)> onProgress;

private:
    void navigate(const QUrl &url, bool *cancel);
    void favourite(const PageAction &action, const Chapter &chapter);
    void note(const PageAction &action, const Chapter &chapter);

    QPointer<BrowserView> m_view;
    QPointer<QWidget> m_window;
    bool m_practice;
    std::function<Chapter()> m_chapter;
    QString *m_errorProblemId;
};
