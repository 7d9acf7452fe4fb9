// The backup and restore dialogs on a fixture bank: the file dialogs and the
// messages, the round trip of the user's records, the candidates a restore
// refuses with the bank unchanged and still working, disk faults during a
// backup, and the main window showing the restored records.
#include "MaintenanceFixtures.h"

#include "bank/BankWriter.h"
#include "maintenance/DataTransfer.h"
#include "maintenance/MaintenanceForms.h"
#include "mainwindow/ChapterView.h"
#include "mainwindow/DbTreeView.h"
#include "mainwindow/HomeView.h"
#include "mainwindow/MainForm.h"
#include "pages/view/BrowserView.h"
#include "shell/DialogSeam.h"
#include "shell/Dialogs.h"
#include "shell/PictureButton.h"
#include "shell/StatusLine.h"
#include "store/BankFile.h"
#include "store/DataModule.h"
#include "store/DbError.h"
#include "store/ProgramFolder.h"
#include "store/Records.h"
#include "store/Schema.h"
#include "support/FixtureBank.h"
#include "support/ModalDriver.h"
#include "support/Screenshot.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The single message every refused or failed restore below must show; the queued message texts are
// compared against it exactly, with nothing else shown.
const QString kFailedRestore = QStringLiteral("恢复失败，请重试!");

// Sends a real press and release through QTest, so the button's own click handler runs as it would
// for a user, including any dialog it opens through the seam.
void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Concatenated without a slash, so this relies on AppPath() ending in a separator; folderEntries
// on it lists the bank's folder in the overridden program folder.
QString dataFolder()
{
    return AppPath() + QStringLiteral("data");
}

// The user's records of several kinds, written through the program's own
// record writer and query objects.
void writeRecords(TDm_Sqlite &dm, qint64 favourite, const QString &note, const QDate &examDate)
{
    // A favourite written through the program's helper; readRecords finds it among the
    // FUNCTION_TYPE 1 rows, keyed by the level_id given here.
    Records::addFavourite(dm.UniConnection_Lm, Records::QuestionRef{favourite, 1, 103});
    Query &collect = dm.Qry_Collect;
    TDm_Sqlite::openSql(collect, QStringLiteral("select * from tbl_collect"));
    // A note row: FUNCTION_TYPE 2 is what readRecords collects as notes, placed at level_id 2
    // under tree_id 103.
    collect.append();
    collect.fieldByName(QStringLiteral("level_id")).setValue(2);
    collect.fieldByName(QStringLiteral("LEVEL_TYPE")).setValue(1);
    collect.fieldByName(QStringLiteral("tree_id")).setValue(103);
    collect.fieldByName(QStringLiteral("FUNCTION_TYPE")).setValue(2);
    collect.fieldByName(QStringLiteral("notes")).setValue(note);
    collect.post();
    Query &setDate = dm.Qry_SetDate;
    // The table is emptied first so repeated calls leave one row with id 1; readRecords reads only
    // the first row it gets.
    TDm_Sqlite::execSql(setDate, QStringLiteral("delete from TBL_SETDATE"));
    setDate.setSql(QStringLiteral("select * from TBL_SETDATE"));
    setDate.open();
    setDate.append();
    setDate.fieldByName(QStringLiteral("id")).setValue(1);
    // Stored as a datetime at midnight; readRecords keeps only the date part, so a round trip
    // compares dates alone.
    setDate.fieldByName(QStringLiteral("KAOSDATE")).setValue(QDateTime(examDate, QTime(0, 0)));
    setDate.post();
}

// What readRecords found: favourites sorted by level_id, notes in whatever order the unsorted
// query returns them, and the date of the first TBL_SETDATE row.
struct RecordsSeen
{
    QList<qint64> favourites;
    QStringList notes;
    QDate examDate;
};

// Goes through the data module's own Qry_Collect and Qry_SetDate rather than a new connection, so
// after a restore it shows those very query objects read the installed file.
RecordsSeen readRecords(TDm_Sqlite &dm)
{
    RecordsSeen seen;
    Query &collect = dm.Qry_Collect;
    TDm_Sqlite::openSql(collect, QStringLiteral("select * from tbl_collect where FUNCTION_TYPE=1 order by level_id"));
    for (collect.first(); !collect.eof(); collect.next())
        seen.favourites << collect.fieldByName(QStringLiteral("level_id")).asInteger();
    TDm_Sqlite::openSql(collect, QStringLiteral("select * from tbl_collect where FUNCTION_TYPE=2"));
    for (collect.first(); !collect.eof(); collect.next())
        seen.notes << collect.fieldByName(QStringLiteral("notes")).asString();
    TDm_Sqlite::openSql(dm.Qry_SetDate, QStringLiteral("select * from TBL_SETDATE"));
    seen.examDate = dm.Qry_SetDate.fieldByName(QStringLiteral("KAOSDATE")).asDateTime().date();
    return seen;
}

