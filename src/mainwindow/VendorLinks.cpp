/*
 * Gives the vendor addresses fixed at build time and opens them, through a replaceable handler or
 * the desktop's default.
 */
#include "mainwindow/VendorLinks.h"

#include "shell/Dialogs.h"

#include <QDesktopServices>

namespace VendorLinks {

namespace {
std::function<void(const QUrl &)> &opener()
{
    // The handler is a function-local static, so it starts empty and lasts until setOpener changes
    // it; while it is empty, open falls back to QDesktopServices.
    static std::function<void(const QUrl &)> handler;
    return handler;
}
} // namespace

QString homePage() { return QStringLiteral(LUMORA_HOME_URL); }
QString onlineBank() { return QStringLiteral(LUMORA_ONLINE_BANK_URL); }
QString updateServer() { return QStringLiteral(LUMORA_UPDATE_URL); }

QString chat()
{
    const QString account = QStringLiteral(LUMORA_CHAT_ACCOUNT);
    // No account means no chat address, and open then shows the notice.
    if (account.isEmpty())
        return QString();
    return QStringLiteral("tencent://Message/?Uin=") + account + QStringLiteral("&websiteName=")
        + QStringLiteral(LUMORA_CHAT_SITE) + QStringLiteral("&Menu=yes");
}

void open(const QString &address)
{
    if (address.isEmpty()) {
        InfoDlg(QStringLiteral("此版本未提供该项服务。"));
        return;
    }
    const QUrl url(address);
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
}

void setOpener(std::function<void(const QUrl &)> handler)
{
    opener() = std::move(handler);
}

} // namespace VendorLinks
