/*
 * Shows the records of an active Query as a read-only table whose columns are fixed when the model
 * is built. bind attaches a query and ties its reopened and closed signals to refresh, which
 * resets the model and looks up each column's field position in the query again. data then fetches
 * text by row and that stored position. Without an active query the table has no rows.
 */
#include "mainwindow/QueryTableModel.h"

#include "store/DbError.h"
#include "store/Query.h"

QueryTableModel::QueryTableModel(const QVector<Column> &columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
    , m_fieldIndex(columns.size(), -1)
{
}

void QueryTableModel::bind(Query *query)
{
    // Drops every connection from the old query to this model, so its signals no longer reset this
    // table.
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    if (query) {
        connect(query, &Query::reopened, this, &QueryTableModel::refresh);
        connect(query, &Query::closed, this, &QueryTableModel::refresh);
    }
    // Runs for a null query too, so views lose the old rows at once.
    refresh();
}

void QueryTableModel::refresh()
{
    beginResetModel();
    for (int c = 0; c < m_columns.size(); ++c) {
        m_fieldIndex[c] = -1;
        // When the query is not active, every column keeps -1.
        if (m_query && m_query->active()) {
            try {
                m_fieldIndex[c] = m_query->fieldIndex(m_columns[c].field);
            } catch (const DbError &) {
                // A column the query does not have stays empty.
            }
        }
    }
    endResetModel();
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    // recordCount is asked only of an active query; otherwise the table is empty.
    return parent.isValid() || !m_query || !m_query->active() ? 0 : m_query->recordCount();
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_query)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_query->textAt(index.row(), m_fieldIndex.value(index.column(), -1));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[index.column()].alignment | Qt::AlignVCenter);
    return QVariant();
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[section].titleAlignment | Qt::AlignVCenter);
    return QVariant();
}