// A file a restore must refuse, made from the live bank's bytes where that
// makes the fault realistic.
void makeBadCandidate(const QString &kind, const QString &live, const QString &path)
{
    // The live bytes are read once; the truncated and flipped cases derive from them, so those
    // files keep a real header and real pages and differ only by their damage.
    const QByteArray bytes = fileBytes(live);
    QByteArray changed = bytes;
    if (kind == QLatin1String("0 bytes")) {
        QVERIFY(writeBytes(path, QByteArray()));
    } else if (kind == QLatin1String("random bytes")) {
        // Same length as the live bank, from a fixed seed, so every run writes identical noise and
        // a failing row can be reproduced.
        QByteArray noise(bytes.size(), '\0');
        QRandomGenerator generator(4711);
        for (char &c : noise)
            c = char(generator.bounded(256));
        QVERIFY(writeBytes(path, noise));
    } else if (kind == QLatin1String("plaintext SQLite")) {
        // An unencrypted export of the live bank; the header check makes sure the candidate really
        // is a plain SQLite file and not a failed export.
        bank::exportPlain(live, path);
        QVERIFY(fileBytes(path).startsWith("SQLite format 3"));
    } else if (kind == QLatin1String("another key")) {
        // A well-formed bank with the program's full schema, but encrypted under a different key.
        writeForeignBank(path, QByteArrayLiteral("another key"), Schema::createStatements());
    } else if (kind == QLatin1String("truncated")) {
        // Half the bytes rounded down: a bank of 8192 bytes keeps its first 4096.
        QVERIFY(writeBytes(path, bytes.left(bytes.size() / 2)));
    } else if (kind == QLatin1String("flipped byte, first page")) {
        // XOR with 0x10 flips one bit of byte 200, so the length and every other byte stay as in
        // the live bank.
        changed[200] = char(changed[200] ^ 0x10);
        QVERIFY(writeBytes(path, changed));
    } else if (kind == QLatin1String("flipped byte, middle")) {
        // One bit of a byte just past the middle: for 8192 bytes the index is 4096 + 37 = 4133.
        changed[bytes.size() / 2 + 37] = char(changed[bytes.size() / 2 + 37] ^ 0x01);
        QVERIFY(writeBytes(path, changed));
    } else if (kind == QLatin1String("without the tables")) {
        // The program's key and cipher settings, but only a kemu table, so the file opens yet
        // lacks the program's other tables.
        writeForeignBank(path, CipherSettings::key(), {QStringLiteral("create table kemu (ID TEXT, mz TEXT)"),
                                                       QStringLiteral("insert into kemu values ('x', 'y')")});
    } else if (kind == QLatin1String("a folder")) {
        // A directory at the candidate path, not a file at all.
        QVERIFY(QDir().mkpath(path));
    } else {
        // An unknown kind marks the row failed under its own name, so a misspelt row in the data
        // table is not taken for a refusal.
        QFAIL(qPrintable(kind));
    }
}

} // namespace

