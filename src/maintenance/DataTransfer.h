#pragma once
#include <QDate>
#include <QString>

class TDm_Sqlite;

// Backup and restore of the question bank file, without windows: the dialogs
// call these, and so do the tests that kill a restore midway.
namespace DataTransfer {

// Every backup file's path holds this text; a restore accepts no other file.
QString backupMarker();
// The name the save dialog proposes: the marker and the date as "yyyyMMdd",
// without an extension.
QString proposedBackupName(const QDate &day);
// The filter of both file dialogs: one entry, every file listed.
QString fileFilter();

// Writes a checked, encrypted copy of the open bank to `target` (see
// BankFile::backup). Throws DbError; the target is then as it was.
void backupDatabase(TDm_Sqlite &dm, const QString &target);

// Puts a backup in place of the bank and reopens the data module on it:
// the candidate is copied beside the bank and checked while the bank stays
// open; only a copy that checks replaces the bank, with one rename, and then
// the connection and the queries the data module opens at start are opened
// again on it. Throws DbError. A failure before the replacement leaves the bank
// file unchanged and the data module open on it, as it was.
void restoreDatabase(TDm_Sqlite &dm, const QString &candidate);

// Removes what a restore or backup killed midway left beside the bank.
void removeRestoreLeftovers();

} // namespace DataTransfer
