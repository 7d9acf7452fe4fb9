#pragma once
#include "store/Connection.h"

// A unit of work on the connection that is written whole or not at all. It
// works inside an outer transaction as well (as a savepoint), so record writers
// can be called on their own or from a larger operation such as a hand-in.
// Leaving the scope without commit() rolls the work back.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Connection &m_connection;
    QString m_name;
    bool m_done = false;
};
