/*
 * Shows a Query's rows as a QTreeWidget. rebuild makes one item per row, keeping the row number
 * under RowRole, then hangs each item under the item whose key equals its parent field, or at top
 * level. It runs at bind and at each reopen of the query. A change of current item moves the query
 * to that item's row, except during rebuild. nodeClicked fires on mouse clicks and on keys that
 * move the current item, not on programmatic selection.
 */
#include "mainwindow/DbTreeView.h"

#include "shell/ErrorGuard.h"
#include "store/Query.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {
// The item data role that holds the query row number behind each node.
constexpr int RowRole = Qt::UserRole + 1;

// Pre-order: each item comes before its children, and collapsed branches are included.
void collect(QTreeWidgetItem *item, QVector<QTreeWidgetItem *> &out)
{
    out << item;
    for (int i = 0; i < item->childCount(); ++i)
        collect(item->child(i), out);
}

// Counts ancestors, so a top-level item is level 0.
int levelOf(const QTreeWidgetItem *item)
{
    int level = 0;
    for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        ++level;
    return level;
}
} // namespace

DbTreeView::DbTreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIndentation(19);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);   // hot tracking
    setIconSize(QSize(16, 16));
    setUniformRowHeights(true);
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(16);
    setFont(font);
    setStyleSheet(QStringLiteral(
        "QTreeWidget { background: white; color: black; outline: 0; border: 2px solid transparent; }"
        "QTreeWidget:focus { border: 2px solid #f0a030; }"
        "QTreeWidget::item { padding: 2px 0; }"
        "QTreeWidget::item:hover { color: #0b63c5; text-decoration: underline; }"
        "QTreeWidget::item:selected { background: #d6e9fb; color: black; }"));

    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // m_rebuilding stops clear() and the re-adding of items from moving the query's record
        // during a rebuild.
        if (m_rebuilding || !current || !m_query || !m_query->active())
            return;
        Guarded([&] { m_query->setRecNo(rowOf(current)); });
    });
    connect(this, &QTreeWidget::itemClicked, this, [this] { emit nodeClicked(); });
}

void DbTreeView::bind(Query *query, const QString &keyField, const QString &parentField, const QString &captionField)
{
    // Drops every connection from a previously bound query to this tree, so its reopen no longer
    // rebuilds this tree.
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    m_keyField = keyField;
    m_parentField = parentField;
    m_captionField = captionField;
    connect(query, &Query::reopened, this, &DbTreeView::rebuild);
    // After the query is destroyed, every handler sees no query and skips its work.
    connect(query, &QObject::destroyed, this, [this] { m_query = nullptr; });
    rebuild();
}

void DbTreeView::setImages(const QVector<QPixmap> &images)
{
    m_images = images;
    for (QTreeWidgetItem *item : nodeList())
        refreshNode(item);
}

void DbTreeView::refreshNode(QTreeWidgetItem *item)
{
    // With fewer than four pictures, indexing 2 and 3 would be out of range, so the icons are left
    // unchanged.
    if (m_images.size() < 4)
        return;
    const int level = levelOf(item);
    QIcon icon;
    // Levels 1 and 2 get picture 2; level 0 and level 3 or deeper get picture 0. For example, a
    // great-grandchild (level 3) shows picture 0.
    icon.addPixmap(m_images[level == 1 || level == 2 ? 2 : 0], QIcon::Normal);
    icon.addPixmap(m_images[3], QIcon::Selected);
    item->setIcon(0, icon);
}

void DbTreeView::rebuild()
{
    m_rebuilding = true;
    clear();
    if (m_query && m_query->active()) {
        const int key = m_query->fieldIndex(m_keyField);
        const int parentColumn = m_query->fieldIndex(m_parentField);
        const int caption = m_query->fieldIndex(m_captionField);
        QHash<QString, QTreeWidgetItem *> byKey;
        QVector<QTreeWidgetItem *> items;
        // The first pass makes every item before linking, so a child can come before its parent in
        // row order.
        for (int r = 0; r < m_query->recordCount(); ++r) {
            auto *item = new QTreeWidgetItem;
            const QString text = m_query->textAt(r, caption);
            item->setText(0, text);
            item->setToolTip(0, text);
            item->setData(0, RowRole, r);
            // If two rows share a key, insert keeps the later one, and children hang under that
            // later row.
            byKey.insert(m_query->textAt(r, key), item);
            items << item;
        }
        for (int r = 0; r < items.size(); ++r) {
            QTreeWidgetItem *parent = byKey.value(m_query->textAt(r, parentColumn));
            // A row that names itself, or a parent not among the rows, becomes a top-level node.
            if (parent && parent != items[r])
                parent->addChild(items[r]);
            else
                addTopLevelItem(items[r]);
        }
        for (QTreeWidgetItem *item : nodeList())
            refreshNode(item);
        // After each rebuild every node is expanded; collapseFirstTwoAndSelectSecond folds some
        // back.
        expandAll();
    }
    m_rebuilding = false;
}

QVector<QTreeWidgetItem *> DbTreeView::nodeList() const
{
    QVector<QTreeWidgetItem *> out;
    for (int i = 0; i < topLevelItemCount(); ++i)
        collect(topLevelItem(i), out);
    return out;
}

QTreeWidgetItem *DbTreeView::node(int index) const
{
    // An index out of range gives nullptr instead of failing.
    return nodeList().value(index);
}

void DbTreeView::selectNode(QTreeWidgetItem *item)
{
    if (!item)
        return;
    setCurrentItem(item);
    scrollToItem(item);
}

void DbTreeView::collapseFirstTwoAndSelectSecond()
{
    for (int i : {0, 1})
        if (QTreeWidgetItem *item = node(i))
            item->setExpanded(false);
    // With one node, node 0 is selected; with no nodes, selectNode gets null and does nothing.
    selectNode(node(1) ? node(1) : node(0));
}

void DbTreeView::setCaption(const QString &caption)
{
    setAccessibleName(caption);
    setHeaderLabel(caption);
}

bool DbTreeView::selectedHasChildren() const
{
    const QTreeWidgetItem *item = currentItem();
    return item && item->childCount() > 0;
}

int DbTreeView::rowOf(const QTreeWidgetItem *item) const
{
    // Null gives -1.
    return item ? item->data(0, RowRole).toInt() : -1;
}

void DbTreeView::keyPressEvent(QKeyEvent *event)
{
    QTreeWidgetItem *before = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Only keys that actually move the current item count as a pick, so arrow keys at the tree's
    // ends raise nothing.
    if (currentItem() && currentItem() != before)
        emit nodeClicked();
}
