#pragma once
#include <QString>
#include <QUrl>

#include <functional>

// The vendor's addresses, set when the program is built; empty means the
// build has no such server.
namespace VendorLinks {
QString homePage();
QString onlineBank();
QString updateServer();
// The customer-service chat: "tencent://Message/?Uin=" + account +
// "&websiteName=" + site + "&Menu=yes", or empty without an account.
QString chat();

// Opens an address with the system's handler. For an empty address (a build
// without that service) the user is told that the service is not available.
void open(const QString &address);
// Tests replace the system's handler with one that records the addresses.
void setOpener(std::function<void(const QUrl &)> opener);
} // namespace VendorLinks
