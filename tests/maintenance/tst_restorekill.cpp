// A restore killed with SIGKILL at random moments: afterwards the bank always
// opens and passes integrity_check, and it is either the old file or the new
// one, never a mix; what the killed copy left beside it goes at the next start.
#include "MaintenanceFixtures.h"

#include "bank/BankGenerator.h"
#include "bank/BankWriter.h"
#include "maintenance/DataTransfer.h"
#include "store/BankFile.h"
#include "store/Records.h"
#include "support/TempProgramFolder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

constexpr int kRuns = 60;

// Starts the probe and waits until it has opened the bank.
bool startProbe(QProcess &probe, const QString &folder, const QString &candidate)
{
    probe.start(QStringLiteral(LUMORA_RESTORE_PROBE), {folder, candidate});
    if (!probe.waitForStarted(10000))
        return false;
    while (!probe.canReadLine()) {
        if (!probe.waitForReadyRead(30000))
            return false;
    }
    return probe.readLine().trimmed() == "ready";
}

} // namespace

class TestRestoreKill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_banks.isValid());
        // Two banks of some size, so that a restore takes long enough to be
        // cut at every step: the copy, its check, the rename, the reopening.
        m_old = m_banks.filePath(QStringLiteral("Lumora医药软件数据备份-old"));
        m_new = m_banks.filePath(QStringLiteral("Lumora医药软件数据备份-new"));
        bank::writeBank(bank::generateBank(20000, 7), m_old);
        QVERIFY(QFile::copy(m_old, m_new));
        Connection connection;
        connection.open(m_new, CipherSettings::key());
        for (qint64 id = 1; id <= 50; ++id)
            connection.execSql(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE, notes) "
                                              "values (?, 1, 0, 2, ?)"),
                               {id, QStringLiteral("恢复后的笔记 %1").arg(id)});
        connection.close();
        m_oldHash = fileHash(m_old);
        m_newHash = fileHash(m_new);
        QVERIFY(m_oldHash != m_newHash);
    }

    void killedRestoreLeavesOldOrNewBank()
    {
        TempProgramFolder folder;
        const QString live = TDm_Sqlite::databasePath();
        QVERIFY(QFile::copy(m_old, live));

        // A whole restore, timed, sets the range of kill moments; it is run
        // again before every ten kills, so the moments follow the machine's load.
        QVector<qint64> durationsUs;
        const auto measure = [&] {
            const bool liveIsOld = fileHash(live) == m_oldHash;
            QProcess probe;
            if (!startProbe(probe, folder.path(), liveIsOld ? m_new : m_old))
                return false;
            QElapsedTimer clock;
            clock.start();
            if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
                return false;
            durationsUs << clock.nsecsElapsed() / 1000;
            return fileHash(live) == (liveIsOld ? m_newHash : m_oldHash);
        };
        const auto latestKillUs = [&] {   // a little past a typical whole restore
            QVector<qint64> last = durationsUs.mid(qMax(0, int(durationsUs.size()) - 3));
            std::sort(last.begin(), last.end());
            return last.at(last.size() / 2) * 6 / 5;
        };
        QVERIFY(measure());

        const quint32 seed = QRandomGenerator::system()->generate();
        QRandomGenerator random(seed);
        qInfo("kill moments up to about %lld us after the bank was open; seed %u", qlonglong(latestKillUs()), seed);
        int endedOld = 0;
        int endedNew = 0;
        for (int run = 0; run < kRuns; ++run) {
            if (run % 10 == 0)
                QVERIFY(measure());
            const bool liveIsOld = fileHash(live) == m_oldHash;
            QProcess victim;
            QVERIFY(startProbe(victim, folder.path(), liveIsOld ? m_new : m_old));
            // The moment of the kill is what this test varies.
            std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(latestKillUs())));
            ::kill(pid_t(victim.processId()), SIGKILL);
            QVERIFY(victim.waitForFinished(30000));

            // What may be there right after the kill: the bank and the copy
            // being made beside it; never a journal.
            const QStringList after = folderEntries(folder.file(QStringLiteral("data")));
            for (const QString &name : after)
                QVERIFY2(name == QLatin1String("Lm_Data.db3")
                             || QDir::match(BankFile::leftoverPattern(live), name),
                         qPrintable(QStringLiteral("run %1 left %2").arg(run).arg(name)));

            // The next start clears the leftovers; the bank opens and checks.
            DataTransfer::removeRestoreLeftovers();
            QCOMPARE(folderEntries(folder.file(QStringLiteral("data"))), QStringList{QStringLiteral("Lm_Data.db3")});
            QCOMPARE(BankFile::problemWith(live), QString());
            const QByteArray hash = fileHash(live);
            QVERIFY2(hash == m_oldHash || hash == m_newHash, qPrintable(QStringLiteral("run %1: a mixed file").arg(run)));
            const bool changed = (hash == m_oldHash) != liveIsOld;
            changed ? ++endedNew : ++endedOld;
        }
        qInfo("%d runs: %d kept the bank as it was, %d ended with the restored bank", kRuns, endedOld, endedNew);
        // Kills fell both before and after the replacement.
        QVERIFY(endedOld > 0);
        QVERIFY(endedNew > 0);
    }

private:
    QTemporaryDir m_banks;
    QString m_old;
    QString m_new;
    QByteArray m_oldHash;
    QByteArray m_newHash;
};

QTEST_GUILESS_MAIN(TestRestoreKill)
#include "tst_restorekill.moc"
