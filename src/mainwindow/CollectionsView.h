#pragma once
#include <QString>
#include <QWidget>

#include <functional>

class BrowserView;
class DbTreeView;
class PageActions;
class TDm_Sqlite;

// The collections view rzpnlCommon: the user's records of one kind
// (favourites, notes, error questions, search hits) as a tree of the chapters
// that hold them, under copies of their ancestors, and for the chosen chapter a
// page of just its recorded questions with the question pages' buttons.
class CollectionsView : public QWidget
{
    Q_OBJECT
public:
    // `kind` gives the record kind shown (the main window's view code);
    // `errorProblemId` the main window's Error_Problem_Id.
    CollectionsView(QWidget *parent, std::function<int()> kind, QString *errorProblemId);

    DbTreeView *dxDBTreeView3 = nullptr;
    BrowserView *wb2 = nullptr;

    void bind(TDm_Sqlite *dm);
    // Loads the tree of a kind; an empty tree is disabled and, for every kind
    // but the error questions, the user is told there is nothing yet.
    void enterKind(int kind);
    // The chosen chapter's page; a node with children shows nothing new.
    void dxDBTreeView3Click();

private:
    TDm_Sqlite *m_dm = nullptr;
    std::function<int()> m_kind;
    PageActions *m_actions = nullptr;
};
