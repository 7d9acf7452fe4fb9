/*
 * Shows an outline tree and a browser view side by side in a horizontal splitter. bind() stores
 * the data module and ties the tree to its Qry_Tree_KaoSDG query through the OUTLINE_ID,
 * ICO_OUTLINE_ID and OUTLINE_TITLE fields. Until bind() has run, enter() and clicks do nothing.
 * Selecting a leaf loads that node's OUTLINE_VALUE_STR field from Qry_Detail_Tree_Content into the
 * browser as HTML.
 */
#include "OutlineView.h"

#include "BrowserView.h"
#include "DataModule.h"
#include "DbTreeView.h"
#include "ErrorGuard.h"
#include "PageLoad.h"

#include <QHBoxLayout>
#include <QSplitter>

OutlineView::OutlineView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rzpnlKaoSDG"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setHandleWidth(4);
    layout->addWidget(splitter);

    dxDBTreeView1 = new DbTreeView(splitter);
    dxDBTreeView1->setObjectName(QStringLiteral("dxDBTreeView1"));
    WebBrowser1 = new BrowserView(splitter);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    splitter->addWidget(dxDBTreeView1);
    splitter->addWidget(WebBrowser1);
    // Only the browser grows when the splitter widens; the tree starts at 256 pixels.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({256, 777});

    // The click handler runs inside Guarded().
    connect(dxDBTreeView1, &DbTreeView::nodeClicked, this, [this] { Guarded([this] { dxDBTreeView1Click(); }); });
}

void OutlineView::bind(TDm_Sqlite *dm)
{
    m_dm = dm;
    dxDBTreeView1->bind(&dm->Qry_Tree_KaoSDG, QStringLiteral("OUTLINE_ID"), QStringLiteral("ICO_OUTLINE_ID"),
                        QStringLiteral("OUTLINE_TITLE"));
}

void OutlineView::enter()
{
    if (!m_dm || m_dm->Qry_Tree_KaoSDG.isEmpty())
        return;
    // Collapses the first two nodes, selects the second (the first when there is no second) and
    // shows its content at once.
    for (int i : {0, 1})
        if (QTreeWidgetItem *item = dxDBTreeView1->node(i))
            item->setExpanded(false);
    dxDBTreeView1->selectNode(dxDBTreeView1->node(1) ? dxDBTreeView1->node(1) : dxDBTreeView1->node(0));
    dxDBTreeView1Click();
}

void OutlineView::dxDBTreeView1Click()
{
    // A node with children loads nothing and leaves the browser as it was.
    if (!m_dm || dxDBTreeView1->selectedHasChildren())
        return;
    WBLoadHTML(WebBrowser1, m_dm->Qry_Detail_Tree_Content.fieldByName(QStringLiteral("OUTLINE_VALUE_STR")).asString());
}
