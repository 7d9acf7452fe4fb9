/*
 * Compares the date the update server publishes with the installed version's date; when the
 * published date is later, it tells the user and starts the updater. The automatic path runs
 * automaticCheck, which has VersionDownload fetch tmp.ini without blocking; its finished signal
 * reaches downloaded, which calls compareAndTell and emits the outcome. The manual path checks the
 * URL and the connection, then compares whatever tmp.ini an earlier run left behind. The helpers
 * in UpdateCheck parse the INI text and the dates, and failures go only to the process log.
 */
#include "maintenance/UpdateCheck.h"

#include "shell/AppGlobals.h"
#include "shell/Dialogs.h"
#include "shell/ProcessLog.h"
#include "store/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QWidget>

namespace UpdateCheck {

namespace {

// The check never troubles the user with its own failures: they go to the
// process log, and a log that cannot be written is let go as well.
void logQuietly(const QString &text)
{
    ProcessLog(QStringLiteral("软件升级检查：") + text);
}

std::function<bool()> &connectivityProbe()
{
    // A function-local static, so the probe exists on first use; an empty function means the
    // system backend is asked.
    static std::function<bool()> probe;
    return probe;
}

QString unquoted(QString value)
{
    // After trimming, one pair of matching outer quotes is stripped: 'abc' gives abc, while "abc'
    // or a lone quote stays as it is.
    value = value.trimmed();
    if (value.size() >= 2
        && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            || (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        value = value.mid(1, value.size() - 2);
    return value;
}

const QString kSection = QStringLiteral("File1");
const QString kKey = QStringLiteral("Date");

} // namespace

QDate parseDate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return QDate();
    // The captures hold digits only, so toInt cannot fail; QDate turns out-of-range values, such
    // as month 13 or day 31 in a 30-day month, into an invalid date.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QString iniValue(const QByteArray &content, const QString &section, const QString &key)
{
    QByteArray bytes = content;
    // Without this, a UTF-8 byte order mark would stay attached to the first line, and a "[File1]"
    // header there would not start with '['.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // The text is split on LF only; the CR left over from CRLF line ends is removed by the trim
    // applied to each line.
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    bool inSection = false;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const int close = line.indexOf(QLatin1Char(']'));
            // Every header resets the flag, so a key counts only under a header that names the
            // section; a header without ']' leaves the lines after it outside any section.
            inSection = close > 0 && line.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const int equals = line.indexOf(QLatin1Char('='));
        // The first matching key in the section wins; a line that starts with '=' has no key and
        // is skipped.
        if (equals > 0 && line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return unquoted(line.mid(equals + 1));
    }
    // A null string means nothing matched, which readVersionDate treats as Missing.
    return QString();
}

VersionDate readVersionDate(const QString &iniPath)
{
    VersionDate result;
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    // A version file is a few lines; a bigger file is not one.
    const QString value = iniValue(file.read(64 * 1024), kSection, kKey);
    // No section or key: the result stays Missing, with an invalid date and empty text.
    if (value.isNull())
        return result;
    result.text = value;
    result.date = parseDate(value);
    // A value that is present but is no date (for example the text of an HTML page) is marked
    // Unreadable, and its text is kept for the log.
    result.source = result.date.isValid() ? VersionDate::Found : VersionDate::Unreadable;
    return result;
}

QDate installedDate(const QString &iniPath)
{
    const VersionDate installed = readVersionDate(iniPath);
    if (installed.source == VersionDate::Unreadable)
        logQuietly(QStringLiteral("%1 中的日期“%2”无法识别，按今天计").arg(QFileInfo(iniPath).fileName(), installed.text));
    // With today as the fallback, a published date must be later than today before an update is
    // offered.
    return installed.source == VersionDate::Found ? installed.date : QDate::currentDate();
}

QString publishedFile()
{
    return AppPath() + QStringLiteral("tmp.ini");
}

QString installedFile()
{
    return AppPath() + QStringLiteral("predate.ini");
}

QString updaterProgram()
{
    return (sExePath.isEmpty() ? AppPath() : sExePath) + QStringLiteral("app_upd");
}

bool startUpdater()
{
    const QString program = updaterProgram();
    const QFileInfo info(program);
    // Checking first gives a specific log line for a missing or non-executable file, rather than
    // only a failed start.
    if (!info.isFile() || !info.isExecutable()) {
        logQuietly(QStringLiteral("找不到升级程序 %1").arg(program));
        return false;
    }
    // The lock of the running copy is close-on-exec, so the updater does not
    // hold it and a new copy can start while the updater works.
    if (!QProcess::startDetached(program, QStringList())) {
        logQuietly(QStringLiteral("升级程序 %1 无法启动").arg(program));
        return false;
    }
    return true;
}

bool NetCheckMacAttachNet()
{
    // A probe set by a test replaces the system query entirely.
    if (connectivityProbe())
        return connectivityProbe()();
    // Static, so the backend is loaded on the first call only; when there is no backend or no
    // instance, the answer is true.
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    QNetworkInformation *information = loaded ? QNetworkInformation::instance() : nullptr;
    if (!information)
        return true;
    // Only Disconnected counts as offline; Unknown, Local, Site and Online all pass.
    return information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void setConnectivityProbe(std::function<bool()> probe)
{
    connectivityProbe() = std::move(probe);
}

} // namespace UpdateCheck

// ------------------------------------------------------------ VersionDownload

VersionDownload::VersionDownload(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    // No proxy is used, so the request goes straight to the server whatever the system proxy
    // settings are.
    m_manager->setProxy(QNetworkProxy::NoProxy);
    m_total.setSingleShot(true);
    // A single-shot timer bounds the whole transfer; on timeout it aborts through fail, with the
    // limit in seconds (45000 ms is reported as 45).
    connect(&m_total, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("%1 秒内没有完成").arg(m_limits.totalMs / 1000.0)); });
}

VersionDownload::~VersionDownload()
{
    // A pending reply is disconnected before it is aborted, so signals from the abort cannot reach
    // this object while it is being destroyed.
    if (QNetworkReply *reply = m_reply.data()) {
        reply->disconnect(this);
        reply->abort();
        delete reply;
    }
}

void VersionDownload::DownLoadFile(const QUrl &sURL, const QString &sFName)
{
    // A call made while a reply is still out is ignored, and its URL and file name are dropped.
    if (running())
        return;
    m_url = sURL;
    m_fileName = sFName;
    // Cleared so that a body or reason from a previous download cannot carry over into this one.
    m_body.clear();
    m_problem.clear();

    QNetworkRequest request(sURL);
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    request.setRawHeader("Accept", "text/html, */*");
    // Redirects are followed only when they do not go from https to http, and at most maxRedirects
    // times.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_limits.maxRedirects);
    // stallMs bounds how long the transfer may go silent, while m_total bounds the whole transfer.
    request.setTransferTimeout(m_limits.stallMs);
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &VersionDownload::readSome);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        bool known = false;
        const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        // A declared Content-Length above the limit aborts the download before any body is read; a
        // response without one is bounded in readSome.
        if (known && length > m_limits.maxBytes)
            fail(QStringLiteral("响应有 %1 字节，超过 %2 字节").arg(length).arg(m_limits.maxBytes));
    });
    connect(m_reply, &QNetworkReply::finished, this, &VersionDownload::done);
    m_total.start(m_limits.totalMs);
}

