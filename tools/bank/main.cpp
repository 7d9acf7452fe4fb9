// lumora-bank: builds, generates and exports encrypted question banks.
#include "bank/BankGenerator.h"
#include "bank/BankSource.h"
#include "bank/BankWriter.h"
#include "pages/PageFrame.h"
#include "practice/pages/PracticePages.h"
#include "store/CipherSettings.h"
#include "store/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <exception>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>

namespace {

QTextStream &err()
{
    // A single stream on stderr, built on first call and shared by every later call, so all
    // messages go through the same buffer.
    static QTextStream stream(stderr);
    return stream;
}

// Upper bound for --questions; the usage text states the same limit.
constexpr qint64 kMostGeneratedQuestions = 1000000;

// Printed after every argument error and when no command is given.
const char kUsage[] = "usage:\n"
                      "  lumora-bank build SOURCE.json OUT.db3\n"
                      "      build an encrypted bank from a hand-written source\n"
                      "  lumora-bank generate [--questions N] [--seed S] OUT.db3\n"
                      "      build a synthetic bank of about N questions (default 100000, 1 to 1000000;\n"
                      "      seed 0 to 4294967295, default 1)\n"
                      "  lumora-bank export BANK.db3 OUT.sqlite\n"
                      "      write a decrypted plain-SQLite copy for inspection\n"
                      "  lumora-bank page BANK.db3 TREE_ID [OUT.html]\n"
                      "      write the practice page of one chapter, as the program shows it\n"
                      "      (standard output without OUT.html)\n";

// Arguments that cannot be used: the message names the argument and the reason.
class ArgumentError : public std::runtime_error
{
public:
    explicit ArgumentError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Parses a whole number and checks that low <= number <= high. For example, --questions 0 fails as
// out of range (1 to 1000000), and "-5" for --seed parses but fails the range 0 to 4294967295.
qint64 wholeArgument(const QString &option, const QString &value, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // Also rejects text that only differs from a number by surrounding whitespace or a leading
    // '+', such as " 5" or "+5"; empty text fails in the parse.
    if (!ok || value.trimmed() != value || value.startsWith(QLatin1Char('+')))
        throw ArgumentError(QStringLiteral("%1 \"%2\": not a whole number").arg(option, value));
    if (number < low || number > high)
        throw ArgumentError(QStringLiteral("%1 %2: out of range, %3 to %4").arg(option).arg(number).arg(low).arg(high));
    return number;
}

// The output would replace a file it is made from (build src.json src.json,
// page bank.db3 1 bank.db3); `what` names such a file in the refusal.
void refuseOutputAmongInputs(const QString &out, const QStringList &inputs,
                             const QString &what = QStringLiteral("a file of the source"))
{
    // Files are compared by device and inode, not by path text, so another spelling of the same
    // path or a hard link to an input is also caught.
    struct stat target;
    if (::stat(QFile::encodeName(out).constData(), &target) != 0)
        return;   // nothing there yet, so nothing to overwrite
    for (const QString &input : inputs) {
        struct stat in;
        // An input that cannot be stat'ed is skipped rather than treated as a match.
        if (::stat(QFile::encodeName(input).constData(), &in) == 0 && in.st_dev == target.st_dev
            && in.st_ino == target.st_ino)
            throw ArgumentError(QStringLiteral("OUT %1: is %2, %3; the output would replace it, "
                                               "so name another output file")
                                    .arg(out, input, what));
    }
}

int build(const QStringList &args)
{
    if (args.size() != 2)
        throw ArgumentError(QStringLiteral("needs SOURCE.json and OUT.db3, got %1 argument(s)").arg(args.size()));
    // Filled by readSource, so the overwrite check covers every file the source was read from, not
    // just SOURCE.json.
    QStringList inputs;
    const bank::Bank b = bank::readSource(args.at(0), &inputs);
    // Runs after the source is read and before anything is written, so a clashing output is
    // refused before any input is touched.
    refuseOutputAmongInputs(args.at(1), inputs);
    bank::writeBank(b, args.at(1));
    err() << "built " << args.at(1) << ": " << b.questionCount() << " questions\n";
    return 0;
}

int generate(QStringList args)
{
    qint64 questions = 100000;
    quint32 seed = 1;
    QString out;
    QStringList given;
    // Options and the output name may come in any order; an option consumes the next argument as
    // its value, so "--seed -5" reads -5 as the value rather than as an unknown option.
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--questions") || a == QLatin1String("--seed")) {
            if (given.contains(a))
                throw ArgumentError(QStringLiteral("%1: given twice").arg(a));
            given << a;
            if (args.isEmpty())
                throw ArgumentError(QStringLiteral("%1: the value is missing").arg(a));
            const QString value = args.takeFirst();
            if (a == QLatin1String("--questions"))
                questions = wholeArgument(a, value, 1, kMostGeneratedQuestions);
            else
                seed = quint32(wholeArgument(a, value, 0, 4294967295LL));
        } else if (a.startsWith(QLatin1Char('-'))) {
            throw ArgumentError(QStringLiteral("%1: unknown option").arg(a));
        } else if (!out.isEmpty()) {
            throw ArgumentError(QStringLiteral("%1: a second output file; give one OUT.db3").arg(a));
        } else {
            out = a;
        }
    }
    if (out.isEmpty())
        throw ArgumentError(QStringLiteral("OUT.db3 is missing"));
    // The clock is started once and never restarted, so the final time includes both generation
    // and writing.
    QElapsedTimer clock;
    clock.start();
    const bank::Bank b = bank::generateBank(questions, seed);
    err() << "generated " << b.questionCount() << " questions in memory (" << clock.elapsed() << " ms)\n";
    // Flushed so the progress lines appear while writing runs, not only when the program exits.
    err().flush();
    bank::writeBank(b, out, [](qint64 done, qint64 total) {
        err() << "  writing rows " << done << "/" << total << "\n";
        err().flush();
    });
    err() << "wrote " << out << " in " << clock.elapsed() << " ms\n";
    return 0;
}

