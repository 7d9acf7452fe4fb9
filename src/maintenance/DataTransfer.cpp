/*
 * A window-free layer over BankFile that names backup files and passes backups through. A restore
 * first stages and checks the candidate, then closes the data module, installs the staged copy and
 * reopens the module. If the install fails, it reopens the old bank.
 */
#include "maintenance/DataTransfer.h"

#include "store/BankFile.h"
#include "store/DataModule.h"
#include "store/DbError.h"

#include <QFile>

namespace DataTransfer {

QString backupMarker()
{
    return QStringLiteral("Lumora医药软件数据备份");
}

QString proposedBackupName(const QDate &day)
{
    // Any day gives the marker followed by eight digits: year, month and day.
    return backupMarker() + day.toString(QStringLiteral("yyyyMMdd"));
}

QString fileFilter()
{
    return QStringLiteral("All files (*.db3)|*.*");
}

void backupDatabase(TDm_Sqlite &dm, const QString &target)
{
    BankFile::backup(dm.UniConnection_Lm, target);
}

void restoreDatabase(TDm_Sqlite &dm, const QString &candidate)
{
    const QString live = TDm_Sqlite::databasePath();
    const QString staged = BankFile::stageRestore(candidate, live);
    // Remembered so that a failed install reopens the module only if it was open before.
    const bool wasOpen = dm.UniConnection_Lm.connected();
    dm.DataModuleDestroy();
    try {
        BankFile::installStaged(staged, live);
    } catch (...) {
        // The bank is unchanged: open it again as it was.
        if (wasOpen) {
            try {
                dm.DataModuleCreate();
            } catch (const DbError &) {
                // Reported by the next user of the data module.
            }
        }
        throw;
    }
    dm.DataModuleCreate();
}

void removeRestoreLeftovers()
{
    BankFile::removeLeftovers(TDm_Sqlite::databasePath());
}

} // namespace DataTransfer
