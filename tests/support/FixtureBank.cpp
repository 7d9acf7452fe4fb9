/*
 * Builds fixture banks for tests and opens them. buildBankInto reads a source and writes the bank
 * to data/Lm_Data.db3 under a program folder. OpenedBank and ProgramOnBank each own a
 * TempProgramFolder, build the bank into it, and only then create a TDm_Sqlite and call its
 * DataModuleCreate. Order matters: the folder member must exist before the build, and the data
 * module must be freed before the folder is destroyed.
 */
#include "support/FixtureBank.h"

#include "bank/BankSource.h"
#include "bank/BankWriter.h"
#include "store/DataModule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

void buildBankInto(const QString &programFolder, const QString &sourcePath)
{
    try {
        bank::writeBank(bank::readSource(sourcePath), programFolder + QStringLiteral("data/Lm_Data.db3"));
    } catch (const std::exception &e) {
        // Any exception from reading the source or writing the bank becomes a test failure
        // carrying its message.
        QFAIL(qPrintable(QStringLiteral("fixture bank does not build: %1").arg(QString::fromUtf8(e.what()))));
    }
}

void buildBankFromJson(const QString &programFolder, const QByteArray &json)
{
    // The temporary directory and the JSON file in it are removed when this function returns,
    // which is after the build has read them.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("source.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(json);
    // Closing flushes the JSON to disk before the build opens the file by its name.
    file.close();
    buildBankInto(programFolder, file.fileName());
}

QString sourceFile(const QString &relative)
{
    // LUMORA_SOURCE_DIR overrides the compiled-in default, and the relative path is joined with
    // '/'.
    return qEnvironmentVariable("LUMORA_SOURCE_DIR", QStringLiteral(LUMORA_SOURCE_DIR_DEFAULT)) + QLatin1Char('/') + relative;
}

OpenedBank::OpenedBank(const QString &source)
{
    buildBankInto(m_folder.path(), sourceFile(source));
    open();
}

OpenedBank::OpenedBank(const QByteArray &json)
{
    buildBankFromJson(m_folder.path(), json);
    open();
}

OpenedBank::OpenedBank(const bank::Bank &content)
{
    // This constructor writes the test's own Bank directly, with no try block, so a failing write
    // reaches the test as an exception instead of a test failure.
    bank::writeBank(content, m_folder.file(QStringLiteral("data/Lm_Data.db3")));
    open();
}

void OpenedBank::open()
{
    // reset deletes any previous module before the new one takes its place.
    m_dm.reset(new TDm_Sqlite);
    m_dm->DataModuleCreate();
}

// The destructor is defaulted here because TDm_Sqlite is complete in this file, and unique_ptr
// needs the complete type to delete it; the header only declares it.
OpenedBank::~OpenedBank() = default;

Connection &OpenedBank::db()
{
    return m_dm->UniConnection_Lm;
}

ProgramOnBank::ProgramOnBank(const QString &source)
{
    // The pictures are copied before the bank is built and the module is created on it.
    m_folder.copyProgramPictures();
    buildBankInto(m_folder.path(), sourceFile(source));
    // Dm_Sqlite is the program's global module rather than a member, so the destructor deletes it
    // by hand and sets it back to null.
    Dm_Sqlite = new TDm_Sqlite;
    Dm_Sqlite->DataModuleCreate();
}

ProgramOnBank::~ProgramOnBank()
{
    delete Dm_Sqlite;
    Dm_Sqlite = nullptr;
}

Connection &ProgramOnBank::db()
{
    return Dm_Sqlite->UniConnection_Lm;
}

bool ProgramOnBank::reopenOnDemoBank()
{
    // The module is freed first, so the bank file is no longer in use when it is removed and
    // replaced.
    delete Dm_Sqlite;
    Dm_Sqlite = nullptr;
    const QString bank = m_folder.file(QStringLiteral("data/Lm_Data.db3"));
    QFile::remove(bank);
    // The demo bank comes from LUMORA_DIST_DIR. If the copy fails, the function returns false and
    // Dm_Sqlite stays null.
    if (!QFile::copy(qEnvironmentVariable("LUMORA_DIST_DIR") + QStringLiteral("/data/Lm_Data.db3"), bank))
        return false;
    // QFile::copy keeps the source file's permissions, so owner read and write are set explicitly.
    QFile::setPermissions(bank, QFile::ReadOwner | QFile::WriteOwner);
    const QDir pictures(sourceFile(QStringLiteral("bank/pictures")));
    QDir().mkpath(m_folder.file(QStringLiteral("pictures")));
    // Failed picture copies are ignored, and QFile::copy does not overwrite a file that already
    // exists.
    for (const QString &name : pictures.entryList(QDir::Files))
        QFile::copy(pictures.filePath(name), m_folder.file(QStringLiteral("pictures/") + name));
    Dm_Sqlite = new TDm_Sqlite;
    Dm_Sqlite->DataModuleCreate();
    return true;
}
