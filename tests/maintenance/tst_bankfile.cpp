// Whole copies of the bank file: a backup is an encrypted, checked copy put in
// place with one rename, refused where it could harm the live file; a staged
// restore is never installed beside a journal; leftovers of killed copies go.
#include "MaintenanceFixtures.h"

#include "store/BankFile.h"
#include "store/DbError.h"
#include "store/Records.h"
#include "support/Files.h"
#include "support/FixtureBank.h"
#include "support/TempProgramFolder.h"

#include <QtTest>

#include <memory>

namespace {

// The key and the cipher settings, for the sqlcipher shell.
QString keyPragmas()
{
    // The shell must use the program's iteration count and page size too, or even the right key
    // would not open the file.
    return keyPragma()
        + QStringLiteral("PRAGMA kdf_iter=%1;\nPRAGMA cipher_page_size=%2;\n")
              .arg(CipherSettings::kdfIter)
              .arg(CipherSettings::pageSize);
}

} // namespace

// Each test gets a fresh program folder built from the small fixture bank, a connection open on it
// under the program's key, and an empty target folder outside the program folder.
class TestBankFile : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder.reset(new TempProgramFolder);
        buildBankInto(m_folder->path(), sourceFile(QStringLiteral("tests/fixtures/small_bank.json")));
        m_live = TDm_Sqlite::databasePath();
        m_connection.reset(new Connection);
        m_connection->open(m_live, CipherSettings::key());
        m_targetDir.reset(new QTemporaryDir);
        QVERIFY(m_targetDir->isValid());
    }
    void cleanup()
    {
        // The connection is closed before the folders it points into are deleted.
        m_connection.reset();
        m_targetDir.reset();
        m_folder.reset();
    }

    void backupIsAnEncryptedCopyOnlyTheKeyOpens()
    {
        Records::addFavourite(*m_connection, Records::QuestionRef{1, 1, 103});
        // Unusual permissions on the live file show that the backup carries them over.
        QFile::setPermissions(m_live, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        const QString backup = m_targetDir->filePath(QStringLiteral("Lumora医药软件数据备份20260101"));

        BankFile::backup(*m_connection, backup);

        QCOMPARE(folderEntries(m_targetDir->path()), QStringList{QFileInfo(backup).fileName()});
        // Equal hashes mean the backup is the live file itself, not a re-export of its records.
        QCOMPARE(fileHash(backup), fileHash(m_live));   // the whole file, byte for byte
        QCOMPARE(BankFile::problemWith(backup), QString());
        QVERIFY(!fileBytes(backup).startsWith("SQLite format 3"));
        QCOMPARE(QFileInfo(backup).permissions(), QFileInfo(m_live).permissions());

        // The sqlcipher shell reads the records under the key, and nothing without it.
        QCOMPARE(sqlcipherShell(backup, keyPragmas() + QStringLiteral("select ID from kemu;\n"
                                                                       "select count(*) from tbl_collect where FUNCTION_TYPE=1;\n")),
                 QStringLiteral("测试科目（药学）\n1"));
        QVERIFY2(sqlcipherShell(backup, QStringLiteral("select count(*) from kemu;\n"))
                     .contains(QStringLiteral("file is encrypted or is not a database")),
                 "the backup opened without the key");

        // The connection is free again: no lock, no transaction left.
        QVERIFY(!m_connection->inTransaction());
        // A further write succeeds, so the backup left no lock behind.
        Records::addFavourite(*m_connection, Records::QuestionRef{2, 1, 103});
    }

    void backupReplacesAnEarlierFileWhole()
    {
        const QString backup = m_targetDir->filePath(QStringLiteral("Lumora医药软件数据备份"));
        // 24 bytes times 50000 gives 1,200,000 bytes of other content; the hash check shows none
        // of it remains after the backup.
        QVERIFY(writeBytes(backup, QByteArray("an earlier, shorter file").repeated(50000)));
        BankFile::backup(*m_connection, backup);
        QCOMPARE(fileHash(backup), fileHash(m_live));
        QCOMPARE(folderEntries(m_targetDir->path()), QStringList{QFileInfo(backup).fileName()});
    }

    void backupRefusals_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("target is the database itself") << "live";
        QTest::newRow("target is a folder") << "folder";
        QTest::newRow("a write is in progress") << "transaction";
        QTest::newRow("database closed") << "closed";
        QTest::newRow("target folder missing") << "missing folder";
    }
    void backupRefusals()
    {
        QFETCH(QString, situation);
        // An earlier backup at the usual target must survive each refusal unchanged.
        QString target = m_targetDir->filePath(QStringLiteral("Lumora医药软件数据备份"));
        const QByteArray earlier("earlier backup");
        QVERIFY(writeBytes(target, earlier));
        if (situation == QLatin1String("live")) {
            // The live file reached through a path with '..', so the refusal must recognise it
            // behind a different spelling.
            target = m_folder->file(QStringLiteral("data/../data/Lm_Data.db3"));
        } else if (situation == QLatin1String("folder")) {
            target = m_targetDir->filePath(QStringLiteral("Lumora医药软件数据备份.d"));
            QVERIFY(QDir().mkpath(target));
        } else if (situation == QLatin1String("transaction")) {
            // An open write transaction holding an uncommitted delete.
            m_connection->startTransaction();
            m_connection->execSql(QStringLiteral("delete from tbl_collect"));
        } else if (situation == QLatin1String("closed")) {
            m_connection->close();
        } else {
            target = m_targetDir->filePath(QStringLiteral("none/Lumora医药软件数据备份"));
        }
        const QByteArray liveBefore = fileHash(m_live);

        QVERIFY_THROWS_EXCEPTION(DbError, BankFile::backup(*m_connection, target));

        QCOMPARE(fileHash(m_live), liveBefore);
        QCOMPARE(fileBytes(m_targetDir->filePath(QStringLiteral("Lumora医药软件数据备份"))), earlier);
        // No .part temporary may stay behind in the target folder or the data folder.
        for (const QString &folder : {m_targetDir->path(), m_folder->file(QStringLiteral("data"))})
            for (const QString &name : folderEntries(folder))
                QVERIFY2(!name.endsWith(QLatin1String(".part")), qPrintable(name));
        // The rollback comes before the count, so the kemu check reads committed data.
        if (situation == QLatin1String("transaction"))
            m_connection->rollback();
        // The closed case skips the final check, as there is no connection to query.
        if (m_connection->connected())
            QCOMPARE(m_connection->scalar(QStringLiteral("select count(*) from kemu")).toInt(), 1);
    }

    void stagedCopyIsNotInstalledBesideAJournal()
    {
        const QString candidate = m_targetDir->filePath(QStringLiteral("candidate"));
        QVERIFY(QFile::copy(m_live, candidate));
        // The staged copy is a hidden file beside the live bank, named after it.
        const QString staged = BankFile::stageRestore(candidate, m_live);
        QVERIFY(QFileInfo(staged).fileName().startsWith(QLatin1String(".Lm_Data.db3.")));
        m_connection->close();
        // A non-empty journal beside the closed bank: installStaged must throw, leave the live
        // bytes as they were and delete the staged copy.
        QVERIFY(writeBytes(m_live + QStringLiteral("-journal"), QByteArray(512, 'j')));
        const QByteArray before = fileHash(m_live);

        QVERIFY_THROWS_EXCEPTION(DbError, BankFile::installStaged(staged, m_live));
        QCOMPARE(fileHash(m_live), before);
        QVERIFY(!QFile::exists(staged));
    }

    // Only names of the form .Lm_Data.db3.<six characters>.part are expected to go; the bank, its
    // .bak, a .part without the middle part and another file's .part all stay.
    void leftoversOfKilledCopiesGoAndNothingElse()
    {
        const QString data = m_folder->file(QStringLiteral("data"));
        const QStringList keep = {QStringLiteral("Lm_Data.db3"), QStringLiteral("Lm_Data.db3.bak"),
                                  QStringLiteral(".Lm_Data.db3.part"), QStringLiteral(".other.aB3xYz.part")};
        // keep.mid(1) skips the live bank, which already exists.
        for (const QString &name : keep.mid(1) + QStringList{QStringLiteral(".Lm_Data.db3.aB3xYz.part"),
                                                            QStringLiteral(".Lm_Data.db3.Q1w2E3.part")})
            QVERIFY(writeBytes(data + QLatin1Char('/') + name, "x"));
        BankFile::removeLeftovers(m_live);
        QStringList expected = keep;
        expected.sort();
        QCOMPARE(folderEntries(data), expected);
    }

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<Connection> m_connection;
    QString m_live;
    std::unique_ptr<QTemporaryDir> m_targetDir;
};

QTEST_GUILESS_MAIN(TestBankFile)
#include "tst_bankfile.moc"
