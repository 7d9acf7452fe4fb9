#pragma once
#include "store/CipherSettings.h"

#include <QByteArray>
#include <QString>

class Connection;

// Whole copies of a question-bank file: checking a file before it may become
// the bank, writing a backup, and putting a copy in place of the live file.
// The file holds the user's only copy of their records, so every copy here is
// written beside its target, checked, and then renamed into place: a failure
// or a killed process leaves either the old file or the new one, never a mix.
// Failures throw DbError with a readable reason.
namespace BankFile {

// Why a file cannot serve as the question bank, or an empty string when it
// can: it must be a regular, non-empty file that opens under the key, passes
// "PRAGMA integrity_check" and holds every table of the schema (a table
// added in a later version may be missing: opening the bank adds it). The file is
// opened read-only and never changed.
QString problemWith(const QString &path, const QByteArray &key = CipherSettings::key());

// Writes a copy of the connection's database file to `target`: a byte copy
// taken under a read lock (so no write can be half done in it), written to a
// temporary file beside the target, checked with problemWith() and then
// renamed over the target. On failure the target is as it was and no
// temporary file remains. The copy is as encrypted as the database itself.
// Refused while the connection has a transaction open, and for the database
// file itself as the target.
void backup(Connection &connection, const QString &target);

// First half of a restore, done while the live bank stays open: copies
// `candidate` to a temporary file beside `livePath` and checks the copy with
// problemWith(). Returns the copy's path. On failure nothing is left behind
// and the live file is untouched.
QString stageRestore(const QString &candidate, const QString &livePath);

// Second half: puts a staged copy in place of the live file with one rename
// and flushes the folder. The connection to the live file must be closed.
// Refused when the live file has a journal beside it (it would be applied to
// the new file on the next open). On failure the staged copy is removed and
// the live file is untouched.
void installStaged(const QString &staged, const QString &livePath);

// Removes temporary copies beside `path` that a backup or restore ended by a
// crash or a kill left behind.
void removeLeftovers(const QString &path);

// The name pattern of those temporary copies in the folder of `path`.
QString leftoverPattern(const QString &path);

} // namespace BankFile
