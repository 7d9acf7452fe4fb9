#pragma once
#include "bank/BankModel.h"

#include <QString>
#include <functional>

namespace bank {

// Writes a bank into an encrypted file, replacing the file that is there. The
// new bank is written beside it under a name of its own (".OUT.xxxxxxxx.part")
// and renamed over it only when complete and on disk, so at any moment, a kill
// included, OUT is the old bank or the new one. A failed build removes its
// part file; a killed one leaves it behind, and the next build of the same OUT
// removes it. Refuses a bank whose chapter counts, as the program computes
// them, differ from the questions the chapters hold. Throws DbError or
// std::runtime_error.
void writeBank(const Bank &bank, const QString &outPath,
               const std::function<void(qint64 done, qint64 total)> &progress = {});

// Writes a decrypted plain-SQLite copy of an encrypted bank.
void exportPlain(const QString &encryptedPath, const QString &plainPath);

} // namespace bank
