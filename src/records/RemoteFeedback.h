#pragma once
#include "store/UserRecords.h"

#include <QString>

#include <array>

// The vendor's feedback database: a remote table TBL_ERROR_FEEDBACK that
// receives the error reports of every installation, so that the question bank
// can be corrected in a later update. It is reached through Qt's ODBC driver
// (QODBC) with the connection string of the build setting
// LUMORA_FEEDBACK_CONNECTION; without one nothing is ever sent.
namespace RemoteFeedback {

// Opening the connection and every statement are limited in time.
constexpr int ConnectTimeoutSeconds = 10;
constexpr int CommandTimeoutSeconds = 10;
// send() gives up waiting after the time-outs of the connection and of its two
// statements together, with a little margin, whatever the driver does.
constexpr int DeadlineMilliseconds = (ConnectTimeoutSeconds + 2 * CommandTimeoutSeconds + 5) * 1000;

struct Report
{
    QString lei;          // the product line, always "医药高级"
    QString xueke;        // the subject title of the question bank
    QString firstRow1;    // title of the chapter opened last for practice, or empty
    std::array<bool, UserRecords::ReasonCount> reasons{};   // in the order of the local report's columns
    QString content;      // the free text
    qint64 levelId = 0;
    int levelType = 0;    // the chapter's tree code
};

struct Outcome
{
    bool sent = false;
    QString error;        // the driver's text when sending failed
};

// The connection string in use: the build setting unless a test set another.
QString connectionString();
QString builtInConnectionString();
void setConnectionString(const QString &connection);

// Sends the report: the remote report of the same question (LEVEL_ID, tree
// code) and the same subject is edited, or a new one inserted. Every value is
// a bound parameter. The exchange runs on a thread of its own with its own
// connection while the caller waits with its event loop turning, so windows
// keep painting and moving; returns when the exchange has finished or the
// deadline has passed.
Outcome send(const Report &report);

} // namespace RemoteFeedback
