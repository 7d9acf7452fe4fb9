// Times the main window's work on a generated bank: building and opening the
// bank, the status line's total question count and the chapter list of the
// largest question-tree node, each beside one SQL statement that computes the
// same numbers.
//
//   lumora-bench-mainwindow [--questions N] [--runs R]
#include "bank/BankGenerator.h"
#include "bank/BankWriter.h"
#include "pages/view/BrowserView.h"
#include "mainwindow/ChapterList.h"
#include "store/DataModule.h"
#include "shell/DialogSeam.h"
#include "mainwindow/MainForm.h"
#include "store/ProgramFolder.h"
#include "shell/StatusLine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

QTextStream out(stdout);

// The median of several runs, in milliseconds.
double median(int runs, const std::function<void()> &work)
{
    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

QString countCase(const QString &alias)
{
    return QStringLiteral(
               "case %1.LEVEL_TYPE"
               " when 1 then (select max(LEVEL_CODE) from ICOM_RADIO_LEVEL_TABLE where TREE_ID=%1.TREE_ID)"
               " when 2 then (select max(LEVEL_CODE) from ICOM_CHECK_LEVEL_TABLE where TREE_ID=%1.TREE_ID)"
               " when 3 then (select max(LEVEL_CODE) from ICOM_ALL_LEVEL_TABLE where TREE_ID=%1.TREE_ID)"
               " when 4 then (select max(LEVEL_CODE) from ICOM_EXERCISE_LEVEL_TABLE where TREE_ID=%1.TREE_ID)"
               " when 6 then (select max(LEVEL_CODE) from ICOM_MAIN_LEVEL_TABLE where UPPER_LEVEL_ID <> -1 and TREE_ID=%1.TREE_ID)"
               " when 8 then (select max(LEVEL_CODE) from ICOM_B_RADIO_LEVEL_TABLE where TREE_ID=%1.TREE_ID)"
               " else 0 end")
        .arg(alias);
}

void row(const QString &what, double ms, double sqlMs)
{
    out << qSetFieldWidth(44) << Qt::left << what << qSetFieldWidth(0) << QString::asprintf("%10.2f ms", ms);
    if (sqlMs > 0)
        out << QString::asprintf("   one statement %8.2f ms   ratio %6.1f", sqlMs, ms / sqlMs);
    out << "\n";
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerPageScheme();
    QApplication app(argc, argv);
    qint64 questions = 100000;
    int runs = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--questions"))
            questions = args[i + 1].toLongLong();
        else if (args[i] == QLatin1String("--runs"))
            runs = qMax(1, args[i + 1].toInt());
    }

    QTemporaryDir folder;
    setAppPathOverride(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("data"));
    QDir(folder.path()).mkpath(QStringLiteral("log"));
    DialogSeam::setResponder([](const DialogSeam::Request &r) {
        out << "box: " << r.text << "\n";
        return 1;
    });

    QElapsedTimer clock;
    clock.start();
    const bank::Bank generated = bank::generateBank(questions, 1);
    bank::writeBank(generated, TDm_Sqlite::databasePath());
    row(QStringLiteral("generate and write %1 questions").arg(generated.questionCount()), clock.nsecsElapsed() / 1e6, 0);

    clock.restart();
    Dm_Sqlite = new TDm_Sqlite;
    Dm_Sqlite->DataModuleCreate();
    row(QStringLiteral("open the bank (key, outline, tree)"), clock.nsecsElapsed() / 1e6, 0);

    clock.restart();
    Frm_Main = new TFrm_Main;
    Frm_Main->show();
    QCoreApplication::processEvents();
    row(QStringLiteral("create and show the main window"), clock.nsecsElapsed() / 1e6, 0);
    out << "status line: " << Frm_Main->StatusBar1->panelText(0) << "\n";

    Connection &c = Dm_Sqlite->UniConnection_Lm;
    qint64 total = 0;
    const double countMs = median(runs, [&] { total = totalQuestionCount(*Dm_Sqlite); });
    qint64 sqlTotal = 0;
    const double countSqlMs = median(runs, [&] {
        sqlTotal = c.scalar(QStringLiteral("select sum(%1) from ICOM_QUESTION_TREE_TABLE t").arg(countCase(QStringLiteral("t")))).toLongLong();
    });
    row(QStringLiteral("total question count (%1)").arg(total), countMs, countSqlMs);
    if (total != sqlTotal)
        out << "MISMATCH: one statement counts " << sqlTotal << "\n";

    const qint64 largest = c.scalar(QStringLiteral(
        "select ICO_TREE_ID from ICOM_QUESTION_TREE_TABLE where ICO_TREE_ID in (select TREE_ID from ICOM_QUESTION_TREE_TABLE "
        "where ICO_TREE_ID in (select TREE_ID from ICOM_QUESTION_TREE_TABLE where ICO_TREE_ID=-1)) "
        "group by ICO_TREE_ID order by count(*) desc limit 1")).toLongLong();
    const int chapters = c.scalar(QStringLiteral("select count(*) from ICOM_QUESTION_TREE_TABLE where ICO_TREE_ID=%1").arg(largest)).toInt();
    const double listMs = median(runs, [&] { buildChapterList(*Dm_Sqlite, largest); });
    Query probe(&c, QStringLiteral("probe"));
    const double listSqlMs = median(runs, [&] {
        probe.setSql(QStringLiteral("select ORDERNUMBER, tree_id, tree_title, level_type, %1 from ICOM_QUESTION_TREE_TABLE a "
                                    "where a.ico_tree_id=%2 order by ORDERNUMBER")
                         .arg(countCase(QStringLiteral("a")))
                         .arg(largest));
        probe.open();
    });
    row(QStringLiteral("chapter list of node %1 (%2 chapters)").arg(largest).arg(chapters), listMs, listSqlMs);

    delete Frm_Main;
    delete Dm_Sqlite;
    return 0;
}
