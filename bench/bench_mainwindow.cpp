// Times the main window's work on a generated bank: building and opening the
// bank, the status line's total question count (the first, cold count at
// start and later ones) beside the one aggregate statement that yields the same
// number, and the chapter list of the largest question-tree node beside the
// bare SQL that writes the same table (checked to be the same content).
//
//   lumora-bench-mainwindow [--questions N] [--runs R]
#include "BenchSupport.h"
#include "mainwindow/ChapterList.h"
#include "mainwindow/MainForm.h"
#include "pages/view/BrowserView.h"
#include "shell/DialogSeam.h"
#include "shell/StatusLine.h"
#include "store/DataModule.h"
#include "store/ProgramFolder.h"
#include "store/QuestionTables.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

// The medians of two pieces of work timed in turns (after one warm-up run of
// each), so a drift of the machine or the page cache weighs on both alike.
QPair<double, double> medians(int runs, const std::function<void()> &a, const std::function<void()> &b)
{
    a();
    b();
    QVector<double> ta, tb;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        a();
        ta << t.nsecsElapsed() / 1e6;
        t.restart();
        b();
        tb << t.nsecsElapsed() / 1e6;
    }
    std::sort(ta.begin(), ta.end());
    std::sort(tb.begin(), tb.end());
    return {ta.at(ta.size() / 2), tb.at(tb.size() / 2)};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerPageScheme();
    QApplication app(argc, argv);
    const bench::Options o = bench::options(app.arguments());
    const int runs = o.runs;
    DialogSeam::setResponder([](const DialogSeam::Request &r) {
        bench::out() << "box: " << r.text << "\n";
        return 1;
    });

    QElapsedTimer clock;
    clock.start();
    // The program's pictures are there, so the window is made as the program makes it.
    const bench::ProgramFolder folder(o);
    bench::row(QStringLiteral("generate and write %1 questions").arg(folder.questions()), clock.nsecsElapsed() / 1e6);

    clock.restart();
    Dm_Sqlite = new TDm_Sqlite;
    Dm_Sqlite->DataModuleCreate();
    bench::row(QStringLiteral("open the bank (key, outline, tree)"), clock.nsecsElapsed() / 1e6);

    // The first count after opening reads the level tables from disk.
    clock.restart();
    const qint64 coldTotal = totalQuestionCount(*Dm_Sqlite);
    bench::row(QStringLiteral("first (cold) total count (%1)").arg(coldTotal), clock.nsecsElapsed() / 1e6);

    clock.restart();
    Frm_Main = new TFrm_Main;
    Frm_Main->show();
    QCoreApplication::processEvents();
    bench::row(QStringLiteral("create and show the main window"), clock.nsecsElapsed() / 1e6);
    bench::out() << "status line: " << Frm_Main->StatusBar1->panelText(0) << "\n";

    Connection &c = Dm_Sqlite->UniConnection_Lm;
    qint64 total = 0;
    qint64 sqlTotal = 0;
    const QString aggregate = QStringLiteral("select sum(%1) from ICOM_QUESTION_TREE_TABLE t")
                                  .arg(QuestionTables::countExpression(QStringLiteral("t")));
    const auto [countMs, countSqlMs] = medians(
        runs, [&] { total = totalQuestionCount(*Dm_Sqlite); }, [&] { sqlTotal = c.scalar(aggregate).toLongLong(); });
    bench::row(QStringLiteral("total question count (%1)").arg(total), countMs, QStringLiteral("bare SQL"), countSqlMs);
    if (total != sqlTotal)
        bench::out() << "MISMATCH: one statement counts " << sqlTotal << "\n";

    const qint64 largest = c.scalar(QStringLiteral(
        "select ICO_TREE_ID from ICOM_QUESTION_TREE_TABLE where ICO_TREE_ID in (select TREE_ID from ICOM_QUESTION_TREE_TABLE "
        "where ICO_TREE_ID in (select TREE_ID from ICOM_QUESTION_TREE_TABLE where ICO_TREE_ID=-1)) "
        "group by ICO_TREE_ID order by count(*) desc limit 1")).toLongLong();
    const int chapters = c.scalar(QStringLiteral("select count(*) from ICOM_QUESTION_TREE_TABLE where ICO_TREE_ID=%1").arg(largest)).toInt();
    buildChapterList(*Dm_Sqlite, largest);
    const auto listContent = [&] {
        QStringList rows;
        for (const QVariantList &r : c.selectRows(QStringLiteral(
                 "select ORDERNUMBER, tree_id, tree_title, level_type, problem_count, chapters from tbl_temp_threetree order by rowid")))
            rows << QVariant(r).toStringList().join(QLatin1Char('|'));
        return rows;
    };
    const QStringList programList = listContent();
    // The same table written by bare SQL: delete, one insert … select with
    // the counts, the numbering, commit.
    const QString insert = QStringLiteral("insert into tbl_temp_threetree (ORDERNUMBER,tree_id,tree_title,level_type,problem_count) "
                                          "select ORDERNUMBER,tree_id,tree_title,level_type,%1 from ICOM_QUESTION_TREE_TABLE a "
                                          "where a.ico_tree_id=%2 order by ORDERNUMBER")
                               .arg(QuestionTables::countExpression(QStringLiteral("a")))
                               .arg(largest);
    const auto bareList = [&] {
        c.execSql(QStringLiteral("BEGIN"));
        c.execSql(QStringLiteral("delete from tbl_temp_threetree"));
        c.execSql(insert);
        c.execSql(QStringLiteral("update tbl_temp_threetree set chapters='第' || rowid || '章'"));
        c.execSql(QStringLiteral("COMMIT"));
    };
    bareList();
    if (listContent() != programList)
        bench::out() << "MISMATCH: the bare SQL writes another chapter list\n";
    const auto [listMs, listSqlMs] = medians(runs, [&] { buildChapterList(*Dm_Sqlite, largest); }, bareList);
    bench::row(QStringLiteral("chapter list of node %1 (%2 chapters)").arg(largest).arg(chapters), listMs,
               QStringLiteral("bare SQL"), listSqlMs);

    delete Frm_Main;
    delete Dm_Sqlite;
    return 0;
}
