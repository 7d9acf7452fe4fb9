// lumora-bank replacing a bank: other files in the folder are left alone,
// abandoned part files are cleared, a write error and a kill at any moment
// leave the old bank or the new one and nothing a later build trips over.
#include "bank/BankSource.h"
#include "bank/BankWriter.h"
#include "store/CipherSettings.h"
#include "store/Connection.h"
#include "support/Files.h"
#include "support/FixtureBank.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kOldKemu = QStringLiteral("测试科目（药学）");   // the small fixture's subject

QString demoSource()
{
    return sourceFile(QStringLiteral("bank/demo.json"));
}

// The subject of a bank, read under the key; empty with a failed check when
// the file is not a sound bank.
QString kemuOf(const QString &bankFile)
{
    try {
        Connection c;
        c.open(bankFile, CipherSettings::key());
        if (c.scalar(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok"))
            return QStringLiteral("(integrity check failed)");
        return c.scalar(QStringLiteral("select ID from kemu")).toString();
    } catch (const std::exception &e) {
        return QStringLiteral("(does not open: %1)").arg(QString::fromUtf8(e.what()));
    }
}

// The part files the tool names for "bank.db3".
bool isPartOfBank(const QString &name)
{
    static const QRegularExpression part(QStringLiteral(R"(^\.bank\.db3\.[a-z0-9]{8}\.part$)"));
    return part.match(name).hasMatch();
}

int runQuietly(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(LUMORA_BANK_EXE), args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

class TestBankReplace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_saved.isValid());
        m_oldBank = m_saved.filePath(QStringLiteral("old.db3"));
        bank::writeBank(bank::readSource(sourceFile(QStringLiteral("tests/fixtures/small_bank.json"))), m_oldBank);
        QCOMPARE(kemuOf(m_oldBank), kOldKemu);
        m_newKemu = bank::readSource(demoSource()).kemuId;
    }

    void replacingLeavesOtherFilesAloneAndClearsAbandonedParts()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("bank.db3"));
        QVERIFY(QFile::copy(m_oldBank, out));
        QVERIFY(::chmod(QFile::encodeName(out).constData(), 0600) == 0);
        // The user's own files, whatever their names.
        const QStringList mine = {QStringLiteral("bank.db3.part"), QStringLiteral("bank.db3.part-journal"),
                                  QStringLiteral(".bank.db3.ABCDEFGH.part"), QStringLiteral(".other.db3.abcd1234.part")};
        for (const QString &name : mine)
            writeFile(dir.filePath(name), name.toUtf8());
        // Left by a build that was killed.
        writeFile(dir.filePath(QStringLiteral(".bank.db3.abcd1234.part")), "half a bank");
        // Being written by a build that is running: it holds the lock.
        const QString live = dir.filePath(QStringLiteral(".bank.db3.live0000.part"));
        writeFile(live, "a bank being written");
        const int liveFd = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(liveFd >= 0);
        QVERIFY(::flock(liveFd, LOCK_EX) == 0);

        QProcess p;
        p.start(QStringLiteral(LUMORA_BANK_EXE), {QStringLiteral("build"), demoSource(), out});
        QVERIFY(p.waitForFinished(60000));
        ::close(liveFd);
        QCOMPARE(p.exitCode(), 0);

        QCOMPARE(kemuOf(out), m_newKemu);
        struct stat info;
        QVERIFY(::stat(QFile::encodeName(out).constData(), &info) == 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        for (const QString &name : mine)
            QCOMPARE(readFile(dir.filePath(name)), name.toUtf8());
        QStringList expected = mine;
        expected << QStringLiteral("bank.db3") << QStringLiteral(".bank.db3.live0000.part");
        expected.sort();
        QCOMPARE(folderEntries(dir.path()), expected);
    }

    // The file-size limit makes every write past 40 KiB fail, as a full disk does.
    void aWriteErrorKeepsTheOldBankAndLeavesNothing()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("bank.db3"));
        QVERIFY(QFile::copy(m_oldBank, out));

        QProcess p;
        p.setChildProcessModifier([] {
            ::signal(SIGXFSZ, SIG_IGN);
            const struct rlimit limit = {40 * 1024, 40 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        p.start(QStringLiteral(LUMORA_BANK_EXE), {QStringLiteral("build"), demoSource(), out});
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.startsWith(QStringLiteral("lumora-bank build: %1: writing the new bank: ").arg(out)), qPrintable(err));

        QCOMPARE(kemuOf(out), kOldKemu);
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("bank.db3")});
    }

    // SIGKILL at random moments over a build's whole run, start-up and exit
    // included; a failure names the run and the delay.
    void killedAtAnyMomentLeavesTheOldBankOrTheNew()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("bank.db3"));
        const QStringList args = {QStringLiteral("build"), demoSource(), out};
        auto restoreOldBank = [&] {
            QFile::remove(out);
            return QFile::copy(m_oldBank, out);
        };

        // A whole build, timed; run again before every ten kills, so the
        // delays follow the machine's load.
        QVector<qint64> durations;
        auto measure = [&] {
            QElapsedTimer clock;
            clock.start();
            const bool built = restoreOldBank() && runQuietly(args) == 0 && kemuOf(out) == m_newKemu;
            durations << clock.elapsed();
            return built;
        };
        auto longestDelay = [&] {   // past the end of a typical build, so that some builds finish
            QVector<qint64> last = durations.mid(qMax(0, int(durations.size()) - 3));
            std::sort(last.begin(), last.end());
            return int(last.at(last.size() / 2) * 3 / 2) + 1;
        };
        QVERIFY(measure() && measure());

        int killed = 0, partsSeen = 0, oldBanks = 0, newBanks = 0;
        for (int run = 0; run < 50; ++run) {
            if (run % 10 == 0)
                QVERIFY(measure());
            QVERIFY(restoreOldBank());
            const int delay = QRandomGenerator::global()->bounded(longestDelay() + 1);
            QProcess p;
            p.start(QStringLiteral(LUMORA_BANK_EXE), args);
            if (!p.waitForFinished(delay)) {
                p.kill();
                QVERIFY(p.waitForFinished(30000));
                ++killed;
            }
            const QString kemu = kemuOf(out);
            QVERIFY2(kemu == kOldKemu || kemu == m_newKemu,
                     qPrintable(QStringLiteral("run %1, kill after %2 ms: %3").arg(run).arg(delay).arg(kemu)));
            ++(kemu == kOldKemu ? oldBanks : newBanks);
            for (const QString &name : folderEntries(dir.path())) {
                QVERIFY2(name == QLatin1String("bank.db3") || isPartOfBank(name), qPrintable(name));
                partsSeen += isPartOfBank(name) ? 1 : 0;
            }
        }
        qInfo("builds took %lld to %lld ms; %d of 50 killed; part files seen after %d runs; %d old banks, %d new",
              *std::min_element(durations.cbegin(), durations.cend()), *std::max_element(durations.cbegin(), durations.cend()),
              killed, partsSeen, oldBanks, newBanks);
        // A part file left behind means a build was killed while it wrote
        // the new bank (and so that the old bank was kept).
        QVERIFY(partsSeen > 0);

        // A later build succeeds and clears what the killed ones left.
        QVERIFY(restoreOldBank());
        QCOMPARE(runQuietly(args), 0);
        QCOMPARE(kemuOf(out), m_newKemu);
        QCOMPARE(folderEntries(dir.path()), QStringList{QStringLiteral("bank.db3")});
    }

private:
    QTemporaryDir m_saved;
    QString m_oldBank;
    QString m_newKemu;
};

QTEST_GUILESS_MAIN(TestBankReplace)
#include "tst_bankreplace.moc"
