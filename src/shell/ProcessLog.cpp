#include "shell/ProcessLog.h"

#include "store/ProgramFolder.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

QString processLogFile(const QDate &day)
{
    return AppPath() + QStringLiteral("log/") + day.toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral("Log.txt");
}

QString processLogEntry(const QDateTime &moment, const QString &text)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QStringLiteral("  ") + text;
}

void ProcessLog(const QString &vErrorInfo)
{
    // One moment for both the stamp and the file name, so that an entry written
    // at midnight lands in the file of the day its stamp names.
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray line = (processLogEntry(now, vErrorInfo) + QStringLiteral("\r\n")).toUtf8();

    QFile file(processLogFile(now.date()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        throw std::runtime_error(QStringLiteral("Cannot open log file \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(file.fileName()), file.errorString())
                                     .toStdString());
    }
    const qint64 written = file.write(line);
    const bool flushed = file.flush();
    const QString error = file.errorString();
    file.close();
    if (written != line.size() || !flushed) {
        throw std::runtime_error(QStringLiteral("Cannot write log file \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(file.fileName()), error)
                                     .toStdString());
    }
}
