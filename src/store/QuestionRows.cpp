/*
 * Reads one chapter of the question bank into a Chapter using a handful of set-based statements.
 * levelColumns() gives every level table the same ten-column layout, with NULL where a table lacks
 * a column, so fromRow() and levels() can read any of them. readChapter() and
 * readRecordedChapter() build a sub-select of the chapter's LEVEL_IDs and paste it into the option
 * and record-count statements. The ?N placeholders inside that text must therefore match the
 * params list bound with it. Sub-questions are grouped under their stems by groupSubs().
 */
#include "store/QuestionRows.h"

#include "store/Connection.h"
#include "store/Query.h"
#include "store/QuestionTables.h"
#include "store/Records.h"

namespace QuestionRows {

namespace {

// These say which level tables have the optional columns: level_type for codes 3 and 4,
// Answer_Count and ANSWER for codes 4 and 8.
bool hasKinds(int code) { return code == 3 || code == 4; }
bool hasSharedOptions(int code) { return code == 4 || code == 8; }

// The level columns in the order fromRow() reads them, qualified with `alias`.
QString levelColumns(int code, const QString &alias)
{
    // An empty alias gives bare names. Example: code 1 with alias "a" gives "a.LEVEL_ID, ...,
    // a.config_id, NULL, NULL, NULL", still ten columns.
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QString columns = QStringLiteral("%1LEVEL_ID, %1TREE_ID, %1UPPER_LEVEL_ID, %1LEVEL_CODE, %1LEVEL_VALUE, "
                                     "%1EXPLAIN_VALUE, %1config_id")
                          .arg(a);
    columns += hasKinds(code) ? QStringLiteral(", %1level_type").arg(a) : QStringLiteral(", NULL");
    columns += hasSharedOptions(code) ? QStringLiteral(", %1Answer_Count, %1ANSWER").arg(a) : QStringLiteral(", NULL, NULL");
    return columns;
}

// Columns are read by position in levelColumns() order; a NULL or missing value reads as "". A
// NULL UPPER_LEVEL_ID becomes -1, the same as a top-level row.
Level fromRow(const QVariantList &row)
{
    Level l;
    l.levelId = row.value(0).toLongLong();
    l.treeId = row.value(1).toLongLong();
    l.upperLevelId = row.value(2).isNull() ? -1 : row.value(2).toLongLong();
    l.levelCode = fieldText(row.value(3));
    l.levelValue = fieldText(row.value(4));
    l.explainValue = fieldText(row.value(5));
    l.configId = fieldText(row.value(6));
    l.levelType = fieldText(row.value(7));
    l.answerCount = fieldText(row.value(8));
    l.answer = fieldText(row.value(9));
    return l;
}

QVector<Level> levels(Connection &c, const QString &sql, const QVariantList &params)
{
    QVector<Level> out;
    const QVector<QVariantList> rows = c.selectRows(sql, params);
    out.reserve(rows.size());
    for (const QVariantList &row : rows)
        out << fromRow(row);
    return out;
}

// Options of the questions whose LEVEL_ID the sub-select `members` gives,
// grouped by question, each in letter order.
void readOptions(Connection &c, Chapter &chapter, const QString &optionTable, const QString &members,
                 const QVariantList &params)
{
    // The members text is pasted in, so its placeholders are bound from params. The whole result
    // is ordered by QUESTION_CODE, so after the appends below each question's list is in letter
    // order.
    const QString sql = QStringLiteral("select QUESTION_ID, LEVEL_ID, QUESTION_CODE, QUESTION_VALUE, IF_RIGHT from %1 "
                                       "where LEVEL_ID in (%2) order by QUESTION_CODE")
                            .arg(optionTable, members);
    for (const QVariantList &row : c.selectRows(sql, params)) {
        Option o;
        o.questionId = row.value(0).toLongLong();
        o.levelId = row.value(1).toLongLong();
        o.code = fieldText(row.value(2));
        o.value = fieldText(row.value(3));
        // IF_RIGHT read as an integer: NULL and text that is no number count 0.
        o.right = fieldText(row.value(4)).trimmed().toDouble() == 1.0;
        // A question with no option rows gets no entry, and options() returns the empty list for
        // it.
        chapter.optionsOf[o.levelId] << o;
    }
}

// How many favourites and notes each question has under a tree code.
void readRecordCounts(Connection &c, Chapter &chapter, int code, const QString &members, const QVariantList &params)
{
    // The tree code is appended as the last parameter and addressed by its position. With
    // readChapter's {treeId} it is ?2; with readRecordedChapter's {kind, treeId, code} it is ?4.
    // The arg() calls fill %1 with that position, %2 with members, and %3 and %4 with the two
    // record kinds.
    QVariantList all = params;
    all << code;
    const QString sql = QStringLiteral("select LEVEL_ID, FUNCTION_TYPE, count(*) from tbl_collect where FUNCTION_TYPE in (%3, %4) "
                                       "and LEVEL_TYPE=?%1 and LEVEL_ID in (%2) group by LEVEL_ID, FUNCTION_TYPE")
                            .arg(all.size())
                            .arg(members)
                            .arg(int(Records::Favourite))
                            .arg(int(Records::Note));
    for (const QVariantList &row : c.selectRows(sql, all)) {
        // Each row is one (LEVEL_ID, kind) pair with its count. A question with no records has no
        // entry in either hash.
        QHash<qint64, qint64> &counts = row.value(1).toInt() == Records::Favourite ? chapter.favourites : chapter.notes;
        counts[row.value(0).toLongLong()] = row.value(2).toLongLong();
    }
}

// The titles of the question kinds, by config_id (a small table).
void readKindTitles(Connection &c, Chapter &chapter)
{
    // There is no order clause, so when a CONFIG_ID joins several titles, the first row returned
    // keeps its title.
    for (const QVariantList &row : c.selectRows(QStringLiteral(
             "select b.CONFIG_ID, c.SUBJECT_TYPE_TITLE from ICOM_SUBJECT_TYPE_CONFIG b,ICOM_SUBJECT_TYPE_TABLE c "
             "where b.SUBJECT_TYPE_ID = c.SUBJECT_TYPE_ID")))
        if (!chapter.kindTitles.contains(fieldText(row.value(0))))
            chapter.kindTitles.insert(fieldText(row.value(0)), fieldText(row.value(1)));
}

void groupSubs(Chapter &chapter, const QVector<Level> &subs)
{
    // Appending keeps each stem's sub-questions in the statement's config_id, LEVEL_CODE order.
    for (const Level &sub : subs)
        chapter.subsOf[sub.upperLevelId] << sub;
}

} // namespace

const QVector<Level> &Chapter::subs(qint64 stem) const
{
    // A missing id gets a shared empty vector rather than a new entry, so the lookup stays const.
    static const QVector<Level> none;
    const auto it = subsOf.constFind(stem);
    return it == subsOf.constEnd() ? none : *it;
}

const QVector<Option> &Chapter::options(qint64 levelId) const
{
    static const QVector<Option> none;
    const auto it = optionsOf.constFind(levelId);
    return it == optionsOf.constEnd() ? none : *it;
}

Chapter readChapter(Connection &c, int code, qint64 treeId)
{
    Chapter chapter;
    chapter.code = code;
    chapter.treeId = treeId;
    const QString table = QuestionTables::levelTable(code);
    // An unknown code returns at once with only code and treeId set.
    if (table.isEmpty())
        return chapter;
    const QString columns = levelColumns(code, QString());
    // Every statement here binds treeId as ?1, including inside the pasted stems and members
    // sub-selects.
    const QVariantList params{treeId};

    // The chapter's own rows and the sub-questions of its stems.
    const QString stems = QStringLiteral("select LEVEL_ID from %1 where UPPER_LEVEL_ID = -1 and TREE_ID=?1").arg(table);
    // members covers every row of the tree plus the sub-questions of its stems; options and record
    // counts are read for exactly this set.
    const QString members = QStringLiteral("select LEVEL_ID from %1 where TREE_ID=?1 union "
                                           "select LEVEL_ID from %1 where UPPER_LEVEL_ID in (%2)")
                                .arg(table, stems);
    // For codes 3 and 8, rows holds only stems, and their sub-questions go to subsOf. Code 4 lists
    // every row, ordered by level_type, and also fills subsOf.
    const bool stemsOnly = code == 3 || code == 8;
    const QString order = code == 4 ? QStringLiteral("level_type,LEVEL_CODE") : QStringLiteral("config_id,LEVEL_CODE");
    chapter.rows = levels(c, QStringLiteral("select %1 from %2 where %3TREE_ID=?1 order by %4")
                                 .arg(columns, table, stemsOnly ? QStringLiteral("UPPER_LEVEL_ID = -1 and ") : QString(), order),
                          params);
    if (code == 3 || code == 4 || code == 8)
        groupSubs(chapter, levels(c, QStringLiteral("select %1 from %2 where UPPER_LEVEL_ID in (%3) order by config_id,LEVEL_CODE")
                                         .arg(columns, table, stems),
                                  params));

    const QString optionTable = QuestionTables::optionTable(code);
    if (!optionTable.isEmpty())
        readOptions(c, chapter, optionTable, members, params);
    readRecordCounts(c, chapter, code, members, params);
    readKindTitles(c, chapter);
    return chapter;
}

Chapter readRecordedChapter(Connection &c, int code, qint64 treeId, int kind)
{
    Chapter chapter;
    chapter.code = code;
    chapter.treeId = treeId;
    const QString table = QuestionTables::levelTable(code);
    if (table.isEmpty())
        return chapter;
    // ?1 is the record kind, ?2 the tree id and ?3 the tree code.
    const QVariantList params{kind, treeId, code};
    // One row per record, as the join gives them. A record names its question
    // by LEVEL_ID and the tree code of its table (error questions of a case
    // carry the case's kind, 7): the same LEVEL_ID in another table is another
    // question and not shown here.
    const QString ofThisTable = QStringLiteral("(b.LEVEL_TYPE=?3 or (?3=3 and b.LEVEL_TYPE=7))");
    // This sub-select of recorded LEVEL_IDs is reused below for sub-questions, stems and members.
    const QString recorded = QStringLiteral("select a.LEVEL_ID from %1 a, tbl_collect b where b.FUNCTION_TYPE=?1 and "
                                            "a.LEVEL_ID=b.LEVEL_ID and a.TREE_ID=?2 and %2")
                                 .arg(table, ofThisTable);
    chapter.rows = levels(c, QStringLiteral("select %1 from %2 a, tbl_collect b where b.FUNCTION_TYPE=?1 and a.LEVEL_ID=b.LEVEL_ID "
                                            "and a.TREE_ID=?2 and %3 order by a.config_id,a.LEVEL_CODE")
                                 .arg(levelColumns(code, QStringLiteral("a")), table, ofThisTable),
                          params);
    QString members = recorded;
    if (code == 3 || code == 4) {
        // Recorded stems bring their sub-questions; recorded sub-questions
        // their stems (the page repeats a stem's text above its question).
        const QString columns = levelColumns(code, QString());
        groupSubs(chapter, levels(c, QStringLiteral("select %1 from %2 where UPPER_LEVEL_ID in (%3) order by config_id,LEVEL_CODE")
                                         .arg(columns, table, recorded),
                                  params));
        // stems is keyed by LEVEL_ID, so a stem shared by several recorded sub-questions is stored
        // once.
        for (const Level &stem : levels(c, QStringLiteral("select %1 from %2 where LEVEL_ID in (select a.UPPER_LEVEL_ID from %2 a, "
                                                          "tbl_collect b where b.FUNCTION_TYPE=?1 and a.LEVEL_ID=b.LEVEL_ID "
                                                          "and a.TREE_ID=?2 and %3)")
                                               .arg(columns, table, ofThisTable),
                                        params))
            chapter.stems.insert(stem.levelId, stem);
        // members grows to include the sub-questions of recorded stems, so options and counts
        // cover what subsOf holds.
        members = QStringLiteral("%1 union select LEVEL_ID from %2 where UPPER_LEVEL_ID in (%1)").arg(recorded, table);
    }
    const QString optionTable = QuestionTables::optionTable(code);
    if (!optionTable.isEmpty())
        readOptions(c, chapter, optionTable, members, params);
    readRecordCounts(c, chapter, code, members, params);
    return chapter;
}

} // namespace QuestionRows
