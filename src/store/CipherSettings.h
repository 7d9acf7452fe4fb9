#pragma once
#include <QByteArray>
#include <QStringList>

struct sqlite3;

// How question-bank files are encrypted. Every bank file is written and read
// with these settings; keep them unchanged, or existing files stop opening.
namespace CipherSettings {

// The key the whole file is encrypted under.
QByteArray key();

// The cipher parameters the files are written with (SQLCipher 3 defaults,
// pinned so that a newer SQLCipher still reads them).
constexpr int kdfIter = 64000;
constexpr int pageSize = 1024;

// Keys an open handle and applies the pinned parameters. On SQLCipher 4 and
// later the same parameters come from its version-3 compatibility mode.
// Returns an empty string on success, else the database layer's error text.
QString apply(sqlite3 *db, const QByteArray &key);

} // namespace CipherSettings
