#pragma once
#include "bank/BankModel.h"

#include <QString>
#include <functional>

namespace bank {

// Writes a bank into a new encrypted file. The file appears only when it is
// complete: everything is written beside it and renamed at the end, and
// nothing is left behind on failure. Throws DbError or std::runtime_error.
void writeBank(const Bank &bank, const QString &outPath,
               const std::function<void(qint64 done, qint64 total)> &progress = {});

// Writes a decrypted plain-SQLite copy of an encrypted bank.
void exportPlain(const QString &encryptedPath, const QString &plainPath);

} // namespace bank
