#pragma once
// The one place that includes SQLCipher. Never mix it with Qt's QSQLITE plugin in
// the same process: that plugin links the plain sqlite3 library.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
