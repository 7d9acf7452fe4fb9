/*
 * Fills the scratch tables with a new paper drawn at random from the bank. drawPaper does all of
 * it in one transaction: it registers a random function fed by the caller's generator and empties
 * both tables. It then calls drawItems for the four top-level kinds in a fixed order, then
 * addSubQuestions for the two stem kinds. Each call is given the last lsid used so far, so the
 * sections number on from one another.
 */
#include "exam/paper/PaperDraw.h"

#include "store/Connection.h"
#include "store/DbError.h"
#include "store/SqlCipher.h"
#include "store/Transaction.h"

#include <QRandomGenerator>

namespace exam {

namespace {

// The database's random ordering, fed from the draw's own generator so that
// a seeded draw is repeatable. Registered only while a draw runs.
const char kRandomFunction[] = "lumora_exam_random";

// SQLite calls this once for each row it orders, and the user data is the generator given at
// registration. Shifting right by one keeps the value non-negative as a sqlite3_int64.
void randomValue(sqlite3_context *context, int, sqlite3_value **)
{
    auto *random = static_cast<QRandomGenerator *>(sqlite3_user_data(context));
    sqlite3_result_int64(context, sqlite3_int64(random->generate64() >> 1));
}

// Keeps kRandomFunction registered while the object lives, and the destructor removes it by
// registering the same name with no callbacks. Copying is deleted, so one registration is removed
// only once.
class RandomOrder
{
public:
    RandomOrder(Connection &connection, QRandomGenerator &random)
        : m_db(connection.handle())
    {
        if (sqlite3_create_function(m_db, kRandomFunction, 0, SQLITE_UTF8, &random, randomValue, nullptr, nullptr)
            != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
    }
    ~RandomOrder()
    {
        sqlite3_create_function(m_db, kRandomFunction, 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr);
    }
    RandomOrder(const RandomOrder &) = delete;
    RandomOrder &operator=(const RandomOrder &) = delete;

private:
    sqlite3 *m_db;
};

// Where the items of a top-level kind come from.
struct Source
{
    int kind;
    const char *draw;        // ids of `limit ?` rows in random order
    const char *levelTable;
    const char *optionTable; // null for stems
};

// The stems are top-level rows of ICOM_ALL_LEVEL_TABLE, told apart by level_type 0 or 1. Their
// options are copied with their sub-questions.
const Source kSources[] = {
    {SingleChoice, "select LEVEL_ID from ICOM_RADIO_LEVEL_TABLE order by lumora_exam_random() limit ?",
     "ICOM_RADIO_LEVEL_TABLE", "ICOM_RADIO_QUESTION_TABLE"},
    {MultipleChoice, "select LEVEL_ID from ICOM_CHECK_LEVEL_TABLE order by lumora_exam_random() limit ?",
     "ICOM_CHECK_LEVEL_TABLE", "ICOM_CHECK_QUESTION_TABLE"},
    {SharedStem,
     "select LEVEL_ID from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID=-1 and level_type=0 "
     "order by lumora_exam_random() limit ?",
     "ICOM_ALL_LEVEL_TABLE", nullptr},
    {CaseStem,
     "select LEVEL_ID from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID=-1 and level_type=1 "
     "order by lumora_exam_random() limit ?",
     "ICOM_ALL_LEVEL_TABLE", nullptr},
};

// Only the four kinds listed in kSources may be passed; any other is marked unreachable.
const Source &source(int kind)
{
    for (const Source &s : kSources)
        if (s.kind == kind)
            return s;
    Q_UNREACHABLE();
}

// The placeholders fill level_code, level_type, lsid and serino, then LEVEL_ID. The table name
// comes from kSources and is spliced in because a table name cannot be bound.
QString insertItemSql(const char *levelTable)
{
    return QStringLiteral("insert into ICOM_Person_Machine (level_id, subject_id, tree_id, level_value, level_code, "
                          "explain_value, level_type, lsid, serino) "
                          "select LEVEL_ID, SUBJECT_ID, TREE_ID, LEVEL_VALUE, ?, EXPLAIN_VALUE, ?, ?, ? from %1 "
                          "where LEVEL_ID=?")
        .arg(QLatin1String(levelTable));
}

QString copyOptionsSql(const char *optionTable)
{
    return QStringLiteral("insert into ICOM_Person_Machine_Answer (level_id, question_id, question_code, question_value, "
                          "if_right) select LEVEL_ID, QUESTION_ID, QUESTION_CODE, QUESTION_VALUE, IF_RIGHT from %1 "
                          "where LEVEL_ID=? order by QUESTION_CODE")
        .arg(QLatin1String(optionTable));
}

// Draws up to `count` items of a top-level kind and numbers them from
// `start` + 1. Returns how many there were.
int drawItems(Connection &c, int kind, int count, int start)
{
    // Zero skips the query; the senior plan draws no single-choice items and no shared stems.
    if (count <= 0)
        return 0;
    const Source &from = source(kind);
    const QVector<QVariantList> ids = c.selectRows(QString::fromLatin1(from.draw), {count});
    const QString insert = insertItemSql(from.levelTable);
    const QString options = from.optionTable ? copyOptionsSql(from.optionTable) : QString();
    int lsid = start;
    for (const QVariantList &row : ids) {
        const QVariant levelId = row.value(0);
        // One number serves as both level_code and serino: with start 20, the first item gets lsid
        // 21 and label "21".
        const QString number = QString::number(++lsid);
        c.execCached(insert, {number, kind, lsid, number, levelId});
        if (!options.isEmpty())
            c.execCached(options, {levelId});
    }
    // This is fewer than count when the bank is short. The caller uses it as the next start, so no
    // gap appears in the numbering.
    return int(ids.size());
}

// Adds the sub-questions of every stem of `stemKind` in the paper, in stem
// order, as rows of `questionKind` numbered from `start` + 1. Returns how many.
int addSubQuestions(Connection &c, int stemKind, int questionKind, int start)
{
    const QVector<QVariantList> stems =
        c.selectRows(QStringLiteral("select level_id, lsid from ICOM_Person_Machine where level_type=? order by lsid"),
                     {stemKind});
    const QString subs =
        QStringLiteral("select LEVEL_ID from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID=? order by LEVEL_CODE, LEVEL_ID");
    const QString insert = QStringLiteral(
        "insert into ICOM_Person_Machine (level_id, subject_id, tree_id, upper_level_id, level_value, level_code, "
        "explain_value, level_type, lsid, serino) select LEVEL_ID, SUBJECT_ID, TREE_ID, UPPER_LEVEL_ID, LEVEL_VALUE, ?, "
        "EXPLAIN_VALUE, ?, ?, ? from ICOM_ALL_LEVEL_TABLE where LEVEL_ID=?");
    const QString options = copyOptionsSql("ICOM_ALL_QUESTION_TABLE");
    int lsid = start;
    for (const QVariantList &stem : stems) {
        const QString stemNumber = stem.value(1).toString();
        // place restarts at 1 for each stem, so the third sub-question of stem 39 gets level_code
        // "3" and serino "39.3".
        int place = 0;
        for (const QVariantList &sub : c.selectRows(subs, {stem.value(0)})) {
            const QVariant levelId = sub.value(0);
            ++place;
            c.execCached(insert, {QString::number(place), questionKind, ++lsid,
                                  stemNumber + QLatin1Char('.') + QString::number(place), levelId});
            c.execCached(options, {levelId});
        }
    }
    // Each insert advanced lsid once, so the difference is the number of sub-questions added.
    return lsid - start;
}

} // namespace

PaperPlan paperPlan(TitleLevel level)
{
    if (level == TitleLevel::Deputy)
        return {20, 10, 8, 8};
    return {0, 25, 0, 10};
}

PaperSummary drawPaper(Connection &c, TitleLevel level, QRandomGenerator &random)
{
    const PaperPlan plan = paperPlan(level);
    PaperSummary paper;
    Transaction work(c);
    RandomOrder order(c, random);
    c.execSql(QStringLiteral("delete from ICOM_Person_Machine"));
    c.execSql(QStringLiteral("delete from ICOM_Person_Machine_Answer"));

    paper.single = drawItems(c, SingleChoice, plan.single, 0);
    paper.multiple = drawItems(c, MultipleChoice, plan.multiple, paper.single);
    const int choiceRows = paper.single + paper.multiple;
    paper.sharedStems = drawItems(c, SharedStem, plan.sharedStems, choiceRows);
    paper.caseStems = drawItems(c, CaseStem, plan.caseStems, choiceRows + paper.sharedStems);

    // Sub-questions restart right after the choice rows, so their lsids overlap those of the
    // stems; level_type keeps the stems out of the question-row queries. Deputy plan with a full
    // bank: the shared stems hold 31 to 38. If they have 24 sub-questions, those take 31 to 54 and
    // the case sub-questions start at 55.
    paper.sharedStemQuestions = addSubQuestions(c, SharedStem, SharedStemQuestion, choiceRows);
    paper.caseQuestions = addSubQuestions(c, CaseStem, CaseQuestion, choiceRows + paper.sharedStemQuestions);
    work.commit();
    return paper;
}

} // namespace exam