int exportCopy(const QStringList &args)
{
    if (args.size() != 2)
        throw ArgumentError(QStringLiteral("needs BANK.db3 and OUT.sqlite, got %1 argument(s)").arg(args.size()));
    bank::exportPlain(args.at(0), args.at(1));
    return 0;
}

} // namespace

// The practice page of one chapter: the same builder and frame as the
// practice window, in the same bytes. Relative pictures resolve against the
// program folder: the folder holding data/ when the bank is data/Lm_Data.db3
// of a program folder, else the bank's own folder.
int page(const QStringList &args)
{
    if (args.size() != 2 && args.size() != 3)
        throw ArgumentError(QStringLiteral("needs BANK.db3 and TREE_ID (and OUT.html), got %1 argument(s)").arg(args.size()));
    // Chapter ids must be at least 1; the format check happens before the bank is opened.
    const qint64 treeId = wholeArgument(QStringLiteral("TREE_ID"), args.at(1), 1, std::numeric_limits<qint64>::max());
    // Only a named OUT.html can clash with the bank; standard output needs no check.
    if (args.size() == 3)
        refuseOutputAmongInputs(args.at(2), {args.at(0)}, QStringLiteral("the bank"));
    Connection connection;
    connection.openForReading(args.at(0), CipherSettings::key());
    // No row means the id names no tree node in this bank.
    const QVariantList node = connection.firstRow(
        QStringLiteral("select LEVEL_TYPE from ICOM_QUESTION_TREE_TABLE where TREE_ID=?"), {treeId});
    if (node.isEmpty())
        throw std::runtime_error(QStringLiteral("%1: no chapter %2").arg(args.at(0)).arg(treeId).toStdString());
    const int code = node.value(0).toInt();
    // An empty result means this tree code has no practice page, which is reported separately from
    // an unknown id.
    const std::optional<QString> body = PracticePages::chapterPage(connection, code, treeId);
    if (!body)
        throw std::runtime_error(QStringLiteral("%1: chapter %2 has tree code %3, which has no practice page")
                                     .arg(args.at(0)).arg(treeId).arg(code).toStdString());

    // Only the folder name is checked: /p/data/any.db3 resolves pictures against /p/, while
    // /x/bank.db3 resolves them against /x/.
    QDir folder = QFileInfo(args.at(0)).absoluteDir();
    if (folder.dirName() == QLatin1String("data"))
        folder.cdUp();
    // The trailing slash lets relative picture paths be appended directly to the folder path.
    const QString programFolder = folder.absolutePath() + QLatin1Char('/');
    const QByteArray bytes = pageBytes(handOverText(pageDocument(pageHead(programFolder), *body)));

    if (args.size() == 2) {
        QFile out;
        // A short write counts as a failure, so a truncated page is never reported as a success.
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write the page to standard output");
        return 0;
    }
    // QSaveFile writes to a temporary file and replaces OUT.html only on commit, so a failed write
    // leaves any existing file unchanged.
    QSaveFile out(args.at(2));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(args.at(2), out.errorString()).toStdString());
    err() << "wrote " << args.at(2) << ": chapter " << treeId << ", tree code " << code << "\n";
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Drops the program name; the first remaining argument is the command.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        err() << kUsage;
        return 2;
    }
    // Taken before the try block so that both handlers can name the command in their message.
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("build"))
            return build(args);
        if (command == QLatin1String("generate"))
            return generate(args);
        if (command == QLatin1String("export"))
            return exportCopy(args);
        if (command == QLatin1String("page"))
            return page(args);
        // Unknown commands go through the argument handler, which prints the usage text and
        // returns 2.
        throw ArgumentError(QStringLiteral("unknown command \"%1\"").arg(command));
    } catch (const ArgumentError &e) {
        // Argument problems exit with 2 and repeat the usage text.
        err() << "lumora-bank " << command << ": " << QString::fromUtf8(e.what()) << "\n" << kUsage;
        return 2;
    } catch (const std::exception &e) {
        // Other failures, such as reading, decrypting or writing, exit with 1 and show only the
        // message.
        err() << "lumora-bank " << command << ": " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}
