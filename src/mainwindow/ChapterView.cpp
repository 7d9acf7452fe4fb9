/*
 * Builds the chapter view: a question tree on the left, and a grid with the chosen leaf node's
 * chapters and their question counts on the right, with a bar under the grid for the current
 * chapter's wrong answers. Picking a leaf node calls buildChapterList, which refills
 * tbl_temp_threetree and reopens Qry_Three_Tree. The query's reopened signal reaches listShown,
 * which makes a grid row current and recounts the wrong answers. The grid's current row and the
 * query's record number are kept in step: a row change sets recNo, and the label, the drill button
 * and openChapter all read the query's current record. Until bind is called, m_dm is null and the
 * handlers that check it return early.
 */
#include "mainwindow/ChapterView.h"

#include "mainwindow/ChapterList.h"
#include "store/DataModule.h"
#include "mainwindow/DbTreeView.h"
#include "mainwindow/QueryTableModel.h"
#include "shell/ErrorGuard.h"
#include "mainwindow/TreePanel.h"
#include "shell/UiFont.h"
#include "store/PracticeHistory.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>
#include <QHeaderView>

// `open` gets the row to open; it is the same path a double-click takes in ChapterView.
ChapterGrid::ChapterGrid(QWidget *parent, std::function<void(int)> open)
    : QTableView(parent)
    , m_open(std::move(open))
{
    // Without this, Tab would step from cell to cell and never leave the grid.
    setTabKeyNavigation(false);
}

QString ChapterGrid::text(int row, int column) const
{
    // With no model set, this gives an empty string instead of dereferencing a null model.
    return model() ? model()->index(row, column).data().toString() : QString();
}

int ChapterGrid::rowCount() const
{
    return model() ? model()->rowCount() : 0;
}

