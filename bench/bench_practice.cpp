// Times chapter practice on a generated bank of 100,000 questions with one
// chapter of at least 500 questions of each of the tree codes 1, 2, 3 and 4:
//
//  - building the page of each such chapter, beside one joined SQL pass that
//    fetches the same rows, options and record counts;
//  - from WBLoadHTML to document complete in the program's browser view,
//    beside a bare web view loading the same document from a file, for those
//    pages and for pages of 1 MB and 5 MB;
//  - the resident memory of the whole process tree (the web engine's helper
//    processes included) with the main window and 1, 3 and 10 practice
//    windows open.
//
//   lumora-bench-practice [--questions N] [--large N] [--runs R]
#include "BenchSupport.h"
#include "mainwindow/ChapterList.h"
#include "mainwindow/MainForm.h"
#include "pages/PageFrame.h"
#include "pages/view/BrowserView.h"
#include "pages/view/PageLoad.h"
#include "practice/ProblemForm.h"
#include "practice/pages/PracticePages.h"
#include "shell/DialogSeam.h"
#include "store/DataModule.h"
#include "store/ProgramFolder.h"
#include "store/QuestionTables.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QWebEngineView>

namespace {

using bench::out;
using bench::row;

// One joined pass over a chapter: its rows (and its stems' sub-questions)
// with their options and the favourite and note counts, as the page needs.
int joinedPass(Connection &c, int code, qint64 treeId)
{
    const QString level = QuestionTables::levelTable(code);
    const QString option = QuestionTables::optionTable(code);
    const QString sql = QStringLiteral(
        "select l.*, o.QUESTION_ID, o.QUESTION_CODE, o.QUESTION_VALUE, o.IF_RIGHT, "
        "(select count(*) from tbl_collect k where k.FUNCTION_TYPE=1 and k.LEVEL_ID=l.LEVEL_ID and k.LEVEL_TYPE=%3), "
        "(select count(*) from tbl_collect k where k.FUNCTION_TYPE=2 and k.LEVEL_ID=l.LEVEL_ID and k.LEVEL_TYPE=%3) "
        "from %1 l left join %2 o on o.LEVEL_ID=l.LEVEL_ID "
        "where l.TREE_ID=?1 or l.UPPER_LEVEL_ID in (select LEVEL_ID from %1 where TREE_ID=?1 and UPPER_LEVEL_ID=-1) "
        "order by l.config_id, l.LEVEL_CODE, o.QUESTION_CODE")
                            .arg(level, option)
                            .arg(code);
    return int(c.selectRows(sql, {treeId}).size());
}

// The resident memory of this process and all its descendants, in MB.
double treeRssMb()
{
    QHash<qint64, qint64> parentOf;
    QHash<qint64, qint64> rssKb;
    QDirIterator procs(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (procs.hasNext()) {
        const QString dir = procs.next();
        bool ok = false;
        const qint64 pid = QFileInfo(dir).fileName().toLongLong(&ok);
        if (!ok)
            continue;
        QFile status(dir + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("PPid:"))
                parentOf[pid] = line.mid(5).trimmed().toLongLong();
            else if (line.startsWith("VmRSS:"))
                rssKb[pid] = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    const qint64 self = QCoreApplication::applicationPid();
    qint64 total = 0;
    for (auto it = rssKb.constBegin(); it != rssKb.constEnd(); ++it) {
        for (qint64 p = it.key(); p > 1; p = parentOf.value(p, 0)) {
            if (p == self) {
                total += it.value();
                break;
            }
        }
    }
    return total / 1024.0;
}

// A page of about `bytes` bytes as handed over.
QString fillerPage(int bytes)
{
    QString body;
    int n = 0;
    while (pageBytes(body).size() < bytes) {
        for (int i = 0; i < 200; ++i)
            body += QStringLiteral("<div class=\"wk\"><p>%1、华法林的抗凝作用需监测INR，目标值通常为2～3。</p>"
                                   "<input type=\"radio\" name=\"answer_%1\" value=\"A\"/>A、正确</div>")
                        .arg(++n);
    }
    return body;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerPageScheme();
    QApplication app(argc, argv);
    const bench::Options o = bench::options(app.arguments(), {100000, 5, 500});
    const int runs = o.runs;
    const bench::ProgramFolder folder(o);
    DialogSeam::setResponder([](const DialogSeam::Request &r) { return DialogSeam::firstButtonResult(r); });
    Dm_Sqlite = new TDm_Sqlite;
    Dm_Sqlite->DataModuleCreate();
    Connection &c = Dm_Sqlite->UniConnection_Lm;
    out() << "bank: " << folder.questions() << " questions\n";

    // The large chapters, with a few favourites and notes in each.
    struct Large { int code; qint64 treeId; int count; };
    QVector<Large> chapters;
    for (int code : {1, 2, 3, 4}) {
        const QVariantList r = c.firstRow(QStringLiteral("select t.TREE_ID, %1 from ICOM_QUESTION_TREE_TABLE t where t.LEVEL_TYPE=? "
                                                         "order by 2 desc limit 1")
                                              .arg(QuestionTables::countExpression(QStringLiteral("t"))),
                                          {code});
        chapters.append({code, r.value(0).toLongLong(), r.value(1).toInt()});
        for (const QVariantList &q : c.selectRows(QStringLiteral("select LEVEL_ID from %1 where TREE_ID=? limit 40")
                                                      .arg(QuestionTables::levelTable(code)),
                                                  {r.value(0)})) {
            c.execSql(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE) values (?,?,?,1)"),
                      {q.value(0), code, r.value(0)});
            c.execSql(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE, notes) "
                                     "values (?,?,?,2,'n')"),
                      {q.value(0), code, r.value(0)});
        }
    }

