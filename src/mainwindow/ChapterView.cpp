#include "mainwindow/ChapterView.h"

#include "mainwindow/ChapterList.h"
#include "store/DataModule.h"
#include "mainwindow/DbTreeView.h"
#include "shell/ErrorGuard.h"
#include "mainwindow/TreePanel.h"
#include "shell/UiFont.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>
#include <QHeaderView>
#include <QTableWidget>

namespace {
struct GridColumn
{
    const char *field;
    const char *title;
    int width;
    Qt::Alignment alignment;
};
// The chapter grid: a row stays current whatever the user clicks (a click
// below the last row used to clear it), Tab leaves the grid instead of moving
// between its cells, and Enter opens the current chapter as a double-click does.
class ChapterGrid : public QTableWidget
{
public:
    ChapterGrid(int rows, int columns, QWidget *parent, std::function<void(int)> open)
        : QTableWidget(rows, columns, parent)
        , m_open(std::move(open))
    {
        setTabKeyNavigation(false);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (!indexAt(event->position().toPoint()).isValid()) {
            event->accept();
            return;
        }
        QTableWidget::mousePressEvent(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
            m_open(currentRow());
            event->accept();
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

private:
    std::function<void(int)> m_open;
};

const GridColumn kColumns[] = {
    {"chapters", "章节", 88, Qt::AlignLeft},
    {"TREE_TITLE", "标题", 548, Qt::AlignLeft},
    {"problem_count", "总题数", 110, Qt::AlignHCenter},
};
} // namespace

ChapterView::ChapterView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rzpnlKaoSProblem"));
    dxDBTreeView2 = new DbTreeView(this);
    dxDBTreeView2->setObjectName(QStringLiteral("dxDBTreeView2"));
    dxDBTreeView2->setCaption(QStringLiteral("考试题库"));

    CRDBGrid1 = new ChapterGrid(0, 3, this, [this](int row) { openChapter(row); });
    CRDBGrid1->setObjectName(QStringLiteral("CRDBGrid1"));
    CRDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CRDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    CRDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    CRDBGrid1->setShowGrid(true);
    CRDBGrid1->setSortingEnabled(false);
    CRDBGrid1->setAlternatingRowColors(false);
    CRDBGrid1->setFont(uiFont(13));
    CRDBGrid1->verticalHeader()->setVisible(false);
    CRDBGrid1->verticalHeader()->setDefaultSectionSize(26);
    CRDBGrid1->horizontalHeader()->setFont(uiFont(16));
    CRDBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    CRDBGrid1->horizontalHeader()->setHighlightSections(false);
    CRDBGrid1->horizontalHeader()->setFixedHeight(30);
    // The selected row stays visible when the grid loses focus.
    CRDBGrid1->setStyleSheet(QStringLiteral(
        "QTableWidget { gridline-color: #c9d6e3; background: white; border: 2px solid transparent; }"
        "QTableWidget:focus { border: 2px solid #f0a030; }"
        "QTableWidget::item:selected { background: #2f80d1; color: white; }"
        "QTableWidget::item:selected:!active { background: #2f80d1; color: white; }"
        "QHeaderView::section { background: #eaf2fb; border: 1px solid #c9d6e3; padding: 2px; }"));
    for (int c = 0; c < 3; ++c) {
        auto *header = new QTableWidgetItem(QString::fromUtf8(kColumns[c].title));
        header->setTextAlignment(c == 1 ? Qt::Alignment(Qt::AlignCenter) : kColumns[c].alignment | Qt::AlignVCenter);
        CRDBGrid1->setHorizontalHeaderItem(c, header);
        CRDBGrid1->setColumnWidth(c, kColumns[c].width);
    }

    layOutTreePanel(this, dxDBTreeView2, CRDBGrid1);

    connect(dxDBTreeView2, &DbTreeView::nodeClicked, this, [this] { Guarded([this] { dxDBTreeView2Click(); }); });
    connect(CRDBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (m_dm && m_dm->Qry_Three_Tree.active() && row >= 0)
            Guarded([&] { m_dm->Qry_Three_Tree.setRecNo(row); });
    });
    connect(CRDBGrid1, &QTableWidget::cellDoubleClicked, this, &ChapterView::openChapter);
}

void ChapterView::openChapter(int row)
{
    if (!m_dm || row < 0)
        return;
    Guarded([&] {
        m_dm->Qry_Three_Tree.setRecNo(row);
        emit chapterOpened();
    });
}

void ChapterView::bind(TDm_Sqlite *dm)
{
    m_dm = dm;
    dxDBTreeView2->bind(&dm->Qry_Tree_KaoSProblem, QStringLiteral("TREE_ID"), QStringLiteral("ICO_TREE_ID"),
                        QStringLiteral("TREE_TITLE"));
    connect(&dm->Qry_Three_Tree, &Query::reopened, this, &ChapterView::fillGrid);
}

void ChapterView::enter()
{
    dxDBTreeView2->collapseFirstTwoAndSelectSecond();
    dxDBTreeView2Click();
}

void ChapterView::dxDBTreeView2Click()
{
    QCoreApplication::processEvents();
    if (!m_dm || !dxDBTreeView2->currentItem() || dxDBTreeView2->selectedHasChildren())
        return;
    buildChapterList(*m_dm, m_dm->Qry_Tree_KaoSProblem.fieldByName(QStringLiteral("TREE_ID")).asInteger());
}

void ChapterView::fillGrid()
{
    Query &list = m_dm->Qry_Three_Tree;
    const QSignalBlocker block(CRDBGrid1);
    CRDBGrid1->clearContents();
    CRDBGrid1->setRowCount(list.recordCount());
    for (int r = 0; r < list.recordCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            auto *item = new QTableWidgetItem(list.textAt(r, list.fieldIndex(QString::fromUtf8(kColumns[c].field))));
            item->setTextAlignment(kColumns[c].alignment | Qt::AlignVCenter);
            CRDBGrid1->setItem(r, c, item);
        }
    }
    if (list.recordCount() > 0) {
        CRDBGrid1->setCurrentCell(qMax(0, list.recNo()), 0);
        CRDBGrid1->scrollToTop();
    }
}
