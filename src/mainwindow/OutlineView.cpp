/*
 * Shows the examination outline as a tree beside a browser page. bind attaches the tree to
 * Qry_Tree_KaoSDG and stores the data module; until then, enter and node clicks return at once.
 * Node clicks run dxDBTreeView1Click through Guarded, which reads the page text from the current
 * row of Qry_Detail_Tree_Content.
 */
#include "mainwindow/OutlineView.h"

#include "pages/view/BrowserView.h"
#include "store/DataModule.h"
#include "mainwindow/DbTreeView.h"
#include "shell/ErrorGuard.h"
#include "pages/view/PageLoad.h"
#include "pages/view/ReadingComfort.h"
#include "mainwindow/TreePanel.h"


OutlineView::OutlineView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rzpnlKaoSDG"));
    dxDBTreeView1 = new DbTreeView(this);
    dxDBTreeView1->setObjectName(QStringLiteral("dxDBTreeView1"));
    dxDBTreeView1->setCaption(QStringLiteral("考试大纲"));
    WebBrowser1 = new BrowserView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    layOutTreePanel(this, dxDBTreeView1, WebBrowser1);
    // The browser page takes part in the Ctrl text-size shortcuts.
    ReadingComfort::follow(WebBrowser1);

    connect(dxDBTreeView1, &DbTreeView::nodeClicked, this, [this] { Guarded([this] { dxDBTreeView1Click(); }); });
}

void OutlineView::bind(TDm_Sqlite *dm)
{
    m_dm = dm;
    // OUTLINE_ID, ICO_OUTLINE_ID and OUTLINE_TITLE are passed as the tree's id, icon and title
    // columns.
    dxDBTreeView1->bind(&dm->Qry_Tree_KaoSDG, QStringLiteral("OUTLINE_ID"), QStringLiteral("ICO_OUTLINE_ID"),
                        QStringLiteral("OUTLINE_TITLE"));
}

void OutlineView::enter()
{
    // An empty outline query leaves the tree and page as they are.
    if (!m_dm || m_dm->Qry_Tree_KaoSDG.isEmpty())
        return;
    dxDBTreeView1->collapseFirstTwoAndSelectSecond();
    dxDBTreeView1Click();
}

void OutlineView::dxDBTreeView1Click()
{
    // Only a leaf changes the page.
    if (!m_dm || dxDBTreeView1->selectedHasChildren())
        return;
    WBLoadHTML(WebBrowser1, m_dm->Qry_Detail_Tree_Content.fieldByName(QStringLiteral("OUTLINE_VALUE_STR")).asString());
}
