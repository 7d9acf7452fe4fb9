/*
 * Gives a dataset over one SQL text whose result is read into memory whole: column names, rows of
 * QVariants and, for the single-table form, each row's rowid. A cursor (current row, bof, eof)
 * moves over the rows, and a state of Inactive, Browse, Insert or Edit governs what may be read or
 * written. Field reads and writes one column of the current row through the query. Edits collect
 * in a buffer that post writes back by rowid and then rereads. A detail query reruns whenever its
 * master emits currentRowChanged, and every query closes on its connection's aboutToClose.
 */
#include "store/Query.h"

#include "store/Connection.h"
#include "store/DbError.h"
#include "store/SqliteStatement.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// The alias of the hidden rowid column that withRowId prepends. It is read as column 0 and never
// appears among the query's columns.
const char *const kRowIdColumn = "__lm_rowid";

// "select * from TABLE [where|order|limit …]" — the only form whose rows can be
// written back. Joins, sub-selects and column lists are read-only.
QString singleTableOf(const QString &sql)
{
    // The first alternative takes the whole text as "select * from T" with an optional ";", as in
    // "select * from tbl_collect;". The second takes a table followed by where, order or limit.
    // The table name comes from capture 1 or capture 3.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*select\s+\*\s*from\s+([A-Za-z_][A-Za-z0-9_]*)\s*(;\s*)?$|^\s*select\s+\*\s*from\s+([A-Za-z_][A-Za-z0-9_]*)\s+(where|order|limit)\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = form.match(sql);
    if (!m.hasMatch())
        return QString();
    const QString table = m.captured(1).isEmpty() ? m.captured(3) : m.captured(1);
    // "select * from a where … union select …" or a second table after a comma.
    static const QRegularExpression compound(QStringLiteral(R"(\b(union|join|intersect|except)\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Any union, join, intersect or except anywhere in the text makes the query read-only, even
    // after a matching head.
    if (compound.match(sql).hasMatch())
        return QString();
    return table;
}

QString withRowId(const QString &sql)
{
    static const QRegularExpression head(QStringLiteral(R"(^\s*select\s+\*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString rewritten = sql;
    // "select * from T where …" becomes "select rowid AS "__lm_rowid", * from T where …", so
    // column 0 holds the rowid.
    rewritten.replace(head, QStringLiteral("select rowid AS \"%1\", *").arg(QLatin1String(kRowIdColumn)));
    return rewritten;
}

QString quoted(const QString &name)
{
    // Doubles embedded quotes, so a"b becomes "a""b", and wraps the name in quotes.
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

QString fieldText(const QVariant &v)
{
    // Both invalid and NULL give an empty string, so text comparisons treat them alike.
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Whole doubles below 1e15 print without a fraction, so 3.0 gives "3" and matches an
        // integer 3. Others keep 15 significant digits, such as 2.5.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    // Blobs are read as UTF-8 text.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// ---------------------------------------------------------------- Field

QString Field::fieldName() const
{
    // An index outside the columns gives an empty name.
    return m_query->m_columns.value(m_column);
}

QVariant Field::value() const
{
    // In Insert or Edit this is the buffered value, so a field shows edits not yet posted.
    return m_query->currentValue(m_column);
}

bool Field::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

QString Field::asString() const
{
    return fieldText(value());
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return 0;
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    if (v.typeId() == QMetaType::Double)
        return qint64(v.toDouble());
    // Other values go through their text. " 12 " gives 12, and "12.7" fails as an integer and is
    // cut to 12 through the double parse.
    const QString text = fieldText(v).trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (ok)
        return n;
    const double d = text.toDouble(&ok);
    if (ok)
        return qint64(d);
    // Text that is neither an integer nor a number throws rather than giving 0.
    throw DbError(QStringLiteral("“%1”不是有效的整数").arg(text));
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
        return v.toDouble();
    const QString text = fieldText(v).trimmed();
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok)
        throw DbError(QStringLiteral("“%1”不是有效的数值").arg(text));
    return d;
}

QDateTime fieldDateTime(const QVariant &value)
{
    const QString text = fieldText(value).trimmed();
    // The formats are tried in order. A text with only a day matches the last one and gives
    // midnight of that day.
    for (const char *format : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd"}) {
        const QDateTime moment = QDateTime::fromString(text, QLatin1String(format));
        if (moment.isValid())
            return moment;
    }
    return QDateTime();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return QDateTime();
    const QDateTime moment = fieldDateTime(v);
    // NULL gives an invalid QDateTime without error; text in none of the formats throws.
    if (!moment.isValid())
        throw DbError(QStringLiteral("“%1”不是有效的日期时间").arg(fieldText(v).trimmed()));
    return moment;
}

bool Field::asBoolean() const
{
    return asInteger() != 0;
}

void Field::setValue(const QVariant &value)
{
    m_query->setBufferValue(m_column, value);
}

// ---------------------------------------------------------------- Query

Query::Query(Connection *connection, const QString &name, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
{
    setObjectName(name);
    // Closing with the connection means no query keeps rows read from a file that is no longer
    // open.
    connect(connection, &Connection::aboutToClose, this, &Query::close);
}

void Query::setSql(const QString &sql)
{
    // Changing the text drops the old result. A later open is needed before reading.
    close();
    m_sql = sql;
}

void Query::setParam(const QString &name, const QVariant &value)
{
    // Names are stored upper-case; run looks them up the same way, so ":outline_id" and
    // "OUTLINE_ID" are one parameter.
    m_params.insert(name.toUpper(), value);
}

QVariant Query::param(const QString &name) const
{
    return m_params.value(name.toUpper());
}

void Query::open()
{
    run();
}

void Query::close()
{
    // The signals fire only when something was open, so repeated closes are silent.
    const bool wasActive = m_state != State::Inactive;
    m_state = State::Inactive;
    m_columns.clear();
    m_rows.clear();
    m_rowids.clear();
    m_buffer.clear();
    m_modified.clear();
    m_table.clear();
    m_current = -1;
    m_eof = m_bof = true;
    if (wasActive) {
        emit currentRowChanged();
        emit closed();
    }
}

void Query::run()
{
    // Until every row has been read, the query stays Inactive. A prepare or step error thrown
    // below therefore leaves it closed.
    close();
    sqlite3 *db = m_connection->handle();

    const QString table = singleTableOf(m_sql);
    // Only the single-table form gets the rowid column that post and edit need.
    const QString text = table.isEmpty() ? m_sql : withRowId(m_sql);
    Statement s;
    prepareSingle(db, text, &s.stmt);
    if (!s.stmt)
        throw DbError(QStringLiteral("SQL语句为空"));

    for (int i = 1; i <= sqlite3_bind_parameter_count(s.stmt); ++i) {
        const char *name = sqlite3_bind_parameter_name(s.stmt, i);
        // Named marks lose their leading character and are upper-cased to match setParam. A bare
        // "?" has no name and is looked up under an empty key.
        const QString key = name ? QString::fromUtf8(name + 1).toUpper() : QString();
        bindValue(db, s.stmt, i, m_params.value(key));
    }

    // Skips the hidden rowid column in the names and rows.
    const int firstColumn = table.isEmpty() ? 0 : 1;
    const int columnCount = sqlite3_column_count(s.stmt);
    QStringList columns;
    for (int c = firstColumn; c < columnCount; ++c)
        columns << QString::fromUtf8(sqlite3_column_name(s.stmt, c));

    QVector<QVariantList> rows;
    QVector<qint64> rowids;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columnCount - firstColumn);
        for (int c = firstColumn; c < columnCount; ++c)
            row << columnValue(s.stmt, c);
        rows << row;
        if (firstColumn)
            rowids << sqlite3_column_int64(s.stmt, 0);
    }
    // Any end other than SQLITE_DONE is an error, thrown with the connection's text.
    if (rc != SQLITE_DONE)
        throwLastError(db);

    m_columns = columns;
    m_rows = std::move(rows);
    m_rowids = std::move(rowids);
    m_table = table;
    m_state = State::Browse;
    // Set to -2 because close left -1: without it, an empty result would not differ from -1 and no
    // notification would reach detail queries.
    m_current = -2; // force the change notification
    moveTo(m_rows.isEmpty() ? -1 : 0);
    // After a fresh open the cursor counts as being at the start, even with rows.
    m_bof = true;
    emit reopened();
}

void Query::execSql()
{
    close();
    // The query's parameters are not bound here. The connection refuses text that holds more than
    // one statement.
    m_connection->execSql(m_sql);
}

void Query::ensureActive() const
{
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("%1：数据集未打开，不能执行此操作").arg(objectName()));
}

void Query::moveTo(int row)
{
    // Clamps into the rows: with 5 rows, 9 gives 4 and -3 gives 0; with none, the target is -1.
    const int target = m_rows.isEmpty() ? -1 : qBound(0, row, int(m_rows.size()) - 1);
    // Both flags are cleared on any move over rows; first, last, next and prior set them again
    // where they apply.
    m_eof = m_rows.isEmpty();
    m_bof = m_rows.isEmpty();
    // Emits only on a real change, which is what detail queries reopen on.
    if (target != m_current) {
        m_current = target;
        emit currentRowChanged();
    }
}

void Query::setRecNo(int row)
{
    ensureActive();
    moveTo(row);
}

void Query::first()
{
    ensureActive();
    moveTo(0);
    // Set after moveTo, which clears it.
    m_bof = true;
}

void Query::last()
{
    ensureActive();
    moveTo(int(m_rows.size()) - 1);
    m_eof = true;
}

void Query::next()
{
    ensureActive();
    // At the last row next does not move; it only sets eof, which ends a while-not-eof loop.
    if (m_current + 1 >= m_rows.size()) {
        m_eof = true;
        return;
    }
    moveTo(m_current + 1);
}

void Query::prior()
{
    ensureActive();
    // At the first row, or with none, prior only sets bof.
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    moveTo(m_current - 1);
}

bool Query::locate(const QString &field, const QVariant &value)
{
    ensureActive();
    const int column = fieldIndex(field);
    // Compares as fieldText on both sides, so 3, 3.0 and "3" all match. The first matching row
    // wins.
    const QString wanted = fieldText(value);
    for (int r = 0; r < m_rows.size(); ++r) {
        if (fieldText(m_rows[r].value(column)) == wanted) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

int Query::fieldIndex(const QString &name) const
{
    // Names match without regard to case. An unknown name throws instead of returning -1.
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    throw DbError(QStringLiteral("找不到字段“%1”").arg(name));
}

Field Query::fieldByName(const QString &name)
{
    return Field(this, fieldIndex(name));
}

Field Query::fields(int column)
{
    if (column < 0 || column >= m_columns.size())
        throw DbError(QStringLiteral("%1：字段序号超出范围").arg(objectName()));
    return Field(this, column);
}

QString Query::textAt(int row, int column) const
{
    // A row out of range gives empty text; a column out of range also gives empty text through an
    // invalid value.
    if (row < 0 || row >= m_rows.size())
        return QString();
    return fieldText(m_rows[row].value(column));
}

QVariant Query::currentValue(int column) const
{
    // An Insert or Edit shows the buffer, not the stored row.
    if (m_state == State::Insert || m_state == State::Edit)
        return m_buffer.value(column);
    if (m_current < 0 || m_current >= m_rows.size())
        return QVariant();
    return m_rows[m_current].value(column);
}

void Query::setBufferValue(int column, const QVariant &value)
{
    if (m_state != State::Insert && m_state != State::Edit)
        throw DbError(QStringLiteral("%1：数据集不在编辑或插入状态").arg(objectName()));
    m_buffer[column] = value;
    // Marks the column so that post writes only the columns that were set.
    m_modified[column] = true;
}

void Query::append()
{
    ensureActive();
    // Applies only to the single-table form, where run kept the table and rowids.
    if (!editable())
        throw DbError(QStringLiteral("%1：只读数据集不能修改").arg(objectName()));
    // A fresh buffer of invalid values, one per column, with nothing marked.
    m_buffer = QVariantList(m_columns.size());
    m_modified = QVector<bool>(m_columns.size(), false);
    m_state = State::Insert;
}

void Query::edit()
{
    ensureActive();
    if (!editable())
        throw DbError(QStringLiteral("%1：只读数据集不能修改").arg(objectName()));
    // Editing needs a current row, since the buffer starts as a copy of it.
    if (m_current < 0)
        throw DbError(QStringLiteral("%1：数据集为空，不能执行此操作").arg(objectName()));
    m_buffer = m_rows[m_current];
    m_modified = QVector<bool>(m_columns.size(), false);
    m_state = State::Edit;
}

void Query::cancel()
{
    // Leaves the rows untouched and drops the buffer; from Browse it only clears.
    if (m_state == State::Insert || m_state == State::Edit)
        m_state = State::Browse;
    m_buffer.clear();
    m_modified.clear();
}

QVariantList Query::readRow(qint64 rowid, QStringList *columns)
{
    sqlite3 *db = m_connection->handle();
    // One cached statement per table, kept by the connection and reused for each reread.
    sqlite3_stmt *stmt = m_connection->cachedStatement(QStringLiteral("select * from %1 where rowid=?").arg(quoted(m_table)));
    bindValue(db, stmt, 1, rowid);
    QVariantList row;
    // A rowid with no row gives an empty list.
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            row << columnValue(stmt, c);
            if (columns)
                *columns << QString::fromUtf8(sqlite3_column_name(stmt, c));
        }
    }
    // Reset before any throw, so the cached statement holds no open read.
    sqlite3_reset(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throwLastError(db);
    return row;
}

void Query::post()
{
    if (m_state != State::Insert && m_state != State::Edit)
        throw DbError(QStringLiteral("%1：数据集不在编辑或插入状态").arg(objectName()));
    QStringList names;
    QVariantList values;
    // Only columns set through setValue are written; the others keep what the table gives them.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_modified[c]) {
            names << quoted(m_columns[c]);
            values << m_buffer[c];
        }
    }

    qint64 rowid = 0;
    if (m_state == State::Insert) {
        QString sql;
        if (names.isEmpty()) {
            // With nothing set, the row takes the table's defaults.
            sql = QStringLiteral("insert into %1 default values").arg(quoted(m_table));
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(quoted(m_table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        }
        // A failed write throws while the query is still in Insert or Edit, so the buffer stays
        // for another post or cancel.
        m_connection->execCached(sql, values);
        rowid = m_connection->lastInsertRowId();
    } else {
        rowid = m_rowids[m_current];
        // An edit with no changed column writes nothing but still rereads the row.
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString &n : names)
                sets << n + QStringLiteral("=?");
            // The rowid goes last, for the where mark after the set marks.
            values << rowid;
            m_connection->execCached(QStringLiteral("update %1 set %2 where rowid=?")
                                         .arg(quoted(m_table), sets.join(QLatin1Char(','))),
                                     values);
        }
    }

    QStringList storedColumns;
    // Rereads the stored row so the query shows what the table holds, such as defaults and
    // converted types.
    QVariantList stored = readRow(rowid, &storedColumns);
    // The table's columns are the query's columns; keep the query's order.
    QVariantList row(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        // Matches names exactly. A column not found in the stored row keeps the buffered value.
        const int i = storedColumns.indexOf(m_columns[c]);
        row[c] = i >= 0 ? stored.value(i) : m_buffer.value(c);
    }
    if (m_state == State::Insert) {
        m_rows << row;
        m_rowids << rowid;
        m_state = State::Browse;
        m_buffer.clear();
        // The new row goes at the end and becomes current, which notifies detail queries.
        moveTo(int(m_rows.size()) - 1);
    } else {
        m_rows[m_current] = row;
        m_state = State::Browse;
        m_buffer.clear();
        // Emits explicitly because the cursor does not move, so moveTo would not notify.
        emit currentRowChanged();
    }
}

void Query::setMaster(Query *master, const QString &field)
{
    // Drops only the connections from the old master to this query.
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterField = field;
    if (master)
        connect(master, &Query::currentRowChanged, this, &Query::masterMoved);
}

void Query::masterMoved()
{
    // Does nothing while the connection is closed, so the master's own closing cannot make the
    // detail query run.
    if (!m_master || !m_connection->connected())
        return;
    // A master without an open result or current row leaves the detail closed.
    if (!m_master->active() || m_master->recNo() < 0) {
        close();
        return;
    }
    // The master field name doubles as the parameter name, as in ":OUTLINE_ID" following
    // OUTLINE_ID.
    setParam(m_masterField, m_master->fieldByName(m_masterField).value());
    open();
}