int ChapterGrid::currentRow() const
{
    // -1 means no current row; keyPressEvent uses it to let Enter fall through to QTableView.
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ChapterGrid::setCurrentRow(int row)
{
    // Before a model is set this does nothing. Column 0 is enough because the grid selects whole
    // rows.
    if (model())
        setCurrentIndex(model()->index(row, 0));
}

void ChapterGrid::mousePressEvent(QMouseEvent *event)
{
    // A press on empty space is eaten here, so the base class never sees it and cannot clear the
    // current row.
    if (!indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void ChapterGrid::keyPressEvent(QKeyEvent *event)
{
    // Enter with no current row, and every other key, goes to QTableView's own handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        m_open(currentRow());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

namespace {
// Pixel widths of the chapter, title and count columns, in the model's column order.
const int kColumnWidths[] = {88, 548, 110};
} // namespace

ChapterView::ChapterView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rzpnlKaoSProblem"));
    dxDBTreeView2 = new DbTreeView(this);
    dxDBTreeView2->setObjectName(QStringLiteral("dxDBTreeView2"));
    dxDBTreeView2->setCaption(QStringLiteral("考试题库"));

    // Enter in the grid opens the current row through openChapter, just as a double-click does.
    CRDBGrid1 = new ChapterGrid(this, [this](int row) { openChapter(row); });
    CRDBGrid1->setObjectName(QStringLiteral("CRDBGrid1"));
    // The three columns read chapters, TREE_TITLE and problem_count, the fields buildChapterList
    // writes into tbl_temp_threetree.
    m_model = new QueryTableModel({{QStringLiteral("chapters"), QStringLiteral("章节"), Qt::AlignLeft, Qt::AlignLeft},
                                   {QStringLiteral("TREE_TITLE"), QStringLiteral("标题"), Qt::AlignLeft, Qt::AlignHCenter},
                                   {QStringLiteral("problem_count"), QStringLiteral("总题数"), Qt::AlignHCenter, Qt::AlignHCenter}},
                                  this);
    CRDBGrid1->setModel(m_model);
    // Read-only, and one whole row selected at a time, which matches the one current record of
    // Qry_Three_Tree.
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
        "QTableView { gridline-color: #c9d6e3; background: white; border: 2px solid transparent; }"
        "QTableView:focus { border: 2px solid #f0a030; }"
        "QTableView::item:selected { background: #2f80d1; color: white; }"
        "QTableView::item:selected:!active { background: #2f80d1; color: white; }"
        "QHeaderView::section { background: #eaf2fb; border: 1px solid #c9d6e3; padding: 2px; }"));
    // The bound 3 matches the three entries of kColumnWidths and the three model columns.
    for (int c = 0; c < 3; ++c)
        CRDBGrid1->setColumnWidth(c, kColumnWidths[c]);

    // The grid with a slim bar under it for the wrong-answer drill.
    auto *gridPane = new QWidget(this);
    gridPane->setObjectName(QStringLiteral("pnlChapterGrid"));
    auto *paneLayout = new QVBoxLayout(gridPane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    paneLayout->addWidget(CRDBGrid1, 1);
    auto *bar = new QWidget(gridPane);
    bar->setObjectName(QStringLiteral("pnlWrongDrill"));
    bar->setFixedHeight(36);
    bar->setStyleSheet(QStringLiteral("#pnlWrongDrill { background: #eaf2fb; border-top: 1px solid #c9d6e3; }"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(10, 3, 8, 3);
    lblWrong = new QLabel(bar);
    lblWrong->setObjectName(QStringLiteral("lblWrong"));
    lblWrong->setFont(uiFont(13));
    lblWrong->setStyleSheet(QStringLiteral("color: #404040;"));
    btnWrongDrill = new QPushButton(QStringLiteral("错题重练"), bar);
    btnWrongDrill->setObjectName(QStringLiteral("btnWrongDrill"));
    btnWrongDrill->setFont(uiFont(13, true));
    btnWrongDrill->setFixedSize(96, 28);
    btnWrongDrill->setCursor(Qt::PointingHandCursor);
    btnWrongDrill->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: #f08c00; border: none; border-radius: 4px; }"
        "QPushButton:hover { background: #f5a030; } QPushButton:disabled { background: #c9d2dc; }"));
    // Disabled until updateWrongCount finds at least one wrong answer in the current chapter.
    btnWrongDrill->setEnabled(false);
    barLayout->addWidget(lblWrong, 1);
    barLayout->addWidget(btnWrongDrill);
    paneLayout->addWidget(bar);
    layOutTreePanel(this, dxDBTreeView2, gridPane);
    connect(btnWrongDrill, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // With no bound data module, a closed list or an empty list, a click does nothing.
            // Otherwise it emits the current record's level_type, tree_id and tree_title.
            if (!m_dm || !m_dm->Qry_Three_Tree.active() || m_dm->Qry_Three_Tree.isEmpty())
                return;
            Query &row = m_dm->Qry_Three_Tree;
            emit wrongDrillRequested(int(row.fieldByName(QStringLiteral("level_type")).asInteger()),
                                     row.fieldByName(QStringLiteral("tree_id")).asInteger(),
                                     row.fieldByName(QStringLiteral("tree_title")).asString());
        });
    });

    connect(dxDBTreeView2, &DbTreeView::nodeClicked, this, [this] { Guarded([this] { dxDBTreeView2Click(); }); });
    // Moves Qry_Three_Tree to the grid's new row and recounts. It is skipped before bind, while
    // the list is closed and for an invalid index. listShown blocks these signals, so its own
    // setCurrentRow does not come back here.
    connect(CRDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (m_dm && m_dm->Qry_Three_Tree.active() && current.isValid())
            Guarded([&] {
                m_dm->Qry_Three_Tree.setRecNo(current.row());
                updateWrongCount();
            });
    });
    connect(CRDBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { openChapter(index.row()); });
}

void ChapterView::openChapter(int row)
{
    // A negative row (no current row) opens nothing.
    if (!m_dm || row < 0)
        return;
    Guarded([&] {
        // The record moves first, because chapterOpened carries no row and receivers read the
        // chapter from Qry_Three_Tree's current record.
        m_dm->Qry_Three_Tree.setRecNo(row);
        emit chapterOpened();
    });
}

