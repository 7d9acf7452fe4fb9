#pragma once
#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

// The update check: the date of the installed version ("predate.ini") against
// the date the update server publishes for this subject, fetched into
// "tmp.ini". Both are INI files with the date in section "File1", key "Date".
namespace UpdateCheck {

// A version date "yyyy-M-d": four-digit year, month and day with one or two
// digits. Anything else (an HTML page, words, an impossible day) gives an
// invalid date.
QDate parseDate(const QString &text);

// The value of a key in a section of INI text, names compared without regard
// to case; a null string when the section or the key is missing.
QString iniValue(const QByteArray &content, const QString &section, const QString &key);

// The date of section "File1", key "Date" of an INI file.
struct VersionDate
{
    enum Source { Found, Missing, Unreadable };
    QDate date;           // valid only when found
    Source source = Missing;
    QString text;         // what the file holds under the key
};
VersionDate readVersionDate(const QString &iniPath);

// The installed version's date: a missing file, section or key (or a value
// that is no date) reads as today, so a missing value never looks newer than
// today.
QDate installedDate(const QString &iniPath);

// The program folder's version files and the updater.
QString publishedFile();  // AppPath() + "tmp.ini"
QString installedFile();  // AppPath() + "predate.ini"
QString updaterProgram(); // sExePath + "app_upd"

// Starts the updater detached; it does not inherit the program's lock and
// runs on after the program ends. False (and a log entry) when it cannot start.
bool startUpdater();

// Whether the system reports a connection to a network. Unknown counts as
// connected. Tests replace the probe; an empty probe restores the system's.
bool NetCheckMacAttachNet();
void setConnectivityProbe(std::function<bool()> probe);

// Bounds of the download of the version file.
struct Limits
{
    int stallMs = 15000;         // no byte for this long (connecting included) ends it
    int totalMs = 45000;         // the whole transfer
    int maxRedirects = 3;
    qint64 maxBytes = 64 * 1024; // a version file is a few lines
};

} // namespace UpdateCheck

// GET of one URL into a file, bounded by UpdateCheck::Limits and never
// blocking: finished() follows once, with true when the whole body of a
// successful response is in the file. The file is replaced only whole; a
// failure leaves an earlier file as it was and writes the reason to the
// process log.
class VersionDownload : public QObject
{
    Q_OBJECT
public:
    explicit VersionDownload(QObject *parent = nullptr);
    ~VersionDownload() override;

    void setLimits(const UpdateCheck::Limits &limits) { m_limits = limits; }
    void DownLoadFile(const QUrl &sURL, const QString &sFName);
    bool running() const { return !m_reply.isNull(); }
    QString problem() const { return m_problem; }

signals:
    void finished(bool ok);

private:
    void fail(const QString &reason);
    void readSome();
    void done();
    void end(bool ok);

    UpdateCheck::Limits m_limits;
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer m_total;
    QByteArray m_body;
    QString m_fileName;
    QString m_problem;
    QUrl m_url;
};

// The two checks of the main window: the automatic one (Timer2), which
// downloads, compares, tells and starts the updater, and the one of the
// toolbar picture "软件升级", which compares what the automatic check fetched.
class TUpdateCheck : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        NoServer,       // no update server in this build: nothing is fetched
        DownloadFailed, // the server gave no usable response (logged)
        Unreadable,     // the published date cannot be read (logged)
        UpToDate,
        UpdateStarted,  // "软件需要更新" was shown and the updater started
        UpdaterMissing, // "软件需要更新" was shown; the updater did not start (logged)
        NoConnection,   // the manual check only: "请检查网络连接"
    };
    Q_ENUM(Outcome)

    // `owner` owns the message box of the automatic check.
    explicit TUpdateCheck(QWidget *owner);

    void setLimits(const UpdateCheck::Limits &limits) { m_download->setLimits(limits); }

    // The automatic check for the version file at `url` (sChkURL). Returns at
    // once; finished() reports the outcome. A URL that is no absolute http or
    // https address (the build has no update server) fetches nothing.
    void automaticCheck(const QString &url);
    bool running() const { return m_download->running(); }

    // The manual check: tells the user what the files say, downloads nothing.
    // `url` only tells whether the build has an update server.
    Outcome manualCheck(const QString &url);

    static bool hasServer(const QString &url);

signals:
    void finished(TUpdateCheck::Outcome outcome);

private:
    void downloaded(bool ok);
    Outcome compareAndTell(bool automatic);

    QPointer<QWidget> m_owner;
    VersionDownload *m_download = nullptr;
};