// Each slot gets a fresh ProgramOnBank, which provides Dm_Sqlite, the program folder and the
// queued file dialogs and messages, plus an empty folder outside the program folder; both dialogs
// are made anew and put in the global pointers the main window opens them through.
class TestBackupRestore : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The fixture comes first, so the bank and program folder exist before the dialogs are
        // built.
        m_program = std::make_unique<ProgramOnBank>();
        m_elsewhere.reset(new QTemporaryDir);
        Frm_data_bak = new TFrm_data_bak;
        Frm_data_huiF = new TFrm_data_huiF;
    }

    // The reverse of init: windows go first, then the outside folder, then the fixture, so no
    // dialog outlives the bank it works on.
    void cleanup()
    {
        delete Frm_Main;
        delete Frm_data_bak;
        delete Frm_data_huiF;
        m_elsewhere.reset();
        m_program.reset();
    }

    // SpeedButton1 browses, SpeedButton2 confirms and SpeedButton3 closes; the path field here is
    // read-only, so it is filled only by browsing.
    void backupDialogProposesADatedNameAndKeepsThePath()
    {
        TFrm_data_bak *dialog = Frm_data_bak;
        dialog->show();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("数据备份"));
        QVERIFY(dialog->Edit1->isReadOnly());

        // "确定" without a path.
        click(dialog->SpeedButton2);
        // Confirming with no path shows exactly one message and leaves the dialog open.
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("请选择备份路径！")});
        QVERIFY(dialog->isVisible());

        // A cancelled save dialog changes nothing.
        m_program->dialogs().queueFileCancel();
        click(dialog->SpeedButton1);
        QCOMPARE(dialog->Edit1->text(), QString());

        const QString chosen = m_elsewhere->filePath(QStringLiteral("我的备份"));
        m_program->dialogs().queueFile(chosen);
        click(dialog->SpeedButton1);
        QCOMPARE(dialog->Edit1->text(), chosen);
        // Two requests so far: the cancelled browse and this one.
        QCOMPARE(m_program->dialogs().fileRequests().size(), 2);
        const DialogSeam::FileRequest request = m_program->dialogs().fileRequests().constLast();
        QCOMPARE(request.kind, DialogSeam::FileKind::Save);
        // The pipe-separated filter goes to the seam unchanged; fileDialogsListEveryFile checks
        // how it turns into Qt name filters.
        QCOMPARE(request.filter, QStringLiteral("All files (*.db3)|*.*"));
        // The proposed name is the backup prefix followed by today's date as yyyyMMdd, with no
        // extension.
        QCOMPARE(request.fileName,
                 QStringLiteral("Lumora医药软件数据备份") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));

        m_program->dialogs().clear();
        click(dialog->SpeedButton2);
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("备份成功！")});
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // An empty problem string means the written file passed the bank check.
        QCOMPARE(BankFile::problemWith(chosen), QString());

        // Reused: the next time the path is still there, and the save dialog
        // opens in its folder.
        dialog->show();
        QCOMPARE(dialog->Edit1->text(), chosen);
        m_program->dialogs().queueFileCancel();
        click(dialog->SpeedButton1);
        // The next browse starts in the folder of the remembered path.
        QCOMPARE(m_program->dialogs().fileRequests().constLast().folder, m_elsewhere->path());
        click(dialog->SpeedButton3);
        QVERIFY(!dialog->isVisible());
    }

    // Rows for what the browse button takes: the path must carry the backup prefix in its file
    // name or in a folder on it, and any extension is allowed; a name without the prefix is
    // refused.
    void restoreDialogTakesOnlyBackupNames_data()
    {
        QTest::addColumn<QString>("relative");   // empty: the open dialog is cancelled
        QTest::addColumn<bool>("accepted");
        QTest::newRow("backup name") << "Lumora医药软件数据备份20260101" << true;
        QTest::newRow("backup name with an extension") << "Lumora医药软件数据备份.db3" << true;
        QTest::newRow("inside a folder of that name") << "Lumora医药软件数据备份/any.file" << true;
        QTest::newRow("renamed file") << "数据备份20260101" << false;
        QTest::newRow("cancelled") << "" << false;
    }
    void restoreDialogTakesOnlyBackupNames()
    {
        QFETCH(QString, relative);
        QFETCH(bool, accepted);
        TFrm_data_huiF *dialog = Frm_data_huiF;
        dialog->show();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("数据还原"));
        QVERIFY(!dialog->Edit1->isReadOnly());
        // A previous value shows whether a refused or cancelled browse leaves the field alone.
        dialog->Edit1->setText(QStringLiteral("earlier"));
        const QString path = relative.isEmpty() ? QString() : m_elsewhere->filePath(relative);
        if (path.isEmpty())
            m_program->dialogs().queueFileCancel();
        else
            m_program->dialogs().queueFile(path);

        click(dialog->SpeedButton1);

        QCOMPARE(m_program->dialogs().fileRequests().constLast().kind, DialogSeam::FileKind::Open);
        QCOMPARE(m_program->dialogs().fileRequests().constLast().filter, QStringLiteral("All files (*.db3)|*.*"));
        QCOMPARE(dialog->Edit1->text(), accepted ? path : QStringLiteral("earlier"));
        // A cancel shows nothing; only a chosen file without the prefix is refused with a message.
        const bool refused = !accepted && !path.isEmpty();
        QCOMPARE(m_program->dialogs().texts(), refused ? QStringList{QStringLiteral("请恢复您备份的文件！")} : QStringList());
    }

    // Paths typed into the editable field never pass the browse check, so confirming must check
    // them itself: spaces count as no path, a wrong name is refused, and a right name that does
    // not exist fails as a restore.
    void restoreDialogChecksTheTypedPath_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << "   " << "请选择恢复路径！";
        QTest::newRow("another name") << "/tmp/其他文件" << "请恢复您备份的文件！";
        QTest::newRow("backup name that does not exist") << "/nonexistent/Lumora医药软件数据备份" << "恢复失败，请重试!";
    }
    void restoreDialogChecksTheTypedPath()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // The live file's hash before and after shows none of these refusals touched it.
        const QByteArray before = fileHash(TDm_Sqlite::databasePath());
        Frm_data_huiF->show();
        Frm_data_huiF->Edit1->setText(typed);   // typed in, not browsed
        click(Frm_data_huiF->SpeedButton2);
        QCOMPARE(m_program->dialogs().texts(), QStringList{message});
        QVERIFY(Frm_data_huiF->isVisible());
        QCOMPARE(fileHash(TDm_Sqlite::databasePath()), before);
        QVERIFY(Dm_Sqlite->UniConnection_Lm.connected());
    }

    // Back up, change every kind of record, restore through the dialog, then check the same data
    // module sees the backup's records without any reopening by the test.
    void recordsRoundTripThroughBackupAndRestore()
    {
        writeRecords(*Dm_Sqlite, 1, QStringLiteral("笔记：备份前"), QDate(2026, 5, 20));
        const QString backup = m_elsewhere->filePath(QStringLiteral("Lumora医药软件数据备份20260101"));
        m_program->dialogs().queueFile(backup);
        click(Frm_data_bak->SpeedButton1);
        click(Frm_data_bak->SpeedButton2);
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("备份成功！")});

        // The records change after the backup.
        Records::removeFavourite(Dm_Sqlite->UniConnection_Lm, Records::QuestionRef{1, 1, 103});
        // Drops the note written before the backup, so only the later one remains until the
        // restore.
        Dm_Sqlite->UniConnection_Lm.execSql(QStringLiteral("delete from tbl_collect where FUNCTION_TYPE=2"));
        writeRecords(*Dm_Sqlite, 3, QStringLiteral("笔记：备份后"), QDate(2027, 1, 8));
        RecordsSeen changed = readRecords(*Dm_Sqlite);
        QCOMPARE(changed.favourites, QList<qint64>{3});
        QCOMPARE(changed.notes, QStringList{QStringLiteral("笔记：备份后")});

        m_program->dialogs().clear();
        Frm_data_huiF->show();
        m_program->dialogs().queueFile(backup);
        click(Frm_data_huiF->SpeedButton1);
        click(Frm_data_huiF->SpeedButton2);
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("成功恢复数据！")});
        QVERIFY(!Frm_data_huiF->isVisible());

        // The program's queries read the backup's records at once.
        const RecordsSeen restored = readRecords(*Dm_Sqlite);
        QCOMPARE(restored.favourites, QList<qint64>{1});
        QCOMPARE(restored.notes, QStringList{QStringLiteral("笔记：备份前")});
        QCOMPARE(restored.examDate, QDate(2026, 5, 20));
        QCOMPARE(Records::countOf(Dm_Sqlite->UniConnection_Lm, Records::Favourite, 1, 1), 1);
        // The data module's start queries are open again on the restored file.
        QVERIFY(Dm_Sqlite->Qry_Tree_KaoSDG.active());
        QVERIFY(Dm_Sqlite->Qry_Detail_Tree_Content.active());
        QCOMPARE(Dm_Sqlite->Qry_Tree_KaoSProblem.recordCount(), 4);
        // Byte-identical to the backup: the restore installs the candidate file whole rather than
        // copying records into the old one.
        QCOMPARE(fileHash(TDm_Sqlite::databasePath()), fileHash(backup));
        // No staged copy, journal or leftover stays in the data folder after a successful restore.
        QCOMPARE(folderEntries(dataFolder()), QStringList{QStringLiteral("Lm_Data.db3")});
    }

    // One row for each case makeBadCandidate builds.
    void restoreRefusesBadCandidates_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"0 bytes", "random bytes", "plaintext SQLite", "another key", "truncated",
                                 "flipped byte, first page", "flipped byte, middle", "without the tables", "a folder"})
            QTest::newRow(kind) << QString::fromUtf8(kind);
    }
    void restoreRefusesBadCandidates()
    {
        QFETCH(QString, kind);
        const QString live = TDm_Sqlite::databasePath();
        const QString candidate = m_elsewhere->filePath(QStringLiteral("Lumora医药软件数据备份-") + kind);
        makeBadCandidate(kind, live, candidate);
        // Precondition: the bank check itself must reject the candidate, so a case that happens to
        // build a valid bank fails here and not later.
        QVERIFY(!BankFile::problemWith(candidate).isEmpty());
        // Records written after the candidate was made must survive the refused restore.
        writeRecords(*Dm_Sqlite, 1, QStringLiteral("留着"), QDate(2026, 5, 20));
        const QByteArray before = fileHash(live);

        Frm_data_huiF->show();
        m_program->dialogs().queueFile(candidate);
        click(Frm_data_huiF->SpeedButton1);
        // Browsing took it because the name carries the prefix, so the refusal has to come from
        // the confirm step.
        QCOMPARE(Frm_data_huiF->Edit1->text(), candidate);
        click(Frm_data_huiF->SpeedButton2);

        QCOMPARE(m_program->dialogs().texts(), QStringList{kFailedRestore});
        QVERIFY(Frm_data_huiF->isVisible());
        QCOMPARE(fileHash(live), before);
        QCOMPARE(folderEntries(dataFolder()), QStringList{QStringLiteral("Lm_Data.db3")});
        // The program keeps working on the same open bank.
        QVERIFY(Dm_Sqlite->UniConnection_Lm.connected());
        QVERIFY(Dm_Sqlite->Qry_Tree_KaoSProblem.active());
        QCOMPARE(readRecords(*Dm_Sqlite).notes, QStringList{QStringLiteral("留着")});
        // Writes still work after the refusal; favourites 1 and 2 come back in level_id order.
        Records::addFavourite(Dm_Sqlite->UniConnection_Lm, Records::QuestionRef{2, 1, 103});
        QCOMPARE(readRecords(*Dm_Sqlite).favourites, (QList<qint64>{1, 2}));
    }

    // The live file is overwritten with 4096 bytes of 'x' so DataModuleCreate throws; a path typed
    // into the dialog, never shown, must still install the backup and open it.
    void restoreMendsABankThatDidNotOpen()
    {
        const QString backup = m_elsewhere->filePath(QStringLiteral("Lumora医药软件数据备份"));
        writeRecords(*Dm_Sqlite, 1, QStringLiteral("备份里的笔记"), QDate(2026, 5, 20));
        DataTransfer::backupDatabase(*Dm_Sqlite, backup);
        // The bank is damaged and the program started without it.
        Dm_Sqlite->DataModuleDestroy();
        QVERIFY(writeBytes(TDm_Sqlite::databasePath(), QByteArray(4096, 'x')));
        QVERIFY_THROWS_EXCEPTION(DbError, Dm_Sqlite->DataModuleCreate());

        Frm_data_huiF->Edit1->setText(backup);
        click(Frm_data_huiF->SpeedButton2);
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("成功恢复数据！")});
        QCOMPARE(readRecords(*Dm_Sqlite).notes, QStringList{QStringLiteral("备份里的笔记")});
    }

    // Records written after the backup tell the reopened old bank apart from the backup's
    // contents.
    void failedReplacementReopensTheUnchangedBank()
    {
        // An empty journal beside the bank: nothing to roll back, but the new
        // file must not be put beside it.
        const QString backup = m_elsewhere->filePath(QStringLiteral("Lumora医药软件数据备份"));
        DataTransfer::backupDatabase(*Dm_Sqlite, backup);
        writeRecords(*Dm_Sqlite, 1, QStringLiteral("备份之后的笔记"), QDate(2026, 5, 20));
        const QString live = TDm_Sqlite::databasePath();
        QVERIFY(writeBytes(live + QStringLiteral("-journal"), QByteArray()));
        const QByteArray before = fileHash(live);

        Frm_data_huiF->Edit1->setText(backup);
        click(Frm_data_huiF->SpeedButton2);

        QCOMPARE(m_program->dialogs().texts(), QStringList{kFailedRestore});
        QCOMPARE(fileHash(live), before);
        QVERIFY(Dm_Sqlite->UniConnection_Lm.connected());
        QVERIFY(Dm_Sqlite->Qry_Tree_KaoSProblem.active());
        QCOMPARE(readRecords(*Dm_Sqlite).notes, QStringList{QStringLiteral("备份之后的笔记")});
        // The journal goes before the folder check, so only the bank file itself is expected
        // there.
        QFile::remove(live + QStringLiteral("-journal"));
        QCOMPARE(folderEntries(dataFolder()), QStringList{QStringLiteral("Lm_Data.db3")});
    }

    // The second row shows the general rule: each label|mask pair becomes one Qt filter, masks
    // split on ';' and joined by spaces, and '*.*' becomes '*'.
    void fileDialogsListEveryFile_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("nameFilters");
        QTest::newRow("the dialogs' filter") << DataTransfer::fileFilter() << QStringList{"All files (*.db3) (*)"};
        QTest::newRow("two entries, two masks") << "Banks|*.db3;*.bak|All|*.*"
                                                << QStringList{"Banks (*.db3 *.bak)", "All (*)"};
    }
    void fileDialogsListEveryFile()
    {
        // Backups have no extension: "*.*" must not hide them here.
        QFETCH(QString, filter);
        QFETCH(QStringList, nameFilters);
        QCOMPARE(QtNameFilters(filter), nameFilters);
    }

    // A read-only target folder, or a tmpfs too small for a second copy.
    void backupFaultsLeaveEarlierDataIntact_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("read-only folder") << false;
        QTest::newRow("full disk") << true;
    }
    void backupFaultsLeaveEarlierDataIntact()
    {
        QFETCH(bool, fullDisk);
        // With a bank of 100 KiB the tmpfs holds 150 KiB: the earlier backup fits, and a second
        // copy runs out of space halfway.
        const qint64 size = QFileInfo(TDm_Sqlite::databasePath()).size();
        // Room for the earlier backup and half of a new one.
        ScopedTmpfs disk(size + size / 2);
        if (!disk.valid())
            QSKIP("mounting a small tmpfs needs root");
        const QString target = disk.path() + QStringLiteral("/Lumora医药软件数据备份20260101");
        // The earlier backup, made while the disk still has room.
        DataTransfer::backupDatabase(*Dm_Sqlite, target);
        const QByteArray earlier = fileHash(target);
        writeRecords(*Dm_Sqlite, 1, QStringLiteral("备份之后"), QDate(2026, 5, 20));
        // Without the read-only switch the second copy fails for lack of space instead.
        if (!fullDisk)
            QVERIFY(disk.makeReadOnly());
        const QByteArray liveBefore = fileHash(TDm_Sqlite::databasePath());

        Frm_data_bak->show();
        m_program->dialogs().queueFile(target);
        click(Frm_data_bak->SpeedButton1);
        click(Frm_data_bak->SpeedButton2);

        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("备份失败，请重试！")});
        QVERIFY(Frm_data_bak->isVisible());
        // The earlier backup is unchanged and nothing else sits beside it, so the failed copy
        // neither replaced it nor left a partial file.
        QCOMPARE(fileHash(target), earlier);
        QCOMPARE(folderEntries(disk.path()), QStringList{QFileInfo(target).fileName()});
        QCOMPARE(fileHash(TDm_Sqlite::databasePath()), liveBefore);
        // The failed copy left no transaction open on the live connection.
        QVERIFY(!Dm_Sqlite->UniConnection_Lm.inTransaction());
        QVERIFY(TempProgramFolder::todaysLog().contains(QStringLiteral("数据备份失败")));
    }

    // The status count and chapter grid are read before and after a restore done from the home
    // view's picture, to show the main window refreshes from the restored bank.
    void mainWindowShowsTheRestoredRecords()
    {
        Frm_Main = new TFrm_Main;
        Frm_Main->show();
        QVERIFY(QTest::qWaitForWindowExposed(Frm_Main));
        QCOMPARE(Frm_Main->StatusBar1->panelText(0), QStringLiteral("正式版试题量：18"));

        // A backup of a bank whose single-choice chapter numbers up to 50.
        Dm_Sqlite->UniConnection_Lm.execSql(QStringLiteral(
            "insert into ICOM_RADIO_LEVEL_TABLE (LEVEL_ID, TREE_ID, LEVEL_CODE) values (900, 103, 50)"));
        const QString backup = m_elsewhere->filePath(QStringLiteral("Lumora医药软件数据备份"));
        DataTransfer::backupDatabase(*Dm_Sqlite, backup);
        // Removing the row again makes the live bank differ from the backup in this one chapter
        // row.
        Dm_Sqlite->UniConnection_Lm.execSql(QStringLiteral("delete from ICOM_RADIO_LEVEL_TABLE where LEVEL_ID=900"));

        // The chapter view lists the live bank's chapters, then home.
        PictureButton *restorePicture = Frm_Main->rzpnlMain_Home->Image12;
        QTest::mouseClick(Frm_Main->Img_KaoSTK, Qt::LeftButton);
        // Cell (2, 2) holds a LEVEL_CODE value; the live bank shows 3 there, the backup 50.
        QCOMPARE(Frm_Main->rzpnlKaoSProblem->CRDBGrid1->text(2, 2), QStringLiteral("3"));
        QTest::mouseClick(Frm_Main->Img_HomePage, Qt::LeftButton);

        // The home picture opens the modal dialog; the user restores there.
        Frm_data_huiF->Edit1->setText(backup);
        // The first lambda finds the dialog and the second confirms it; the driver is set up
        // before the click because the modal dialog blocks the click until it closes.
        ModalDriver restore([] { return Frm_data_huiF; }, [](QWidget *) { Frm_data_huiF->SpeedButton2->click(); });
        QTest::mouseClick(restorePicture, Qt::LeftButton);

        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("成功恢复数据！")});
        QCOMPARE(Frm_Main->StatusBar1->panelText(0), QStringLiteral("正式版试题量：65"));
        // Right after the restore the grid is empty and the tree shows 4 nodes, until the chapter
        // view is opened again.
        QCOMPARE(Frm_Main->rzpnlKaoSProblem->CRDBGrid1->rowCount(), 0);
        QCOMPARE(Frm_Main->rzpnlKaoSProblem->dxDBTreeView2->nodeList().size(), 4);
        QTest::mouseClick(Frm_Main->Img_KaoSTK, Qt::LeftButton);
        QCOMPARE(Frm_Main->rzpnlKaoSProblem->CRDBGrid1->text(2, 2), QStringLiteral("50"));
    }

    void dialogsLookRight_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("backup") << false;
        QTest::newRow("restore") << true;
    }
    // Both dialogs share the DataFileDialog layout; the checks are on sizes and geometry, and the
    // screenshot is only saved.
    void dialogsLookRight()
    {
        QFETCH(bool, restore);
        DataFileDialog *dialog = restore ? static_cast<DataFileDialog *>(Frm_data_huiF) : Frm_data_bak;
        dialog->Edit1->setText(m_elsewhere->filePath(QStringLiteral("Lumora医药软件数据备份20260101")));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Both dialogs have the fixed size 400 by 200.
        QCOMPARE(dialog->size(), QSize(400, 200));
        QVERIFY(!dialog->imgBackground->pixmap().isNull());
        QVERIFY(!dialog->SpeedButton1->icon().isNull());
        // Every control inside the window, none over another, the note whole.
        const QList<QWidget *> controls = {dialog->Label1, dialog->Edit1, dialog->SpeedButton1, dialog->Label2,
                                           dialog->SpeedButton2, dialog->SpeedButton3};
        for (QWidget *a : controls) {
            QVERIFY2(dialog->rect().contains(a->geometry()), qPrintable(a->objectName()));
            for (QWidget *b : controls)
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + QStringLiteral(" / ") + b->objectName()));
        }
        // Label2 is tall enough for its wrapped text at its width, and Label1's text fits its
        // width.
        QVERIFY(dialog->Label2->heightForWidth(dialog->Label2->width()) <= dialog->Label2->height());
        QVERIFY(dialog->Label1->sizeHint().width() <= dialog->Label1->width());
        QVERIFY(saveScreenshot(dialog, restore ? QStringLiteral("restore") : QStringLiteral("backup")));
    }

private:
    // Holds the program folder, Dm_Sqlite and the queued file dialogs and messages the tests read
    // back.
    std::unique_ptr<ProgramOnBank> m_program;
    // A folder outside the program folder for backups and candidates.
    std::unique_ptr<QTemporaryDir> m_elsewhere;
};

int main(int argc, char **argv)
{
    registerPageScheme();
    QApplication app(argc, argv);
    TestBackupRestore test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_backuprestore.moc"
