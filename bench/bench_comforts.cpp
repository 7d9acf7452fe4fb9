// Times the practice history on a generated bank of 100,000 questions:
//
//  - recording an answer: the path from the click on an option to the
//    coloured progress button in a practice window with its real page, with
//    the answer recorded beside the same path without it (clicks taking
//    turns, so both see the same page and the same machine); and what the
//    later write of the collected answers costs, off that path;
//  - statistics over a history of 1,000,000 answers: opening the statistics
//    window (figures, plots, tables) beside the bare aggregate SQL that
//    computes the same figures.
//
//   lumora-bench-comforts [--questions N] [--answers N] [--clicks N] [--runs R]
#include "BenchSupport.h"
#include "pages/view/BrowserView.h"
#include "practice/ProblemForm.h"
#include "practice/ProgressPanel.h"
#include "shell/DialogSeam.h"
#include "stats/StatsForm.h"
#include "store/DataModule.h"
#include "store/PracticeHistory.h"
#include "store/ProgramFolder.h"
#include "store/QuestionTables.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

using bench::median;
using bench::out;
using bench::row;

// Notes when a progress button changes colour (its palette is set then).
class ColourWatch : public QObject
{
public:
    QElapsedTimer clock;
    double elapsedMs = -1;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange && elapsedMs < 0)
            elapsedMs = clock.nsecsElapsed() / 1e6;
        return false;
    }
};