    out() << "\npage building (median of " << runs << ")\n";
    QHash<int, QString> pages;
    for (const Large &ch : chapters) {
        QVector<double> build, joined;
        for (int i = 0; i < runs + 1; ++i) {
            QElapsedTimer t;
            t.start();
            pages[ch.code] = *PracticePages::chapterPage(c, ch.code, ch.treeId);
            const double b = t.nsecsElapsed() / 1e6;
            t.restart();
            joinedPass(c, ch.code, ch.treeId);
            const double j = t.nsecsElapsed() / 1e6;
            if (i > 0) { // the first run warms the cache for both
                build << b;
                joined << j;
            }
        }
        row(QStringLiteral("code %1, %2 questions").arg(ch.code).arg(ch.count), bench::median(build),
            QStringLiteral("one joined SQL pass"), bench::median(joined));
    }

    out() << "\nWBLoadHTML to document complete (median of " << runs << ")\n";
    BrowserView view;
    view.resize(830, 640);
    view.show();
    QWebEngineView bare;
    bare.resize(830, 640);
    bare.show();
    const auto timeLoads = [&](const QString &what, const QString &body) {
        const QString document = handOverText(pageDocument(pageHead(AppPath()), body));
        const QString file = folder.path() + QStringLiteral("/bare.html");
        QFile f(file);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(pageBytes(document));
        f.close();
        QVector<double> ours, theirs;
        for (int i = 0; i < runs + 1; ++i) {
            QElapsedTimer t;
            t.start();
            WBLoadHTML(&view, body);
            if (!bench::waitFor(&view, &BrowserView::documentComplete))
                out() << "the program's view did not complete\n";
            const double a = t.nsecsElapsed() / 1e6;
            t.restart();
            bare.load(QUrl::fromLocalFile(file));
            if (!bench::waitFor(&bare, &QWebEngineView::loadFinished))
                out() << "the bare view did not finish\n";
            const double b = t.nsecsElapsed() / 1e6;
            if (i > 0) {
                ours << a;
                theirs << b;
            }
        }
        row(QStringLiteral("%1 (%2 KB)").arg(what).arg(pageBytes(document).size() / 1024), bench::median(ours),
            QStringLiteral("bare view from a file"), bench::median(theirs));
    };
    for (const Large &ch : chapters)
        timeLoads(QStringLiteral("page of code %1").arg(ch.code), pages[ch.code]);
    timeLoads(QStringLiteral("1 MB page"), fillerPage(1024 * 1024));
    timeLoads(QStringLiteral("5 MB page"), fillerPage(5 * 1024 * 1024));

    out() << "\nresident memory of the process tree\n";
    view.close();
    bare.close();
    QCoreApplication::processEvents();
    Frm_Main = new TFrm_Main;
    Frm_Main->show();
    QCoreApplication::processEvents();
    const double mainOnly = treeRssMb();
    out() << QString::asprintf("main window                               %8.1f MB\n", mainOnly);
    // The windows show a chapter of a usual size: a single-choice chapter of
    // 100 questions.
    const QVariantList usual = c.firstRow(QStringLiteral(
        "select t.ICO_TREE_ID, t.TREE_ID from ICOM_QUESTION_TREE_TABLE t where t.LEVEL_TYPE=1 and "
        "(select max(LEVEL_CODE) from ICOM_RADIO_LEVEL_TABLE where TREE_ID=t.TREE_ID)=100 limit 1"));
    buildChapterList(*Dm_Sqlite, usual.value(0).toLongLong());
    Dm_Sqlite->Qry_Three_Tree.locate(QStringLiteral("tree_id"), usual.value(1));
    out() << "(each window shows chapter " << usual.value(1).toLongLong() << ", 100 single-choice questions)\n";
    double before = mainOnly;
    int open = 0;
    for (int target : {1, 3, 10}) {
        while (open < target) {
            auto *window = new TFrm_Problem;
            window->show();
            bench::waitFor(window->wb1, &BrowserView::documentComplete);
            ++open;
        }
        QCoreApplication::processEvents();
        const double now = treeRssMb();
        out() << QString::asprintf("main window and %2d practice windows       %8.1f MB   (+%.1f MB a window since the last)\n",
                                 open, now, (now - before) / qMax(1, open == 1 ? 1 : (open == 3 ? 2 : 7)));
        before = now;
    }
    out().flush();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TFrm_Problem *>(w))
            delete w;
    delete Frm_Main;
    delete Dm_Sqlite;
    return 0;
}
