// lumora-bank: builds, generates and exports encrypted question banks.
#include "bank/BankGenerator.h"
#include "bank/BankSource.h"
#include "bank/BankWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <exception>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int usage()
{
    err() << "usage:\n"
             "  lumora-bank build SOURCE.json OUT.db3\n"
             "      build an encrypted bank from a hand-written source\n"
             "  lumora-bank generate [--questions N] [--seed S] OUT.db3\n"
             "      build a synthetic bank of about N questions (default 100000, seed 1)\n"
             "  lumora-bank export BANK.db3 OUT.sqlite\n"
             "      write a decrypted plain-SQLite copy for inspection\n";
    err().flush();
    return 2;
}

int build(const QStringList &args)
{
    if (args.size() != 2)
        return usage();
    const bank::Bank b = bank::readSource(args.at(0));
    bank::writeBank(b, args.at(1));
    err() << "built " << args.at(1) << ": " << b.questionCount() << " questions\n";
    return 0;
}

int generate(QStringList args)
{
    qint64 questions = 100000;
    quint32 seed = 1;
    QString out;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--questions") && !args.isEmpty())
            questions = args.takeFirst().toLongLong();
        else if (a == QLatin1String("--seed") && !args.isEmpty())
            seed = args.takeFirst().toUInt();
        else if (out.isEmpty() && !a.startsWith(QLatin1Char('-')))
            out = a;
        else
            return usage();
    }
    if (out.isEmpty() || questions <= 0)
        return usage();
    QElapsedTimer clock;
    clock.start();
    const bank::Bank b = bank::generateBank(questions, seed);
    err() << "generated " << b.questionCount() << " questions in memory (" << clock.elapsed() << " ms)\n";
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
        return usage();
    bank::exportPlain(args.at(0), args.at(1));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("build"))
            return build(args);
        if (command == QLatin1String("generate"))
            return generate(args);
        if (command == QLatin1String("export"))
            return exportCopy(args);
    } catch (const std::exception &e) {
        err() << "lumora-bank " << command << ": " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    return usage();
}
