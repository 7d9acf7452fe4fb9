#include "app/kit/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString InstanceLockFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/LM_MUTEX");
}

bool IsOneInstance()
{
    const QByteArray path = QFile::encodeName(InstanceLockFile());
    // Close-on-exec: programs started from here (the updater) must not inherit
    // the lock and keep it after this copy has ended.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true; // held until the process ends; fd deliberately kept open
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return !taken;
}