// The bare statements of the figures the window shows.
void bareAggregates(Connection &c)
{
    c.scalar(QStringLiteral("select count(*) from TBL_PRACTICE_HISTORY"));
    c.selectRows(QStringLiteral(
        "select ANSWER_DATE, count(*), sum(IF_RIGHT) from (select ANSWER_DATE, LEVEL_TYPE, LEVEL_ID, max(HISTORY_ID), "
        "IF_RIGHT from TBL_PRACTICE_HISTORY group by ANSWER_DATE, LEVEL_TYPE, LEVEL_ID) group by ANSWER_DATE"));
    c.selectRows(QStringLiteral(
        "select TREE_ID, LEVEL_TYPE, count(*), sum(IF_RIGHT) from (select TREE_ID, LEVEL_TYPE, LEVEL_ID, max(HISTORY_ID), "
        "IF_RIGHT from TBL_PRACTICE_HISTORY group by TREE_ID, LEVEL_TYPE, LEVEL_ID) group by TREE_ID, LEVEL_TYPE"));
    c.selectRows(QStringLiteral("select t.TREE_ID, t.LEVEL_TYPE, t.TREE_TITLE, p.TREE_TITLE, %1 from ICOM_QUESTION_TREE_TABLE t "
                                "left join ICOM_QUESTION_TREE_TABLE p on p.TREE_ID=t.ICO_TREE_ID "
                                "where t.LEVEL_TYPE in (1, 2, 3, 4)")
                     .arg(QuestionTables::countExpression(QStringLiteral("t"), {1, 2, 3, 4})));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerPageScheme();
    QApplication app(argc, argv);
    const bench::Options o = bench::options(app.arguments(), {100000, 5, 500});
    const qint64 answers = bench::numberOption(app.arguments(), QStringLiteral("--answers"), 1000000);
    const int clicks = int(qMax<qint64>(2, bench::numberOption(app.arguments(), QStringLiteral("--clicks"), 200)));
    const int runs = o.runs;
    const bench::ProgramFolder folder(o);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    DialogSeam::setResponder([](const DialogSeam::Request &r) { return DialogSeam::firstButtonResult(r); });

    Dm_Sqlite = new TDm_Sqlite;
    Dm_Sqlite->DataModuleCreate();
    Connection &c = Dm_Sqlite->UniConnection_Lm;
    out() << "bank: " << folder.questions() << " questions\n";

    // A history of `answers` answers over a year, on choice questions of
    // every answerable kind.
    struct Question { qint64 id; int code; qint64 treeId; };
    QVector<Question> pool;
    for (int code : {1, 2, 3}) {
        const QString sql = code == 3 ? QStringLiteral("select LEVEL_ID, TREE_ID from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID<>-1")
                                      : QStringLiteral("select LEVEL_ID, TREE_ID from %1").arg(QuestionTables::levelTable(code));
        for (const QVariantList &r : c.selectRows(sql))
            pool.append({r.value(0).toLongLong(), code, r.value(1).toLongLong()});
    }
    // Stems of shared-stem chapters hold their sub-questions' chapter.
    for (Question &q : pool)
        if (q.code == 3)
            q.treeId = c.scalar(QStringLiteral("select s.TREE_ID from ICOM_ALL_LEVEL_TABLE s, ICOM_ALL_LEVEL_TABLE q "
                                               "where q.LEVEL_ID=? and s.LEVEL_ID=q.UPPER_LEVEL_ID"), {q.id}).toLongLong();
    QElapsedTimer t;
    t.start();
    QRandomGenerator random(11);
    const QDateTime start = QDateTime::currentDateTime().addDays(-365);
    QVector<PracticeHistory::Answer> batch;
    for (qint64 n = 0; n < answers; ++n) {
        const Question &q = pool.at(int(random.bounded(quint32(pool.size()))));
        batch.append({q.id, q.code, q.treeId, random.bounded(100) < 70, start.addSecs(n * 365 * 86400 / qMax<qint64>(1, answers))});
        if (batch.size() == 50000 || n + 1 == answers) {
            PracticeHistory::record(c, batch);
            batch.clear();
        }
    }
    out() << "history: " << answers << " answers on " << pool.size() << " questions, written in "
        << QString::number(t.elapsed() / 1000.0, 'f', 1) << " s\n";

    // ---------------------------------------------------------- statistics
    out() << "\nstatistics over " << answers << " answers (median of " << runs << ")\n";
    QVector<double> window, summary, bare;
    for (int i = 0; i < runs + 1; ++i) {
        t.restart();
        bareAggregates(c);
        const double b = t.nsecsElapsed() / 1e6;
        t.restart();
        PracticeHistory::summarise(c);
        const double s = t.nsecsElapsed() / 1e6;
        t.restart();
        TFrm_Statistics *statistics = showStatistics();
        QCoreApplication::processEvents();
        statistics->grab(); // laid out and painted once
        const double w = t.nsecsElapsed() / 1e6;
        delete statistics;
        QCoreApplication::processEvents();
        if (i > 0) { // the first run warms the cache for all three
            bare << b;
            summary << s;
            window << w;
        }
    }
    row(QStringLiteral("figures (PracticeHistory::summarise)"), median(summary), QStringLiteral("bare aggregate SQL"), median(bare));
    row(QStringLiteral("open the statistics window"), median(window), QStringLiteral("bare aggregate SQL"), median(bare));

    // ---------------------------------------------------------- recording
    // The largest single-choice chapter, in a practice window.
    const QVariantList chapter = c.firstRow(QStringLiteral(
        "select t.TREE_ID, t.TREE_TITLE, (select max(LEVEL_CODE) from ICOM_RADIO_LEVEL_TABLE where TREE_ID=t.TREE_ID) n "
        "from ICOM_QUESTION_TREE_TABLE t where t.LEVEL_TYPE=1 order by n desc limit 1"));
    c.execSql(QStringLiteral("delete from tbl_temp_threetree"));
    c.execSql(QStringLiteral("insert into tbl_temp_threetree (ORDERNUMBER, tree_id, tree_title, level_type, problem_count, "
                             "chapters) values (1, ?, ?, 1, ?, '第1章')"),
              {chapter.value(0), chapter.value(1), chapter.value(2)});
    Dm_Sqlite->Qry_Three_Tree.open();
    auto *practice = new TFrm_Problem;
    QSignalSpy complete(practice->wb1, &BrowserView::documentComplete);
    practice->show();
    complete.wait(60000);
    const int total = practice->ScrollBox1->total();
    QVector<QPair<qint64, int>> options; // first option id of each question, its number
    for (const QVariantList &r : c.selectRows(QStringLiteral(
             "select (select min(QUESTION_ID) from ICOM_RADIO_QUESTION_TABLE o where o.LEVEL_ID=l.LEVEL_ID), LEVEL_CODE "
             "from ICOM_RADIO_LEVEL_TABLE l where TREE_ID=? order by LEVEL_CODE"), {chapter.value(0)}))
        options.append({r.value(0).toLongLong(), r.value(1).toInt()});
    out() << "\nrecording an answer: " << clicks << " clicks on chapter " << chapter.value(0).toLongLong() << " ("
        << total << " questions), click to coloured button\n";

    PracticeHistory::Recorder *recorder = PracticeHistory::Recorder::instance();
    ColourWatch watch;
    QVector<double> with, without, writes;
    const qint64 before = c.scalar(QStringLiteral("select count(*) from TBL_PRACTICE_HISTORY")).toLongLong();
    for (int i = 0; i < clicks + 2; ++i) {
        const bool recording = i % 2 == 0;
        recorder->setPaused(!recording);
        const auto &[option, number] = options.at((i + 1) % options.size());
        ProgressButton *button = practice->ScrollBox1->button(number);
        // Each click colours its button anew: red, then green, and so on.
        button->setState(ProgressButton::Unanswered);
        QCoreApplication::processEvents();
        button->installEventFilter(&watch);
        watch.elapsedMs = -1;
        watch.clock.start();
        practice->wb1->execScript(QStringLiteral("document.getElementById('answer_select_%1').click();").arg(option));
        if (!QTest::qWaitFor([&] { return watch.elapsedMs >= 0; }, 20000))
            out() << "a click did not colour its button\n";
        button->removeEventFilter(&watch);
        if (i >= 2) // two warm-up clicks
            (recording ? with : without) << watch.elapsedMs;
        // The collected answer is written before the next click, as it is
        // when a person reads the next question.
        QElapsedTimer w;
        w.start();
        recorder->flush();
        if (recording && i >= 2)
            writes << w.nsecsElapsed() / 1e6;
    }
    recorder->setPaused(false);
    const qint64 recorded = c.scalar(QStringLiteral("select count(*) from TBL_PRACTICE_HISTORY")).toLongLong() - before;
    row(QStringLiteral("click to colour, answer recorded"), median(with), QStringLiteral("the same path, not recorded"),
        median(without));
    row(QStringLiteral("its later write (one answer), off the path"), median(writes), QString(), 0);
    out() << "answers recorded: " << recorded << " of " << with.size() + 1 << " recorded clicks\n";
    out().flush();

    delete practice;
    delete Dm_Sqlite;
    return 0;
}
