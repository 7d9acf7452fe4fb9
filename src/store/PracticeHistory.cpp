/*
 * Records answers as rows of TBL_PRACTICE_HISTORY and reads figures back from them. Each query
 * keeps a question's latest answer by taking max(HISTORY_ID), a rule SQLite applies to the bare
 * IF_RIGHT of the same row. summarise combines per-day counts, per-chapter counts and the
 * answerable chapters of the question tree into one Summary. Recorder batches answers in memory
 * behind a single-shot timer and writes them with record on timeout, on the connection's
 * aboutToClose and on destruction. A failed write keeps the batch for the next flush.
 */
#include "store/PracticeHistory.h"

#include "store/Connection.h"
#include "store/DataModule.h"
#include "store/DbError.h"
#include "store/QuestionTables.h"
#include "store/Transaction.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

namespace PracticeHistory {

namespace {

// Run through execCached, so it is prepared once. Its six marks take the values in the order
// record builds them.
const QString kInsert = QStringLiteral(
    "insert into TBL_PRACTICE_HISTORY (LEVEL_ID, LEVEL_TYPE, TREE_ID, IF_RIGHT, ANSWER_DATE, ANSWER_TIME) "
    "values (?, ?, ?, ?, ?, ?)");

// Each question's last answer of each day.
const QString kDays = QStringLiteral(
    "select ANSWER_DATE, count(*), sum(IF_RIGHT) from ("
    "select ANSWER_DATE, LEVEL_TYPE, LEVEL_ID, max(HISTORY_ID), IF_RIGHT from TBL_PRACTICE_HISTORY "
    "group by ANSWER_DATE, LEVEL_TYPE, LEVEL_ID) group by ANSWER_DATE order by ANSWER_DATE");

// Each question's last answer of all, by chapter.
const QString kChapters = QStringLiteral(
    "select TREE_ID, LEVEL_TYPE, count(*), sum(IF_RIGHT) from ("
    "select TREE_ID, LEVEL_TYPE, LEVEL_ID, max(HISTORY_ID), IF_RIGHT from TBL_PRACTICE_HISTORY "
    "group by TREE_ID, LEVEL_TYPE, LEVEL_ID) group by TREE_ID, LEVEL_TYPE");

// Takes each question's latest row in the chapter and keeps it when that answer was wrong. A
// question answered wrong and later right is not listed. The parameters are bound as tree id, then
// code.
const QString kLastWrong = QStringLiteral(
    "select LEVEL_ID from (select LEVEL_ID, max(HISTORY_ID), IF_RIGHT from TBL_PRACTICE_HISTORY "
    "where TREE_ID=? and LEVEL_TYPE=? group by LEVEL_ID) where IF_RIGHT=0");

// The cap on collected answers; once it is reached, add drops new answers but still makes sure a
// flush is due.
constexpr int kMaxPending = 100000;

} // namespace

const QList<int> &answerableCodes()
{
    // Built once on first use and shared by every caller.
    static const QList<int> codes = {1, 2, 3, 4};
    return codes;
}

bool isAnswerable(int code)
{
    return answerableCodes().contains(code);
}

void record(Connection &connection, const QVector<Answer> &answers)
{
    // Returns before any transaction when there is nothing to write.
    if (answers.isEmpty())
        return;
    // commit is reached only when every insert has succeeded.
    Transaction work(connection);
    // The date and time are stored as text in the formats summarise parses back. Right is stored
    // as 1 or 0 so that sum(IF_RIGHT) counts the right answers.
    for (const Answer &a : answers)
        connection.execCached(kInsert, {a.levelId, a.code, a.treeId, a.right ? 1 : 0,
                                        a.at.date().toString(QStringLiteral("yyyy-MM-dd")),
                                        a.at.time().toString(QStringLiteral("hh:mm:ss"))});
    work.commit();
}

Summary summarise(Connection &connection)
{
    Summary summary;
    // Counts every recorded answer, repeats included, unlike the per-question figures below.
    summary.answers = connection.scalar(QStringLiteral("select count(*) from TBL_PRACTICE_HISTORY")).toLongLong();

    for (const QVariantList &row : connection.selectRows(kDays)) {
        Day day;
        day.day = QDate::fromString(row.value(0).toString(), QStringLiteral("yyyy-MM-dd"));
        day.questions = row.value(1).toInt();
        day.right = row.value(2).toInt();
        summary.days << day;
    }

    struct Figures { int practised = 0; int right = 0; };
    // Figures from all codes of a tree id are added together.
    QHash<qint64, Figures> practised;   // by tree id (a chapter has one code)
    for (const QVariantList &row : connection.selectRows(kChapters)) {
        Figures &f = practised[row.value(0).toLongLong()];
        f.practised += row.value(2).toInt();
        f.right += row.value(3).toInt();
    }

    // The answerable chapters of the question tree, in its order.
    const QList<int> &codes = answerableCodes();
    // The codes are joined as "1,2,3,4" for the IN list below.
    QStringList codeList;
    for (int code : codes)
        codeList << QString::number(code);
    // The parent p and grandparent g are joined only to sort by position in the tree. The left
    // joins keep a chapter whose parent row is absent, which gives an empty parentTitle.
    const QString chapters = QStringLiteral(
        "select t.TREE_ID, t.LEVEL_TYPE, t.TREE_TITLE, p.TREE_TITLE, %1 from ICOM_QUESTION_TREE_TABLE t "
        "left join ICOM_QUESTION_TREE_TABLE p on p.TREE_ID=t.ICO_TREE_ID "
        "left join ICOM_QUESTION_TREE_TABLE g on g.TREE_ID=p.ICO_TREE_ID "
        "where t.LEVEL_TYPE in (%2) "
        "order by g.ORDERNUMBER, g.TREE_ID, p.ORDERNUMBER, p.TREE_ID, t.ORDERNUMBER, t.TREE_ID")
                                 .arg(QuestionTables::countExpression(QStringLiteral("t"), codes),
                                      codeList.join(QLatin1Char(',')));
    for (const QVariantList &row : connection.selectRows(chapters)) {
        Chapter c;
        c.treeId = row.value(0).toLongLong();
        c.code = row.value(1).toInt();
        c.title = row.value(2).toString();
        c.parentTitle = row.value(3).toString();
        c.total = row.value(4).toInt();
        const auto found = practised.constFind(c.treeId);
        // A practised chapter goes to chapters; an unpractised one goes to untouched only if it
        // has questions. History for tree ids outside this list is not shown.
        if (found != practised.constEnd()) {
            c.practised = found->practised;
            c.right = found->right;
            summary.chapters << c;
        } else if (c.total > 0) {
            summary.untouched << c;
        }
    }
    return summary;
}

QSet<qint64> lastWrong(Connection &connection, int code, qint64 treeId)
{
    QSet<qint64> ids;
    for (const QVariantList &row : connection.selectRows(kLastWrong, {treeId, code}))
        ids.insert(row.value(0).toLongLong());
    return ids;
}

int lastWrongCount(Connection &connection, int code, qint64 treeId)
{
    // Wraps the same statement in count(*), so the count and the list follow one rule.
    return connection.scalar(QStringLiteral("select count(*) from (") + kLastWrong + QStringLiteral(")"), {treeId, code})
        .toInt();
}

Recorder::Recorder(Connection *connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_timer(new QTimer(this))
{
    // The first add starts the timer, and later adds ride along while it runs. A batch is
    // therefore written at most DelayMs after its first answer.
    m_timer->setSingleShot(true);
    m_timer->setInterval(DelayMs);
    connect(m_timer, &QTimer::timeout, this, &Recorder::flush);
    // A restore or the end of the program closes the connection: what was
    // collected goes into the file it was answered on.
    connect(connection, &Connection::aboutToClose, this, &Recorder::flush);
}

Recorder::~Recorder()
{
    // Writes what is still collected while the connection may still be open.
    flush();
}

Recorder *Recorder::instance()
{
    // Both pointers become null when their object is deleted. The recorder is a child of the
    // module, so it goes with it.
    static QPointer<Recorder> recorder;
    static QPointer<TDm_Sqlite> owner;
    if (!Dm_Sqlite)
        return nullptr;
    // A new data module, or a deleted recorder, gets a fresh recorder bound to the current
    // connection.
    if (!recorder || owner != Dm_Sqlite) {
        owner = Dm_Sqlite;
        recorder = new Recorder(&Dm_Sqlite->UniConnection_Lm, Dm_Sqlite);
    }
    return recorder;
}

void Recorder::add(const Answer &answer)
{
    if (m_paused)
        return;
    if (m_pending.size() < kMaxPending)
        m_pending << answer;
    if (!m_timer->isActive())
        m_timer->start();
}

void Recorder::flush()
{
    m_timer->stop();
    // Without an open connection nothing is written and the answers stay collected. The QPointer
    // is null once the connection object is gone.
    if (m_pending.isEmpty() || !m_connection || !m_connection->connected())
        return;
    try {
        record(*m_connection, m_pending);
    } catch (const DbError &error) {
        emit failed(error.message());
        // The answers stay pending; the next add starts the timer again.
        return; // kept for the next try
    }
    // Counted before clearing, for the written signal.
    const int count = int(m_pending.size());
    m_pending.clear();
    emit written(count);
}

} // namespace PracticeHistory
