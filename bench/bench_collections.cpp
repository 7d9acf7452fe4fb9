// Times the collections view on a generated bank of 100,000 questions with a
// single-choice chapter of 500 questions, all of them favourites: building the
// favourites tree and the page of that chapter, beside one SQL pass over the
// same rows (the tree's rows, the recorded questions with their options and
// record counts).
//
//   lumora-bench-collections [--questions N] [--runs R]
#include "BenchSupport.h"
#include "mainwindow/CollectionsView.h"
#include "mainwindow/DbTreeView.h"
#include "pages/RecordPages.h"
#include "pages/view/BrowserView.h"
#include "shell/DialogSeam.h"
#include "store/DataModule.h"
#include "store/ProgramFolder.h"
#include "store/Records.h"
#include "store/Transaction.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerPageScheme();
    QApplication app(argc, argv);
    const bench::Options o = bench::options(app.arguments(), {100000, 9, 500});
    const bench::ProgramFolder folder(o);
    DialogSeam::setResponder([](const DialogSeam::Request &r) { return DialogSeam::firstButtonResult(r); });
    Dm_Sqlite = new TDm_Sqlite;
    Dm_Sqlite->DataModuleCreate();
    Connection &c = Dm_Sqlite->UniConnection_Lm;

    // Every question of the large single-choice chapter is a favourite, and a
    // favourite in each of 200 other chapters fills the tree.
    const qint64 chapter = c.firstRow(QStringLiteral("select TREE_ID from ICOM_RADIO_LEVEL_TABLE group by TREE_ID "
                                                     "order by max(LEVEL_CODE) desc limit 1"))
                               .value(0)
                               .toLongLong();
    {
        Transaction work(c);
        for (const QVariantList &q : c.selectRows(QStringLiteral("select LEVEL_ID from ICOM_RADIO_LEVEL_TABLE where TREE_ID=?"),
                                                  {chapter}))
            Records::addFavourite(c, {q.value(0).toLongLong(), 1, chapter});
        for (const QVariantList &q : c.selectRows(QStringLiteral("select min(LEVEL_ID), TREE_ID from ICOM_RADIO_LEVEL_TABLE "
                                                                 "where TREE_ID<>? group by TREE_ID limit 200"),
                                                  {chapter}))
            Records::addFavourite(c, {q.value(0).toLongLong(), 1, q.value(1).toLongLong()});
        work.commit();
    }

    CollectionsView view(nullptr, [] { return int(Records::Favourite); }, nullptr);
    view.bind(Dm_Sqlite);
    const QString joined = QStringLiteral(
        "select a.*, o.QUESTION_ID, o.QUESTION_CODE, o.QUESTION_VALUE, o.IF_RIGHT, "
        "(select count(*) from tbl_collect k where k.FUNCTION_TYPE=1 and k.LEVEL_ID=a.LEVEL_ID and k.LEVEL_TYPE=1), "
        "(select count(*) from tbl_collect k where k.FUNCTION_TYPE=2 and k.LEVEL_ID=a.LEVEL_ID and k.LEVEL_TYPE=1) "
        "from ICOM_RADIO_LEVEL_TABLE a join tbl_collect b on a.LEVEL_ID=b.LEVEL_ID "
        "left join ICOM_RADIO_QUESTION_TABLE o on o.LEVEL_ID=a.LEVEL_ID "
        "where b.FUNCTION_TYPE=1 and b.LEVEL_TYPE=1 and a.TREE_ID=? order by a.config_id, a.LEVEL_CODE, o.QUESTION_CODE");

    QVector<double> ours, bare;
    int nodes = 0;
    int pageSize = 0;
    for (int i = 0; i < o.runs + 1; ++i) {
        QElapsedTimer t;
        t.start();
        view.enterKind(Records::Favourite);
        pageSize = RecordPages::chapterPage(c, 1, chapter, Records::Favourite)->size();
        const double a = t.nsecsElapsed() / 1e6;
        nodes = view.dxDBTreeView3->nodeList().size();
        t.restart();
        c.selectRows(QStringLiteral("select * from COLLECT_TREE where FUNCTION_TYPE=1"));
        c.selectRows(joined, {chapter});
        const double b = t.nsecsElapsed() / 1e6;
        if (i > 0) {
            ours << a;
            bare << b;
        }
    }
    bench::row(QStringLiteral("favourites tree (%1 nodes) and a page of 500 (%2 KB)").arg(nodes).arg(pageSize / 512),
               bench::median(ours), QStringLiteral("one SQL pass"), bench::median(bare));
    delete Dm_Sqlite;
    return 0;
}
