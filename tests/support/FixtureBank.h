#pragma once
#include "shell/DialogSeam.h"
#include "store/Connection.h"
#include "support/TempProgramFolder.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Builds an encrypted bank from a source into a program folder's
// data/Lm_Data.db3. Fails the calling test when the source does not build.
void buildBankInto(const QString &programFolder, const QString &sourcePath);
// The same from JSON text (written to a temporary file first).
void buildBankFromJson(const QString &programFolder, const QByteArray &json);

// A file of the source tree, e.g. sourceFile("tests/fixtures/small_bank.json").
QString sourceFile(const QString &relative);

class TDm_Sqlite;
namespace bank {
struct Bank;
} // namespace bank

// A throw-away program folder with a fixture bank built in and opened by a
// data module of its own (not the program's global one). The module closes
// before the folder goes.
class OpenedBank
{
public:
    explicit OpenedBank(const QString &source = QStringLiteral("tests/fixtures/small_bank.json"));
    // The bank from JSON text, or from a bank made by the test.
    explicit OpenedBank(const QByteArray &json);
    explicit OpenedBank(const bank::Bank &content);
    ~OpenedBank();
    OpenedBank(const OpenedBank &) = delete;
    OpenedBank &operator=(const OpenedBank &) = delete;

    Connection &db();

private:
    void open();

    TempProgramFolder m_folder;
    std::unique_ptr<TDm_Sqlite> m_dm;
};

// The program as its start leaves it, in a throw-away folder: the program's
// pictures, a fixture bank built in, the program's data module (Dm_Sqlite)
// opened on it, and every message answered by a responder the test reads.
// Destroying it frees the data module (close the windows first), then the
// responder and the folder.
class ProgramOnBank
{
public:
    explicit ProgramOnBank(const QString &source = QStringLiteral("tests/fixtures/small_bank.json"));
    ~ProgramOnBank();
    ProgramOnBank(const ProgramOnBank &) = delete;
    ProgramOnBank &operator=(const ProgramOnBank &) = delete;

    const TempProgramFolder &folder() const { return m_folder; }
    ScopedDialogResponder &dialogs() { return m_dialogs; }
    Connection &db();
    // Closes the data module, puts the demo bank and its pictures in place of
    // the fixture bank and opens it again (for pictures on real content).
    bool reopenOnDemoBank();

private:
    TempProgramFolder m_folder;
    ScopedDialogResponder m_dialogs;
};
