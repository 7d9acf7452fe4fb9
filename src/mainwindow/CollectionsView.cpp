/*
 * Shows the user's records of one kind as a tree of chapters and, for a picked leaf chapter, a
 * page of its recorded questions in a browser view. enterKind opens Qry_Tree_KsProblem with that
 * kind's COLLECT_TREE statement, and reopening the query rebuilds the bound tree. A leaf click
 * reads LEVEL_TYPE and TREE_ID from the query's current record and asks RecordPages for the page,
 * taking the record kind from the callback at click time. The page actions read the same current
 * record to learn their chapter.
 */
#include "mainwindow/CollectionsView.h"

#include "mainwindow/DbTreeView.h"
#include "mainwindow/TreePanel.h"
#include "pages/RecordPages.h"
#include "pages/view/BrowserView.h"
#include "pages/view/KeyboardPractice.h"
#include "pages/view/PageLoad.h"
#include "pages/view/ReadingComfort.h"
#include "shell/Dialogs.h"
#include "shell/PageActions.h"
#include "store/DataModule.h"
#include "store/Records.h"

namespace {

// The tree statement and the message for an empty tree, by record kind.
struct KindView
{
    const char *tree;
    const char *empty;   // nothing for error questions
};

// Favourites, notes, error questions and search hits map to FUNCTION_TYPE 1 to 4; only search hits
// are ordered. Any other kind gives no statement, which enterKind ignores.
KindView kindView(int kind)
{
    switch (kind) {
    case Records::Favourite:
        return {"select * from COLLECT_TREE where FUNCTION_TYPE=1", "当前还没有收藏记录！"};
    case Records::Note:
        return {"select * from COLLECT_TREE where FUNCTION_TYPE=2", "当前还没有学习笔记！"};
    case Records::ErrorQuestion:
        return {"select * from COLLECT_TREE where FUNCTION_TYPE=3", nullptr};
    case Records::SearchHit:
        return {"select * from COLLECT_TREE where FUNCTION_TYPE=4 order by tree_id", "没有查询到符合条件的记录！"};
    default:
        return {nullptr, nullptr};
    }
}

} // namespace

// `kind` is called at each leaf click, so the page follows the kind shown at that moment.
CollectionsView::CollectionsView(QWidget *parent, std::function<int()> kind, QString *errorProblemId)
    : QWidget(parent)
    , m_kind(std::move(kind))
{
    setObjectName(QStringLiteral("rzpnlCommon"));
    dxDBTreeView3 = new DbTreeView(this);
    dxDBTreeView3->setObjectName(QStringLiteral("dxDBTreeView3"));
    dxDBTreeView3->setCaption(QStringLiteral("我的记录"));
    wb2 = new BrowserView(this);
    wb2->setObjectName(QStringLiteral("wb2"));
    layOutTreePanel(this, dxDBTreeView3, wb2);

    // The page's actions work on the chapter chosen in the tree.
    m_actions = new PageActions(wb2, this, false, [this] {
        PageActions::Chapter chapter;
        // Before bind, or with the tree query closed or empty, the actions get a default Chapter.
        if (!m_dm || !m_dm->Qry_Tree_KsProblem.active() || m_dm->Qry_Tree_KsProblem.isEmpty())
            return chapter;
        Query &node = m_dm->Qry_Tree_KsProblem;
        chapter.code = int(node.fieldByName(QStringLiteral("LEVEL_TYPE")).asInteger());
        chapter.treeId = node.fieldByName(QStringLiteral("tree_id")).asInteger();
        return chapter;
    }, errorProblemId);

    connect(dxDBTreeView3, &DbTreeView::nodeClicked, this, &CollectionsView::dxDBTreeView3Click);
    // The pages of records answer to the keys and the user's text size and
    // colours, as practice pages do.
    new KeyboardPractice(wb2);
    ReadingComfort::follow(wb2);
}

void CollectionsView::bind(TDm_Sqlite *dm)
{
    m_dm = dm;
    dxDBTreeView3->bind(&dm->Qry_Tree_KsProblem, QStringLiteral("TREE_ID"), QStringLiteral("ICO_TREE_ID"),
                        QStringLiteral("TREE_TITLE"));
}

void CollectionsView::enterKind(int kind)
{
    const KindView view = kindView(kind);
    // An unbound view or an unknown kind changes nothing, and the tree keeps its old rows.
    if (!m_dm || !view.tree)
        return;
    TDm_Sqlite::openSql(m_dm->Qry_Tree_KsProblem, QString::fromUtf8(view.tree));
    const bool any = !m_dm->Qry_Tree_KsProblem.isEmpty();
    dxDBTreeView3->setEnabled(any);
    // The error-question kind has no message, so its empty tree is only disabled.
    if (!any && view.empty)
        InfoDlg(QString::fromUtf8(view.empty));
}

void CollectionsView::dxDBTreeView3Click()
{
    // Only a leaf chapter builds a page.
    if (!m_dm || !dxDBTreeView3->currentItem() || dxDBTreeView3->selectedHasChildren())
        return;
    // Whatever goes wrong building a page, the user hears this and nothing more.
    try {
        Query &node = m_dm->Qry_Tree_KsProblem;
        const int code = int(node.fieldByName(QStringLiteral("level_type")).asInteger());
        const qint64 treeId = node.fieldByName(QStringLiteral("TREE_ID")).asInteger();
        // With no page returned, the browser keeps what it showed. A missing kind callback counts
        // as kind 0.
        if (const std::optional<QString> page =
                RecordPages::chapterPage(m_dm->UniConnection_Lm, code, treeId, m_kind ? m_kind() : 0))
            WBLoadHTML(wb2, *page);
    } catch (...) {
        ShowMessage(QStringLiteral("无收藏！"));
    }
}
