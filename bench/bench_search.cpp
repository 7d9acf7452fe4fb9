// Times the question search on a generated bank: a search over all three kinds
// with its hits stored (the last hits deleted, the new ones inserted, their
// chapters mirrored into the collections tree), beside the bare SELECT
// statements that find the same hits, stepped through without storing
// anything. Goal: a ratio of at most 1.5.
//
//   lumora-bench-search [--questions N] [--runs R] [--text T ...]
#include "BenchSupport.h"
#include "store/Connection.h"
#include "store/DataModule.h"
#include "store/ProgramFolder.h"
#include "store/SqlCipher.h"
#include "store/UserRecords.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

const QList<UserRecords::SearchKind> kAllKinds{UserRecords::SingleChoice, UserRecords::MultipleChoice, UserRecords::Reading};

// The three statements, each run to its end; returns the rows they found.
qint64 bareSelects(Connection &c, const QString &text)
{
    const QByteArray pattern = UserRecords::searchPattern(text).toUtf8();
    qint64 rows = 0;
    for (UserRecords::SearchKind kind : kAllKinds) {
        sqlite3_stmt *statement = c.cachedStatement(UserRecords::searchStatement(kind));
        sqlite3_bind_text(statement, 1, pattern.constData(), pattern.size(), SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(statement);
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bench::Options o = bench::options(args, {100000, 7, 0});
    QStringList texts;
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--text"))
            texts << args[i + 1];
    if (texts.isEmpty()) {
        // A drug name in a share of the question texts, and a phrase that
        // stands in a third of all option lists.
        texts << QStringLiteral("华法林") << QStringLiteral("肾排泄");
    }

    QElapsedTimer clock;
    clock.start();
    const bench::ProgramFolder folder(o);
    QTextStream &out = bench::out();
    out << "generated and wrote " << folder.questions() << " questions in "
        << QString::asprintf("%.0f ms", clock.nsecsElapsed() / 1e6) << "\n";

    TDm_Sqlite dm;
    dm.DataModuleCreate();
    Connection &c = dm.UniConnection_Lm;

    bool goalMet = true;
    for (const QString &text : texts) {
        qint64 found = 0;
        int stored = 0;
        // One warm-up each, so both sides read from a warm page cache.
        const double bareMs = bench::medianOf(o.runs, [&] { found = bareSelects(c, text); });
        const double searchMs = bench::medianOf(o.runs, [&] { stored = UserRecords::replaceSearchHits(c, text, kAllKinds); });
        const double ratio = searchMs / bareMs;
        goalMet = goalMet && ratio <= 1.5;
        out << QStringLiteral("search \"%1\", all kinds, hits stored (%2 hits)").arg(text).arg(stored).leftJustified(48)
            << QString::asprintf("%9.2f ms   bare selects (%lld rows) %9.2f ms   ratio %5.2f (goal <= 1.5)\n", searchMs,
                                 static_cast<long long>(found), bareMs, ratio);
        out.flush();
        if (found != stored)
            out << "MISMATCH: the selects find " << found << " rows, the search stored " << stored << "\n";
    }
    return goalMet ? 0 : 1;
}
