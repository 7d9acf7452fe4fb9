// Times backup and restore on a generated bank, each beside the bare copy it
// improves on: a backup (copy under a read lock, flush, check of the copy,
// rename) beside a plain file copy, and a restore (copy beside the bank,
// check, rename, reopen) beside closing the bank, copying over it and
// reopening.
//
//   lumora-bench-maintenance [--questions N] [--runs R]
#include "bank/BankGenerator.h"
#include "bank/BankWriter.h"
#include "maintenance/DataTransfer.h"
#include "store/BankFile.h"
#include "store/DataModule.h"
#include "store/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

void row(const QString &what, double ms, const QString &baseline, double baselineMs)
{
    out << qSetFieldWidth(28) << Qt::left << what << qSetFieldWidth(0) << QString::asprintf("%10.2f ms", ms)
        << "   " << qSetFieldWidth(24) << baseline << qSetFieldWidth(0)
        << QString::asprintf("%10.2f ms   ratio %5.2f\n", baselineMs, ms / baselineMs);
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
    const QString live = TDm_Sqlite::databasePath();
    bank::writeBank(bank::generateBank(questions, 1), live);
    out << "bank of " << questions << " questions: " << QFileInfo(live).size() / 1024 << " KiB\n";

    TDm_Sqlite dm;
    dm.DataModuleCreate();
    const QString backup = folder.filePath(QStringLiteral("Lumora医药软件数据备份"));
    const QString plain = folder.filePath(QStringLiteral("plain copy"));

    const double backupMs = median(runs, [&] { DataTransfer::backupDatabase(dm, backup); });
    const double copyMs = median(runs, [&] {
        QFile::remove(plain);
        QFile::copy(live, plain);
    });
    row(QStringLiteral("backup"), backupMs, QStringLiteral("plain file copy"), copyMs);

    const double restoreMs = median(runs, [&] { DataTransfer::restoreDatabase(dm, backup); });
    const double overwriteMs = median(runs, [&] {
        dm.DataModuleDestroy();
        QFile::remove(live);
        QFile::copy(backup, live);
        dm.DataModuleCreate();
    });
    row(QStringLiteral("restore"), restoreMs, QStringLiteral("close, copy over, reopen"), overwriteMs);

    const double checkMs = median(runs, [&] { BankFile::problemWith(backup); });
    out << QString::asprintf("of which the check of one copy (integrity_check, tables): %.2f ms\n", checkMs);
    return 0;
}
