/*
 * Appends time-stamped lines to a log file for each day in the program folder, and tells the user
 * about the first write failure of a run. processLogFile() and processLogEntry() build the path
 * and the line; ProcessLog() opens, appends, flushes and closes on every call. The flag behind
 * userWasTold() is shared for the whole process: tellOnce() sets it and resetProcessLogWarning()
 * clears it.
 */
#include "shell/ProcessLog.h"

#include "shell/Dialogs.h"
#include "store/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

bool &userWasTold()
{
    static bool told = false;
    return told;
}

void tellOnce(const QString &fileName, const QString &reason)
{
    if (userWasTold())
        return;
    // Set before the box is queued, so further failures while it is pending queue no more boxes.
    userWasTold() = true;
    const QString text = QStringLiteral("无法写入日志文件“%1”：%2\n程序会继续运行，但不再记录运行日志。")
                             .arg(QDir::toNativeSeparators(fileName), reason);
    // Without an application object nothing is shown, yet the flag stays set.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [text] { InfoDlg(text); });
}

} // namespace

QString processLogFile(const QDate &day)
{
    return AppPath() + QStringLiteral("log/") + day.toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral("Log.txt");
}

QString processLogEntry(const QDateTime &moment, const QString &text)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("  ") + text;
}

bool ProcessLog(const QString &vErrorInfo)
{
    // One moment for both the stamp and the file name, so that an entry written
    // at midnight lands in the file of the day its stamp names.
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray line = (processLogEntry(now, vErrorInfo) + QStringLiteral("\r\n")).toUtf8();

    QFile file(processLogFile(now.date()));
    const QString folder = QFileInfo(file.fileName()).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        tellOnce(file.fileName(), QStringLiteral("无法创建文件夹“%1”").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        tellOnce(file.fileName(), file.errorString());
        return false;
    }
    const qint64 written = file.write(line);
    const bool flushed = file.flush();
    // Read before close(), so the text describes the write or the flush.
    const QString error = file.errorString();
    file.close();
    // A short write counts as a failure even when the flush succeeds.
    if (written != line.size() || !flushed) {
        tellOnce(file.fileName(), error);
        return false;
    }
    return true;
}

void resetProcessLogWarning()
{
    userWasTold() = false;
}
