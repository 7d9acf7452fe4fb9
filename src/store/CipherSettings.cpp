#include "store/CipherSettings.h"

#include "store/SqlCipher.h"

#include <QString>

namespace CipherSettings {

QByteArray key()
{
    return QByteArrayLiteral("mbrostaKVEN@4816^QhD");
}

namespace {
// Returns an empty string on success, else the statement's error text, or the handle's when none
// was given; the text is freed here.
QString exec(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK)
        return QString();
    QString text = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
    sqlite3_free(err);
    return text;
}

int majorCipherVersion(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    int major = 3;
    if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        if (text)
            major = QByteArray(text).split('.').value(0).toInt();
    }
    sqlite3_finalize(stmt);
    return major;
}
} // namespace

QString apply(sqlite3 *db, const QByteArray &key)
{
    // Must come before any read, because every page is decrypted with this key.
    if (sqlite3_key(db, key.constData(), key.size()) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db));
    if (majorCipherVersion(db) >= 4)
        return exec(db, "PRAGMA cipher_compatibility = 3");
    const QByteArray pragmas = "PRAGMA kdf_iter = " + QByteArray::number(kdfIter)
        + "; PRAGMA cipher_page_size = " + QByteArray::number(pageSize) + ";";
    return exec(db, pragmas.constData());
}

} // namespace CipherSettings
