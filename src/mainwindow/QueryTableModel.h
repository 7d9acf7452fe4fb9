#pragma once
#include <QAbstractTableModel>
#include <QPointer>
#include <QVector>

#include "store/Query.h"

// A read-only table over a query's rows, for a grid bound to a query: the
// grid shows what the query holds, follows it when it is re-opened or closed,
// and reads rows only as they are drawn.
class QueryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;
        QString title;
        Qt::Alignment alignment;
        Qt::Alignment titleAlignment;
    };

    QueryTableModel(const QVector<Column> &columns, QObject *parent = nullptr);

    void bind(Query *query);
    Query *query() const { return m_query; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void refresh();

    QVector<Column> m_columns;
    QVector<int> m_fieldIndex;   // column -> the query's field, -1 when it has none
    QPointer<Query> m_query;
};
