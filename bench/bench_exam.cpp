// Times the examination on a generated bank: drawing and numbering a paper of
// each level with its answer-sheet numbers, beside the bare SQL statements that
// draw and copy the same rows; and paging in the examination window (Next
// pressed to document complete), beside a bare web view loading the same page.
//
//   lumora-bench-exam [--questions N] [--runs R] [--pages P]
#include "BenchSupport.h"
#include "exam/ExamForms.h"
#include "exam/paper/AnswerSheet.h"
#include "exam/paper/ExamPageBody.h"
#include "exam/paper/PaperDraw.h"
#include "exam/paper/PaperRows.h"
#include "pages/PageFrame.h"
#include "pages/view/BrowserView.h"
#include "pages/view/PageLoad.h"
#include "shell/DialogSeam.h"
#include "store/DataModule.h"
#include "store/ProgramFolder.h"
#include "store/Transaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QWebEngineView>

namespace {

using bench::out;
using bench::row;
using bench::waitFor;

// The bare statements: the same random draw and copies, without numbering.
void bareDraw(Connection &c, exam::TitleLevel level)
{
    // The plan gives how many items of each kind the level's paper holds. A single-choice count of
    // 0 skips that draw below.
    const exam::PaperPlan plan = exam::paperPlan(level);
    // Both tables are emptied and refilled inside one transaction, so each timed run starts from
    // an empty paper and pays for a single commit.
    Transaction work(c);
    c.execSql(QStringLiteral("delete from ICOM_Person_Machine"));
    c.execSql(QStringLiteral("delete from ICOM_Person_Machine_Answer"));
    // One multi-argument `arg` fills %1 to %4 (upper id, kind code, source table, filter), and the
    // `arg` after it fills %5, the limit. With an empty filter the single-choice draw reads from
    // `ICOM_RADIO_LEVEL_TABLE` order by `RANDOM()` limit `plan.single`.
    const QString item = QStringLiteral(
        "insert into ICOM_Person_Machine (level_id, subject_id, tree_id, upper_level_id, level_value, explain_value, level_type) "
        "select LEVEL_ID, SUBJECT_ID, TREE_ID, %1, LEVEL_VALUE, EXPLAIN_VALUE, %2 from %3 %4 order by RANDOM() limit %5");
    // Copies the options of every drawn row whose `level_type` is in %2, so it must run after the
    // draw of those kinds.
    const QString options = QStringLiteral(
        "insert into ICOM_Person_Machine_Answer (level_id, question_id, question_code, question_value, if_right) "
        "select LEVEL_ID, QUESTION_ID, QUESTION_CODE, QUESTION_VALUE, IF_RIGHT from %1 where LEVEL_ID in "
        "(select level_id from ICOM_Person_Machine where level_type in (%2))");
    if (plan.single > 0) {
        c.execSql(item.arg(QStringLiteral("null"), QStringLiteral("1"), QStringLiteral("ICOM_RADIO_LEVEL_TABLE"), QString()).arg(plan.single));
        c.execSql(options.arg(QStringLiteral("ICOM_RADIO_QUESTION_TABLE"), QStringLiteral("1")));
    }
    c.execSql(item.arg(QStringLiteral("null"), QStringLiteral("2"), QStringLiteral("ICOM_CHECK_LEVEL_TABLE"), QString()).arg(plan.multiple));
    c.execSql(options.arg(QStringLiteral("ICOM_CHECK_QUESTION_TABLE"), QStringLiteral("2")));
    if (plan.sharedStems > 0)
        c.execSql(item.arg(QStringLiteral("null"), QStringLiteral("3"), QStringLiteral("ICOM_ALL_LEVEL_TABLE"),
                           QStringLiteral("where UPPER_LEVEL_ID=-1 and level_type=0"))
                      .arg(plan.sharedStems));
    c.execSql(item.arg(QStringLiteral("null"), QStringLiteral("7"), QStringLiteral("ICOM_ALL_LEVEL_TABLE"),
                       QStringLiteral("where UPPER_LEVEL_ID=-1 and level_type=1"))
                  .arg(plan.caseStems));
    // Sub-questions of the drawn stems are tagged 99 under shared stems (3) and 88 under cases
    // (7), so one options copy covers both.
    const QString subs = QStringLiteral(
        "insert into ICOM_Person_Machine (level_id, subject_id, tree_id, upper_level_id, level_value, explain_value, level_type) "
        "select LEVEL_ID, SUBJECT_ID, TREE_ID, UPPER_LEVEL_ID, LEVEL_VALUE, EXPLAIN_VALUE, %1 from ICOM_ALL_LEVEL_TABLE "
        "where UPPER_LEVEL_ID in (select level_id from ICOM_Person_Machine where level_type=%2)");
    // The chained calls work in order: the first `arg` fills %1 with 99, the second fills %2 with
    // 3.
    c.execSql(subs.arg(99).arg(3));
    c.execSql(subs.arg(88).arg(7));
    c.execSql(options.arg(QStringLiteral("ICOM_ALL_QUESTION_TABLE"), QStringLiteral("99,88")));
    work.commit();
    // Reading the drawn rows back is part of the timed work.
    c.selectRows(QStringLiteral("select lsid, serino, level_type, IF_TRUE from ICOM_Person_Machine order by lsid"));
}

} // namespace