void ChapterView::bind(TDm_Sqlite *dm)
{
    // `dm` is dereferenced below, so it must not be null.
    m_dm = dm;
    // The tree's node key is TREE_ID, the parent link is ICO_TREE_ID and the shown text is
    // TREE_TITLE.
    dxDBTreeView2->bind(&dm->Qry_Tree_KaoSProblem, QStringLiteral("TREE_ID"), QStringLiteral("ICO_TREE_ID"),
                        QStringLiteral("TREE_TITLE"));
    m_model->bind(&dm->Qry_Three_Tree);
    // buildChapterList reopens the list after a good build and after a failed one, so listShown
    // runs either way.
    connect(&dm->Qry_Three_Tree, &Query::reopened, this, &ChapterView::listShown);
    // Answers written in a practice window change the count.
    if (PracticeHistory::Recorder *recorder = PracticeHistory::Recorder::instance())
        connect(recorder, &PracticeHistory::Recorder::written, this, [this] { Guarded([this] { updateWrongCount(); }); });
}

void ChapterView::enter()
{
    // selectNode raises no nodeClicked, so the list for the selected node is built by calling the
    // click handler directly.
    dxDBTreeView2->collapseFirstTwoAndSelectSecond();
    dxDBTreeView2Click();
}

void ChapterView::dxDBTreeView2Click()
{
    QCoreApplication::processEvents();
    // Only a leaf node builds a list; a node with children leaves the grid as it was. TREE_ID
    // comes from the tree query's current record, which the tree set when its current item
    // changed.
    if (!m_dm || !dxDBTreeView2->currentItem() || dxDBTreeView2->selectedHasChildren())
        return;
    buildChapterList(*m_dm, m_dm->Qry_Tree_KaoSProblem.fieldByName(QStringLiteral("TREE_ID")).asInteger());
}

void ChapterView::listShown()
{
    // A new list: its first row is current and in view.
    Query &list = m_dm->Qry_Three_Tree;
    // An empty list leaves the grid alone, but the label below is still cleared.
    if (list.recordCount() > 0) {
        // Blocking the selection model keeps this programmatic row change from setting recNo again
        // through the currentRowChanged handler.
        const QSignalBlocker block(CRDBGrid1->selectionModel());
        // A record number below 0 becomes row 0. For example, a fresh list at record 0 selects row
        // 0.
        CRDBGrid1->setCurrentRow(qMax(0, list.recNo()));
        CRDBGrid1->scrollToTop();
    }
    updateWrongCount();
}

void ChapterView::updateWrongCount()
{
    int wrong = 0;
    bool answerable = false;
    // The database must be connected and the list open and non-empty before any field is read.
    const bool chapter = m_dm && m_dm->UniConnection_Lm.connected() && m_dm->Qry_Three_Tree.active()
                         && !m_dm->Qry_Three_Tree.isEmpty();
    if (chapter) {
        Query &row = m_dm->Qry_Three_Tree;
        const int code = int(row.fieldByName(QStringLiteral("level_type")).asInteger());
        // Only answerable codes are looked up. For other codes `wrong` stays 0, so the button
        // stays disabled.
        answerable = PracticeHistory::isAnswerable(code);
        if (answerable)
            wrong = PracticeHistory::lastWrongCount(m_dm->UniConnection_Lm, code,
                                                    row.fieldByName(QStringLiteral("tree_id")).asInteger());
    }
    // Four cases: no chapter gives an empty label; a code without right and wrong answers gives
    // the notice; for example, 3 wrong answers gives "本章错题：3 题…"; and 0 gives "本章暂无错题".
    lblWrong->setText(!chapter      ? QString()
                      : !answerable ? QStringLiteral("本章的题没有对错之分，不记错题")
                      : wrong > 0 ? QStringLiteral("本章错题：%1 题（最近一次答错）").arg(wrong)
                                  : QStringLiteral("本章暂无错题"));
    btnWrongDrill->setEnabled(wrong > 0);
}
