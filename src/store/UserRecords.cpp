/*
 * Implements notes, error reports, search hits and the exam date over tbl_collect,
 * TBL_ERROR_FEEDBACK and TBL_SETDATE. Every value is passed as a bound parameter through
 * Connection's firstRow, execCached and selectRows. Each multi-statement write runs in one
 * Transaction, and writes that place records in chapters call Records' mirrorChapter or
 * unmirrorChapter inside it so COLLECT_TREE changes with them. A search builds one INSERT…SELECT
 * per kind from QuestionTables' table names. The countdown reads time through a clock that can be
 * replaced.
 */
#include "store/UserRecords.h"

#include "store/Connection.h"
#include "store/Query.h"
#include "store/QuestionTables.h"
#include "store/Transaction.h"

#include <QStringList>

namespace UserRecords {

namespace {

// With "order by rowid limit 1", the oldest matching row wins when a file holds duplicates.
// `columns` is spliced into the SQL text, and the callers here pass only fixed column lists.
QVariantList firstRecord(Connection &c, int kind, const Records::QuestionRef &q, const QString &columns)
{
    return c.firstRow(QStringLiteral("select ") + columns
                          + QStringLiteral(" from tbl_collect where FUNCTION_TYPE=? and level_id=? and LEVEL_TYPE=? "
                                           "order by rowid limit 1"),
                      {kind, q.levelId, q.code});
}

} // namespace

// ---------------------------------------------------------------- notes

std::optional<QString> noteOf(Connection &c, const Records::QuestionRef &q)
{
    const QVariantList row = firstRecord(c, Records::Note, q, QStringLiteral("notes"));
    if (row.isEmpty())
        return std::nullopt;
    // A row is present, so the result is a value even when its notes column is empty or null.
    return row.value(0).toString();
}

void saveNote(Connection &c, const Records::QuestionRef &q, const QString &text)
{
    Transaction work(c);
    // rowid lets the update hit exactly the row found, and tree_id shows whether the note moves to
    // another chapter.
    const QVariantList row = firstRecord(c, Records::Note, q, QStringLiteral("rowid, tree_id"));
    if (row.isEmpty()) {
        c.execCached(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE, notes) "
                                    "values (?,?,?,?,?)"),
                     {q.levelId, q.code, q.treeId, int(Records::Note), text});
    } else {
        c.execCached(QStringLiteral("update tbl_collect set tree_id=?, notes=? where rowid=?"),
                     {q.treeId, text, row.value(0)});
        // A note filed under another chapter moves; its old chapter may now be empty.
        const qint64 formerChapter = row.value(1).toLongLong();
        // The update has already run, so the unmirror walk no longer counts this note in its old
        // chapter. For example, a note filed in chapter 12 and saved from chapter 15 moves to 15,
        // and 12 loses its node if no other note remains there. A null tree_id has no former
        // chapter to clear.
        if (!row.value(1).isNull() && formerChapter != q.treeId)
            Records::unmirrorChapter(c, Records::Note, formerChapter);
    }
    // This runs on every save, even when the chapter is unchanged; mirrorChapter stops at the
    // first node already mirrored.
    Records::mirrorChapter(c, Records::Note, q.treeId);
    work.commit();
}

// ---------------------------------------------------------------- error reports

const std::array<QString, ReasonCount> &reasonColumns()
{
    // This order must match the indexes of ErrorReport::reasons. reasonList, errorReportOf and
    // saveErrorReport all pair the columns with the array by position.
    static const std::array<QString, ReasonCount> columns = {
        QStringLiteral("image_not_show"),   QStringLiteral("not_in_outline"),   QStringLiteral("not_in_subject"),
        QStringLiteral("old_problem"),      QStringLiteral("error_word"),       QStringLiteral("train_not_stem"),
        QStringLiteral("train_not_image"),  QStringLiteral("train_not_answer"), QStringLiteral("train_error_word"),
        QStringLiteral("repeat_problem"),
    };
    return columns;
}

namespace {

// reasonList("=?") gives "image_not_show=?, not_in_outline=?, …". An empty suffix gives the plain
// column list.
QString reasonList(const QString &suffix)
{
    QStringList parts;
    for (const QString &column : reasonColumns())
        parts << column + suffix;
    return parts.join(QStringLiteral(", "));
}

} // namespace

std::optional<ErrorReport> errorReportOf(Connection &c, qint64 levelId, int code)
{
    const QVariantList row = c.firstRow(QStringLiteral("select ") + reasonList(QString())
                                            + QStringLiteral(", FEEDBACK_CONTENT from TBL_ERROR_FEEDBACK "
                                                             "where LEVEL_ID=? and LEVEL_TYPE=? order by rowid limit 1"),
                                        {levelId, code});
    if (row.isEmpty())
        return std::nullopt;
    ErrorReport report;
    // Only a stored value of exactly 1 sets a reason. Null or any other number leaves it false.
    for (int i = 0; i < ReasonCount; ++i)
        report.reasons[i] = row.value(i).toLongLong() == 1;
    // FEEDBACK_CONTENT follows the ten reason columns, so it is at index 10.
    report.content = row.value(ReasonCount).toString();
    return report;
}

