#pragma once
#include <QWidget>

class BrowserView;
class DbTreeView;
class TDm_Sqlite;

// The outline view rzpnlKaoSDG: the examination outline as a tree on the
// left, the text of the chosen outline item in a browser view on the right.
class OutlineView : public QWidget
{
    Q_OBJECT
public:
    explicit OutlineView(QWidget *parent = nullptr);

    DbTreeView *dxDBTreeView1 = nullptr;
    BrowserView *WebBrowser1 = nullptr;

    void bind(TDm_Sqlite *dm);
    // Opening the view: collapse nodes 0 and 1, select node 1 and show its text.
    void enter();
    // A leaf's outline text goes into the browser view; an item with children
    // leaves the page as it is.
    void dxDBTreeView1Click();

private:
    TDm_Sqlite *m_dm = nullptr;
};
