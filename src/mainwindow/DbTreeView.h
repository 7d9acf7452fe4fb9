#pragma once
#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <QVector>

class Query;

// A tree over a query's rows: node text, node id and parent id come from three
// fields; rows whose parent is not among the rows are top-level nodes. The
// selected node's row is the query's current row. The tree rebuilds itself
// whenever the query is re-opened.
class DbTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit DbTreeView(QWidget *parent = nullptr);

    void bind(Query *query, const QString &keyField, const QString &parentField, const QString &captionField);
    Query *query() const { return m_query; }

    // The nodes in tree order (pre-order over all nodes, collapsed ones too).
    QVector<QTreeWidgetItem *> nodeList() const;
    QTreeWidgetItem *node(int index) const;
    // Selects a node and makes it visible; only the user's picks raise nodeClicked().
    void selectNode(QTreeWidgetItem *item);
    // Opening a view: nodes 0 and 1 collapsed, node 1 (else node 0) selected.
    void collapseFirstTwoAndSelectSecond();
    // What screen readers call the tree (its hidden column header says the same).
    void setCaption(const QString &caption);
    bool selectedHasChildren() const;
    int rowOf(const QTreeWidgetItem *item) const;

    // The pictures of the tree's image list (four 16 x 16 pictures). Nodes on
    // levels 1 and 2 show picture 2, top-level nodes picture 0; a selected
    // node shows picture 3.
    void setImages(const QVector<QPixmap> &images);

signals:
    // The user picked a node with the mouse or the keyboard.
    void nodeClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    void refreshNode(QTreeWidgetItem *item);

    Query *m_query = nullptr;
    QString m_keyField;
    QString m_parentField;
    QString m_captionField;
    QVector<QPixmap> m_images;
    bool m_rebuilding = false;
};