void VersionDownload::readSome()
{
    if (!m_reply)
        return;
    // Reading at most one byte past the limit is enough to detect an oversized body: with maxBytes
    // 65536 and 65000 already held, up to 537 bytes are read, and a total of 65537 fails.
    m_body += m_reply->read(m_limits.maxBytes + 1 - m_body.size());
    if (m_body.size() > m_limits.maxBytes)
        fail(QStringLiteral("响应超过 %1 字节").arg(m_limits.maxBytes));
}

void VersionDownload::fail(const QString &reason)
{
    QNetworkReply *reply = m_reply.data();
    if (!reply)
        return;
    // Clearing m_reply first turns any later fail or done for this reply into a no-op, so
    // finished() is emitted once and running() becomes false.
    m_reply = nullptr;
    m_problem = reason;
    reply->disconnect(this);
    reply->abort();
    // deleteLater is used because fail can run inside one of the reply's own signal handlers.
    reply->deleteLater();
    end(false);
}

void VersionDownload::done()
{
    QNetworkReply *reply = m_reply.data();
    if (!reply)
        return;
    // Collects any bytes readyRead has not taken yet; this can fail the download for size, which
    // clears m_reply.
    readSome();
    if (!m_reply)
        return; // too large: already ended
    m_reply = nullptr;
    reply->deleteLater();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        m_problem = reply->errorString();
        end(false);
        return;
    }
    // Catches any status outside 2xx that reply->error() did not flag; network errors are tested
    // first and take the reply's own message.
    if (status < 200 || status > 299) {
        m_problem = QStringLiteral("HTTP 状态 %1").arg(status);
        end(false);
        return;
    }
    QSaveFile file(m_fileName);
    // QSaveFile writes to a temporary file and renames it on commit, so any failed step leaves an
    // earlier file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(m_body) != m_body.size() || !file.commit()) {
        m_problem = QStringLiteral("无法写入 %1：%2").arg(m_fileName, file.errorString());
        end(false);
        return;
    }
    end(true);
}

