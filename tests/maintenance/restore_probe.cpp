// Stands in for the program restoring a backup: opens the bank of a program
// folder, prints "ready", restores the candidate and prints "done". The
// restore test kills it at random moments.
#include "maintenance/DataTransfer.h"
#include "store/DataModule.h"
#include "store/ProgramFolder.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: restore_probe PROGRAM_FOLDER CANDIDATE\n");
        return 2;
    }
    setAppPathOverride(QString::fromLocal8Bit(argv[1]));
    try {
        TDm_Sqlite dm;
        dm.DataModuleCreate();
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
        DataTransfer::restoreDatabase(dm, QString::fromLocal8Bit(argv[2]));
        std::fputs("done\n", stdout);
        std::fflush(stdout);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "restore_probe: %s\n", error.what());
        return 1;
    }
    return 0;
}
