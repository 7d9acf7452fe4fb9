#pragma once
// Helpers of the maintenance tests: file hashes, small mounted file systems
// for disk faults, and the bad candidate files a restore must refuse.
#include "store/CipherSettings.h"
#include "store/Connection.h"
#include "store/DataModule.h"
#include "support/Files.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

inline QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A tmpfs of a given size mounted on a fresh folder while the object lives.
// Mounting needs root; valid() says whether it worked.
class ScopedTmpfs
{
public:
    explicit ScopedTmpfs(qint64 bytes)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        m_mounted = ::geteuid() == 0 && m_dir.isValid()
            && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~ScopedTmpfs()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    ScopedTmpfs(const ScopedTmpfs &) = delete;
    ScopedTmpfs &operator=(const ScopedTmpfs &) = delete;

    bool valid() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    // Makes the file system read-only (for root as for everybody).
    bool makeReadOnly()
    {
        return m_mounted
            && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// A valid bank file under another key, or without the program's tables.
inline void writeForeignBank(const QString &path, const QByteArray &key, const QStringList &statements)
{
    Connection connection;
    connection.create(path, key);
    for (const QString &sql : statements)
        connection.execSql(sql);
    connection.close();
}