void saveErrorReport(Connection &c, qint64 levelId, int code, const ErrorReport &report)
{
    // The parameters are the ten flags (as 1/0), then the content, then LEVEL_ID and LEVEL_TYPE.
    // This matches the column order of both statements below.
    QVariantList values;
    for (bool reason : report.reasons)
        values << (reason ? 1 : 0);
    values << report.content;

    Transaction work(c);
    // The count and the write sit in one transaction, so no row can appear between the check and
    // the insert. The update changes every row of the (LEVEL_ID, code) pair.
    const qint64 existing = c.firstRow(QStringLiteral("select count(*) from TBL_ERROR_FEEDBACK where LEVEL_ID=? and LEVEL_TYPE=?"),
                                       {levelId, code})
                                .value(0)
                                .toLongLong();
    if (existing > 0) {
        c.execCached(QStringLiteral("update TBL_ERROR_FEEDBACK set ") + reasonList(QStringLiteral("=?"))
                         + QStringLiteral(", FEEDBACK_CONTENT=? where LEVEL_ID=? and LEVEL_TYPE=?"),
                     values + QVariantList{levelId, code});
    } else {
        // There are thirteen placeholders: ten reasons, the content, LEVEL_ID and LEVEL_TYPE.
        c.execCached(QStringLiteral("insert into TBL_ERROR_FEEDBACK (") + reasonList(QString())
                         + QStringLiteral(", FEEDBACK_CONTENT, LEVEL_ID, LEVEL_TYPE) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                     values + QVariantList{levelId, code});
    }
    work.commit();
}

// ---------------------------------------------------------------- search hits

QString searchText(const QString &typed)
{
    // Blanks and control characters (anything up to U+0020) go at both ends.
    int start = 0;
    // Only code units up to U+0020 are trimmed, so a no-break space stays. For example, "  abc\n"
    // gives start 2, end 5 and returns "abc".
    int end = typed.size();
    while (start < end && typed.at(start).unicode() <= 0x20)
        ++start;
    while (end > start && typed.at(end - 1).unicode() <= 0x20)
        --end;
    return typed.mid(start, end - start);
}

// toUcs4 turns a surrogate pair into one code point. For example, "ab" counts 2 and is refused,
// and "ab" followed by an emoji counts 3 and is accepted.
bool longEnoughToSearch(const QString &text)
{
    // Characters as the user sees them: a character outside the basic plane
    // (an emoji, a rare ideograph) counts once.
    return text.toUcs4().size() >= MinimumSearchLength;
}

QString searchPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar ch : text) {
        // Each LIKE wildcard and the backslash get a backslash, the escape character that
        // hitsSelect declares. For example, 50%_x becomes the pattern %50\%\_x%.
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += ch;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

namespace {

// The select of one kind's hits; `extraColumns` are appended to its columns.
// ?1 is the pattern.
QString hitsSelect(SearchKind kind, const QString &extraColumns)
{
    // A kind is the tree code whose tables it searches.
    const QString levelTable = QuestionTables::levelTable(kind);
    // The inner join with the option table drops questions that have no option.
    const QString optionTable = QuestionTables::optionTable(kind);
    // A sub-question is recorded under its stem.
    const QString recordedId = kind == Reading ? QStringLiteral("case when a.UPPER_LEVEL_ID is not null and a.UPPER_LEVEL_ID<>-1 "
                                                                "then a.UPPER_LEVEL_ID else a.LEVEL_ID end")
                                               : QStringLiteral("a.LEVEL_ID");
    // The numbered parameter ?1 is used in both LIKE tests. "distinct" keeps a question that
    // matches in several options to one row per (recorded id, chapter). extraColumns follow those
    // two columns, so an INSERT can map them by position.
    return QStringLiteral("select distinct ") + recordedId + QStringLiteral(", a.TREE_ID") + extraColumns
        + QStringLiteral(" from ") + levelTable + QStringLiteral(" a, ") + optionTable
        + QStringLiteral(" b where a.LEVEL_ID=b.LEVEL_ID and (a.LEVEL_VALUE like ?1 escape '\\'"
                         " or b.QUESTION_VALUE like ?1 escape '\\')");
}

} // namespace

QString searchStatement(SearchKind kind)
{
    return hitsSelect(kind, QString());
}

void clearSearchHits(Connection &c)
{
    // Deleting the tree rows and the hit rows in one transaction keeps the two tables in step.
    Transaction work(c);
    c.execCached(QStringLiteral("delete from COLLECT_TREE where FUNCTION_TYPE=?"), {int(Records::SearchHit)});
    c.execCached(QStringLiteral("delete from tbl_collect where FUNCTION_TYPE=?"), {int(Records::SearchHit)});
    work.commit();
}

int replaceSearchHits(Connection &c, const QString &text, const QList<SearchKind> &kinds)
{
    const QString pattern = searchPattern(text);
    Transaction work(c);
    // The clearing runs as a nested savepoint inside `work`. If any later step throws, the outer
    // rollback restores the previous hits as well.
    clearSearchHits(c);
    // The loop walks a fixed list, not `kinds`, so hits are stored as single, multiple, reading
    // whatever order the caller passes. A kind listed twice is still inserted once.
    for (SearchKind kind : {SingleChoice, MultipleChoice, Reading}) {
        if (!kinds.contains(kind))
            continue;
        // ?2 fills LEVEL_TYPE with the kind's tree code and ?3 fills FUNCTION_TYPE. The selected
        // id and TREE_ID fill level_id and tree_id by position.
        c.execCached(QStringLiteral("insert into tbl_collect (level_id, tree_id, LEVEL_TYPE, FUNCTION_TYPE) ")
                         + hitsSelect(kind, QStringLiteral(", ?2, ?3")),
                     {pattern, int(kind), int(Records::SearchHit)});
    }
    for (const QVariantList &row : c.selectRows(
             QStringLiteral("select distinct tree_id from tbl_collect where FUNCTION_TYPE=? order by tree_id"),
             {int(Records::SearchHit)}))
        Records::mirrorChapter(c, Records::SearchHit, row.value(0).toLongLong());
    // The count is of stored rows, so a question stored under two chapters counts twice.
    const int hits = c.firstRow(QStringLiteral("select count(*) from tbl_collect where FUNCTION_TYPE=?"),
                                {int(Records::SearchHit)})
                         .value(0)
                         .toInt();
    work.commit();
    return hits;
}

// ---------------------------------------------------------------- examination date

namespace {

std::function<QDateTime()> &clock()
{
    // An empty std::function means the system clock.
    static std::function<QDateTime()> instance;
    return instance;
}

} // namespace

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> newClock)
{
    clock() = std::move(newClock);
}

std::optional<QDateTime> examDate(Connection &c)
{
    const QVariantList row = c.firstRow(QStringLiteral("select KAOSDATE from TBL_SETDATE order by rowid limit 1"));
    // An empty table, or a stored value that fieldDateTime does not turn into a valid moment,
    // gives nothing.
    const QDateTime moment = row.isEmpty() ? QDateTime() : fieldDateTime(row.value(0));
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

void setExamDate(Connection &c, const QDate &date)
{
    // The date is stored at midnight at the start of that day.
    const QDateTime midnight(date, QTime(0, 0));
    Transaction work(c);
    const QVariantList row = c.firstRow(QStringLiteral("select rowid from TBL_SETDATE order by rowid limit 1"));
    if (row.isEmpty()) {
        c.execCached(QStringLiteral("insert into TBL_SETDATE (id, KAOSDATE) values (1, ?)"), {midnight});
    } else {
        // id is set to 1 on an update too, so the single remaining row always has id 1.
        c.execCached(QStringLiteral("update TBL_SETDATE set id=1, KAOSDATE=? where rowid=?"), {midnight, row.value(0)});
        // The table holds one row; a file that somehow has more keeps the first.
        c.execCached(QStringLiteral("delete from TBL_SETDATE where rowid<>?"), {row.value(0)});
    }
    work.commit();
}

qint64 dayCount(const QDateTime &exam, const QDateTime &current)
{
    // Rebuilding both moments as UTC from their date and time drops the zone offset. A summer-time
    // change between them therefore adds or removes no hour.
    const QDateTime e(exam.date(), exam.time(), Qt::UTC);
    const QDateTime n(current.date(), current.time(), Qt::UTC);
    const qint64 difference = e.msecsTo(n);
    // The whole days are taken from the absolute difference and truncated. For example, with the
    // exam at 10 June 00:00 and now 8 June 09:00 (39 h ahead), the result is 1. At 10 June 09:00
    // it is 0, and at 11 June 09:00 (33 h past) it is -1.
    const qint64 days = (difference < 0 ? -difference : difference) / 86400000;
    return difference > 0 ? -days : days;
}

qint64 daysLeft(Connection &c)
{
    const QDateTime current = now();
    // Without a stored date, the exam is taken as the current moment, so the difference is 0 and
    // the result is 0.
    return dayCount(examDate(c).value_or(current), current);
}

} // namespace UserRecords
