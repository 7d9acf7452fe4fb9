// Times backup and restore on a generated bank, each beside the bare copy it
// improves on: a backup (copy under a read lock, flush, check of the copy,
// rename) beside a plain file copy, and a restore (copy beside the bank,
// check, rename, reopen) beside closing the bank, copying over it and
// reopening.
//
//   lumora-bench-maintenance [--questions N] [--runs R]
#include "BenchSupport.h"
#include "maintenance/DataTransfer.h"
#include "store/BankFile.h"
#include "store/DataModule.h"
#include "store/ProgramFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::Options o = bench::options(app.arguments());
    const int runs = o.runs;
    const bench::ProgramFolder folder(o);
    const QString live = TDm_Sqlite::databasePath();
    bench::out() << "bank of " << folder.questions() << " questions: " << QFileInfo(live).size() / 1024 << " KiB\n";

    TDm_Sqlite dm;
    dm.DataModuleCreate();
    const QString backup = folder.filePath(QStringLiteral("Lumora医药软件数据备份"));
    const QString plain = folder.filePath(QStringLiteral("plain copy"));

    const double backupMs = bench::medianOf(runs, [&] { DataTransfer::backupDatabase(dm, backup); });
    const double copyMs = bench::medianOf(runs, [&] {
        QFile::remove(plain);
        QFile::copy(live, plain);
    });
    bench::row(QStringLiteral("backup"), backupMs, QStringLiteral("plain file copy"), copyMs);

    const double restoreMs = bench::medianOf(runs, [&] { DataTransfer::restoreDatabase(dm, backup); });
    const double overwriteMs = bench::medianOf(runs, [&] {
        dm.DataModuleDestroy();
        QFile::remove(live);
        QFile::copy(backup, live);
        dm.DataModuleCreate();
    });
    bench::row(QStringLiteral("restore"), restoreMs, QStringLiteral("close, copy over, reopen"), overwriteMs);

    const double checkMs = bench::medianOf(runs, [&] { BankFile::problemWith(backup); });
    bench::out() << QString::asprintf("of which the check of one copy (integrity_check, tables): %.2f ms\n", checkMs);
    return 0;
}