int main(int argc, char **argv)
{
    // The platform is set to offscreen unless one is already chosen, so the windows need no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerPageScheme();
    QApplication app(argc, argv);
    const bench::Options o = bench::options(app.arguments(), {100000, 9, 0});
    // The page count is at least 2, since paging starts from page 2, and is 40 when `--pages` is
    // absent.
    const int pages = int(qMax<qint64>(2, bench::numberOption(app.arguments(), QStringLiteral("--pages"), 40)));
    const bench::ProgramFolder folder(o);
    // Every dialog is answered with 1, so none waits for a person.
    DialogSeam::setResponder([](const DialogSeam::Request &) { return 1; });
    out() << "bank: " << folder.questions() << " questions\n";
    Dm_Sqlite = new TDm_Sqlite;
    Dm_Sqlite->DataModuleCreate();
    Connection &c = Dm_Sqlite->UniConnection_Lm;

    // ------------------------------------------------ the paper
    QRandomGenerator random(1);
    for (const exam::TitleLevel level : {exam::TitleLevel::Deputy, exam::TitleLevel::Senior}) {
        const bool deputy = level == exam::TitleLevel::Deputy;
        int rows = 0;
        int buttons = 0;
        // `medianOf` runs the work once untimed, then `o.runs` times, so `rows` and `buttons` keep
        // the last run's counts.
        const double paperMs = bench::medianOf(o.runs, [&] {
            exam::drawPaper(c, level, random);
            const QVector<exam::PaperRow> paper = exam::questionRows(c);
            const QVector<exam::PaperSection> sections = exam::coverAllKinds(exam::paperSections(c, level), paper);
            buttons = int(exam::layoutAnswerSheet(sections, paper, level).buttons.size());
            rows = int(paper.size());
        });
        const double bareMs = bench::medianOf(o.runs, [&] { bareDraw(c, level); });
        row(QStringLiteral("%1 paper: draw, number, sheet (%2 rows, %3 buttons)")
                .arg(deputy ? QStringLiteral("deputy") : QStringLiteral("senior"))
                .arg(rows)
                .arg(buttons),
            paperMs, QStringLiteral("bare SQL draw+copy"), bareMs);
    }

    // ------------------------------------------------ paging in the window
    TFrm_PeopleMachineMain::setDrawSeed(3);
    auto *window = new TFrm_PeopleMachineMain;
    window->resize(1280, 800);
    window->show();
    // `waitFor` gives up after its default 60 s, and a page that never completes ends the program
    // with 1.
    if (!waitFor(window->wb1, &BrowserView::documentComplete)) {
        out() << "page 1 did not load\n";
        return 1;
    }
    // Every question answered: the gate lets every move through.
    c.execSql(QStringLiteral("update ICOM_Person_Machine set IF_TRUE=1 where level_type not in (3,7)"));
    // If the window has fewer than 2 pages, the loop is skipped and the rows below print medians
    // of 0 with no baseline.
    const int last = qMin(pages, window->Pub_TotalPage());
    // Each page in turn in the window and in a bare view beside it, so that
    // both see the same load on the machine.
    QWebEngineView bare;
    // The bare view and the adapter take the window browser's size, so all three lay out the page
    // at the same width.
    bare.resize(window->wb1->size());
    bare.show();
    // The base URL lets relative links in the bare document resolve against the program folder.
    const QUrl base = QUrl::fromLocalFile(AppPath());
    BrowserView adapter; // the program's own view alone, without the window
    adapter.resize(window->wb1->size());
    adapter.show();
    QVector<double> nextTimes;
    QVector<double> handlerTimes;
    QVector<double> bareTimes;
    QVector<double> adapterTimes;
    // Each page is loaded in turn by the window, then the bare view, then the adapter.
    for (int page = 2; page <= last; ++page) {
        QElapsedTimer t;
        t.start();
        window->btn_NextClick();
        // This measures only the synchronous handler. The same timer keeps running, so `nextTimes`
        // holds the handler plus the load.
        handlerTimes << t.nsecsElapsed() / 1e6;
        if (!waitFor(window->wb1, &BrowserView::documentComplete)) {
            out() << "page " << page << " did not load\n";
            return 1;
        }
        nextTimes << t.nsecsElapsed() / 1e6;

        // The same page body is rebuilt from the database for the bare and adapter loads.
        const QString body = exam::examPageBody(*exam::readExamPage(c, page), false);
        const QString document = handOverText(pageDocument(examPageHead(AppPath()), body));
        // The timer restarts after the document is built, so only `setHtml` to `loadFinished` is
        // timed.
        t.restart();
        bare.setHtml(document, base);
        if (!waitFor(&bare, &QWebEngineView::loadFinished)) {
            out() << "bare page did not load\n";
            return 1;
        }
        bareTimes << t.nsecsElapsed() / 1e6;

        t.restart();
        // The adapter is given only the body, while the bare view got the full document.
        WBLoadHTML_Answer(&adapter, body);
        if (!waitFor(&adapter, &BrowserView::documentComplete)) {
            out() << "adapter page did not load\n";
            return 1;
        }
        adapterTimes << t.nsecsElapsed() / 1e6;
    }
    // `nextTimes` holds one entry per page from 2 to `last`.
    row(QStringLiteral("Next pressed to document complete (%1 pages)").arg(nextTimes.size()), bench::median(nextTimes),
        QStringLiteral("bare web view"), bench::median(bareTimes));
    row(QStringLiteral("  of which the Next handler itself"), bench::median(handlerTimes));
    row(QStringLiteral("  the program's browser view alone"), bench::median(adapterTimes), QStringLiteral("bare web view"),
        bench::median(bareTimes));

    // The window is deleted before the data module, and the views on the stack are destroyed on
    // return.
    delete window;
    delete Dm_Sqlite;
    return 0;
}