void VersionDownload::end(bool ok)
{
    // The timer is stopped here so that a late timeout cannot act after the download has ended.
    m_total.stop();
    if (!ok)
        UpdateCheck::logQuietly(QStringLiteral("下载 %1 失败：%2").arg(m_url.toString(), m_problem));
    emit finished(ok);
}

// ------------------------------------------------------------ TUpdateCheck

TUpdateCheck::TUpdateCheck(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
    , m_download(new VersionDownload(this))
{
    setObjectName(QStringLiteral("UpdateCheck"));
    connect(m_download, &VersionDownload::finished, this, &TUpdateCheck::downloaded);
}

bool TUpdateCheck::hasServer(const QString &url)
{
    const QUrl address(url, QUrl::StrictMode);
    return address.isValid() && (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))
        && !address.host().isEmpty();
}

void TUpdateCheck::automaticCheck(const QString &url)
{
    if (!hasServer(url)) {
        emit finished(Outcome::NoServer);
        return;
    }
    // Tested after the server check, so an unusable URL always emits NoServer, while a repeat call
    // during a download emits nothing of its own.
    if (running())
        return;
    m_download->DownLoadFile(QUrl(url), UpdateCheck::publishedFile());
}

void TUpdateCheck::downloaded(bool ok)
{
    // Starts as DownloadFailed; an exception thrown by the comparison also leaves this outcome,
    // after it is logged.
    Outcome outcome = Outcome::DownloadFailed;
    if (ok) {
        try {
            outcome = compareAndTell(true);
        } catch (const std::exception &error) {
            UpdateCheck::logQuietly(QString::fromUtf8(error.what()));
        } catch (...) {
            UpdateCheck::logQuietly(QStringLiteral("未知错误"));
        }
    }
    emit finished(outcome);
}

TUpdateCheck::Outcome TUpdateCheck::manualCheck(const QString &url)
{
    if (!hasServer(url)) {
        InfoDlg(QStringLiteral("已经是最新版本"));
        return Outcome::NoServer;
    }
    // The connection state only chooses the message; nothing is downloaded here.
    if (!UpdateCheck::NetCheckMacAttachNet()) {
        InfoDlg(QStringLiteral("请检查网络连接"));
        return Outcome::NoConnection;
    }
    // Nothing fetched yet in any run: nothing to compare.
    if (!QFileInfo::exists(UpdateCheck::publishedFile())) {
        InfoDlg(QStringLiteral("已经是最新版本"));
        return Outcome::UpToDate;
    }
    return compareAndTell(false);
}

TUpdateCheck::Outcome TUpdateCheck::compareAndTell(bool automatic)
{
    const UpdateCheck::VersionDate published = UpdateCheck::readVersionDate(UpdateCheck::publishedFile());
    if (published.source != UpdateCheck::VersionDate::Found) {
        // Missing and Unreadable get different log lines, and the logged text is cut to 80
        // characters; only the manual check also tells the user the software is current.
        UpdateCheck::logQuietly(published.source == UpdateCheck::VersionDate::Missing
                                    ? QStringLiteral("tmp.ini 中没有 [File1] Date，不提示升级")
                                    : QStringLiteral("tmp.ini 中的日期“%1”无法识别，不提示升级").arg(published.text.left(80)));
        if (!automatic)
            InfoDlg(QStringLiteral("已经是最新版本"));
        return Outcome::Unreadable;
    }
    const QDate installed = UpdateCheck::installedDate(UpdateCheck::installedFile());
    // Equal dates count as current; only a strictly later published date goes on to an update.
    if (published.date <= installed) {
        if (!automatic)
            InfoDlg(QStringLiteral("已经是最新版本"));
        return Outcome::UpToDate;
    }
    // The automatic check shows its box over the owner window; the manual check uses InfoDlg.
    if (automatic)
        PlainMessageBox(m_owner, QStringLiteral("软件需要更新"), QStringLiteral("信息"));
    else
        InfoDlg(QStringLiteral("软件需要更新"));
    // The outcome says whether the updater process could be launched, not whether the update
    // itself succeeded.
    return UpdateCheck::startUpdater() ? Outcome::UpdateStarted : Outcome::UpdaterMissing;
}
