#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

#include "store/Connection.h"
class QTimer;

// The practice history: every answer given in a practice window, kept in
// TBL_PRACTICE_HISTORY of the bank file (so backups carry it), and the
// figures read from it.
//
// A question is its LEVEL_ID under the tree code of its chapter (LEVEL_IDs are
// unique only within their table, which the code names). Figures count
// questions, not clicks: a question answered several times in a day counts
// once for that day, by its last answer of the day; a chapter's figures and
// the wrong-answer drill go by each question's last answer of all.
namespace PracticeHistory {

struct Answer
{
    qint64 levelId = 0;
    int code = 0;        // the chapter's tree code
    qint64 treeId = 0;   // the chapter
    bool right = false;
    QDateTime at;
};

// Writes answers in one transaction, all or none.
void record(Connection &connection, const QVector<Answer> &answers);

struct Day
{
    QDate day;
    int questions = 0;   // questions answered that day
    int right = 0;       // of them, last answered right that day
    double accuracy() const { return questions ? double(right) / questions : 0; }
};

struct Chapter
{
    qint64 treeId = 0;
    int code = 0;
    QString title;
    QString parentTitle;
    int total = 0;       // questions of the chapter (its largest number)
    int practised = 0;   // questions answered at least once
    int right = 0;       // of them, last answered right
    int wrong() const { return practised - right; }
    double accuracy() const { return practised ? double(right) / practised : 0; }
};

struct Summary
{
    qint64 answers = 0;          // every answer recorded
    QVector<Day> days;           // by day, oldest first
    QVector<Chapter> chapters;   // practised chapters, in the order of the question tree
    QVector<Chapter> untouched;  // chapters with choice questions never practised, in tree order
    bool isEmpty() const { return answers == 0; }
};

// Chapter codes whose questions can be answered with a verdict in practice
// (the others have no right or wrong: subjective and shared-option pages).
const QList<int> &answerableCodes();
bool isAnswerable(int code);

Summary summarise(Connection &connection);

// The questions of a chapter whose last answer in practice was wrong.
QSet<qint64> lastWrong(Connection &connection, int code, qint64 treeId);
int lastWrongCount(Connection &connection, int code, qint64 treeId);

// Collects answers and writes them a moment later, several in one
// transaction, so that answering never waits for the disk. Everything
// collected is written before the connection closes, when flush() is called
// and when the recorder goes.
class Recorder : public QObject
{
    Q_OBJECT
public:
    explicit Recorder(Connection *connection, QObject *parent = nullptr);
    ~Recorder() override;

    // The recorder of the data module's connection (null without one).
    static Recorder *instance();

    void add(const Answer &answer);
    // While paused, answers are not collected (the benchmark times the answer
    // path with and without recording).
    void setPaused(bool paused) { m_paused = paused; }
    // Writes what was collected now; a failure is written to the process
    // log by the caller of failed() and the answers are kept for a retry.
    void flush();
    int pending() const { return int(m_pending.size()); }

    static constexpr int DelayMs = 250;

signals:
    void written(int count);
    void failed(const QString &reason);

private:
    QPointer<Connection> m_connection;
    QVector<Answer> m_pending;
    QTimer *m_timer;
    bool m_paused = false;
};

} // namespace PracticeHistory
