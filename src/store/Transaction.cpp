/*
 * Maps Transaction onto SQLite savepoints. A process-wide depth counter gives nested instances
 * distinct names, for example lm_work_1 outside and lm_work_2 inside it. commit() releases the
 * savepoint; the destructor rolls back and releases any uncommitted one, and it always lowers the
 * depth. A failed SAVEPOINT in the constructor undoes the increment itself, because the destructor
 * never runs for an object that was not constructed.
 */
#include "store/Transaction.h"

namespace {
int &depth()
{
    static int level = 0;
    return level;
}
} // namespace

Transaction::Transaction(Connection &connection)
    : m_connection(connection)
    , m_name(QStringLiteral("lm_work_%1").arg(++depth()))
{
    try {
        m_connection.execSql(QStringLiteral("SAVEPOINT ") + m_name);
    } catch (...) {
        --depth();
        throw;
    }
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            if (m_connection.connected()) {
                m_connection.execSql(QStringLiteral("ROLLBACK TO ") + m_name);
                m_connection.execSql(QStringLiteral("RELEASE ") + m_name);
            }
        } catch (...) {
            // The connection is gone or broken; nothing is left to undo here.
        }
    }
    --depth();
}

void Transaction::commit()
{
    m_connection.execSql(QStringLiteral("RELEASE ") + m_name);
    m_done = true;
}
