/*
 * Turns the page's refused navigations into question actions. navigate() parses the address,
 * cancels the navigation, and runs the matching action under Guarded(), so a database or dialog
 * error is shown instead of escaping. The chapter is fetched from the window's callback once per
 * action. The favourite and progress actions read a page attribute asynchronously and do their
 * work in the callback, after navigate() has returned.
 */
#include "shell/PageActions.h"

#include "pages/QuestionBlocks.h"
#include "pages/view/BrowserView.h"
#include "shell/Dialogs.h"
#include "shell/ErrorGuard.h"
#include "shell/QuestionDialogs.h"
#include "store/DataModule.h"
#include "store/Records.h"

PageActions::PageActions(BrowserView *view, QWidget *window, bool practicePage, std::function<Chapter()> chapter,
                         QString *errorProblemId)
    : QObject(view)
    , m_view(view)
    , m_window(window)
    , m_practice(practicePage)
    , m_chapter(std::move(chapter))
    , m_errorProblemId(errorProblemId)
{
    connect(view, &BrowserView::beforeNavigate, this, &PageActions::navigate);
}

void PageActions::navigate(const QUrl &url, bool *cancel)
{
    const PageAction action = parsePageAction(url, m_practice);
    // Ordinary links pass through untouched; only a recognised action cancels the navigation.
    if (!action.isAction())
        return;
    *cancel = true;
    Guarded([&] {
        // Without a chapter callback, the question is taken as chapter code 0 and tree id 0.
        const Chapter chapter = m_chapter ? m_chapter() : Chapter();
        const QString id = QString::number(action.id);
        switch (action.kind) {
        case PageAction::Favourite:
            favourite(action, chapter);
            break;
        case PageAction::Feedback:
            if (m_errorProblemId)
                *m_errorProblemId = id;
            QuestionDialogs::openFeedback(m_window, {action.id, chapter.code, chapter.treeId});
            break;
        case PageAction::Note:
            if (m_errorProblemId)
                *m_errorProblemId = id;
            note(action, chapter);
            break;
        case PageAction::Progress:
            // The verdict arrives later, so code and id are captured by copy; the local action no
            // longer exists when the callback runs.
            m_view->getAttribute(QStringLiteral("result_") + id, QStringLiteral("value"),
                                 [this, code = action.code, id = action.id](const QString &verdict) {
                                     if (onProgress)
                                         onProgress(code, id, verdict);
                                 });
            break;
        case PageAction::None:
            break;
        }
    });
}

void PageActions::favourite(const PageAction &action, const Chapter &chapter)
{
    const QString button = QStringLiteral("scbt_") + QString::number(action.id);
    // The caption on the page says which way the button acts.
    m_view->getAttribute(button, QStringLiteral("value"), [this, action, chapter, button](const QString &caption) {
        if (caption.isNull() || !Dm_Sqlite)
            return; // no such button on this page
        // A second guard is needed because this callback runs outside navigate()'s Guarded call.
        Guarded([&] {
            const Records::QuestionRef question{action.id, chapter.code, chapter.treeId};
            Connection &db = Dm_Sqlite->UniConnection_Lm;
            // Caption 0 marks a question that is not yet a favourite: it is added and the button
            // shows caption 1. Any other caption removes it and restores caption 0.
            if (caption == QuestionBlocks::favouriteCaption(0)) {
                Records::addFavourite(db, question);
                m_view->setAttribute(button, QStringLiteral("value"), QuestionBlocks::favouriteCaption(1));
                ShowMessage(QStringLiteral("收藏成功"));
            } else {
                Records::removeFavourite(db, question);
                ShowMessage(QStringLiteral("取消收藏成功！"));
                m_view->setAttribute(button, QStringLiteral("value"), QuestionBlocks::favouriteCaption(0));
            }
        });
    });
}

void PageActions::note(const PageAction &action, const Chapter &chapter)
{
    QuestionDialogs::openNote(m_window, {action.id, chapter.code, chapter.treeId});
    // m_view is a QPointer and is null once the view is gone; the note caption is then left
    // unchanged.
    if (!m_view || !Dm_Sqlite)
        return;
    // The caption shows the current number of notes for this question under its chapter code.
    const qint64 notes = Records::countOf(Dm_Sqlite->UniConnection_Lm, Records::Note, action.id, chapter.code);
    m_view->setAttribute(QStringLiteral("notes_") + QString::number(action.id), QStringLiteral("value"),
                         QuestionBlocks::noteCaption(notes));
}
