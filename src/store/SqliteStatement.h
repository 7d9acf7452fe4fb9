#pragma once
// Helpers for the store's own use of the SQLCipher C API.
#include "store/DbError.h"
#include "store/SqlCipher.h"

// Finalizes a prepared statement on every path.
struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    Statement() = default;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Throws the database layer's text for the last failure on a handle.
[[noreturn]] inline void throwLastError(sqlite3 *db)
{
    throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
}
