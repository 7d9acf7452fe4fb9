/*
 * Shared plumbing for the timing programs. `options` parses flags over the caller's defaults.
 * `ProgramFolder` points the program's folder at a fresh temporary directory, copies the pictures
 * and writes a generated bank there. `medianOf` times repeated work, and `row` prints each figure
 * through the one stdout stream that `out()` keeps.
 */
#include "BenchSupport.h"

#include "bank/BankGenerator.h"
#include "bank/BankWriter.h"
#include "store/DataModule.h"
#include "store/ProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

namespace bench {

Options options(const QStringList &arguments, Options o)
{
    // Index 0 is the program name. A flag in last place has no value and is ignored, and a
    // repeated flag keeps its last value.
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--questions"))
            o.questions = arguments[i + 1].toLongLong();
        else if (arguments[i] == QLatin1String("--runs"))
            o.runs = qMax(1, arguments[i + 1].toInt());
        else if (arguments[i] == QLatin1String("--large"))
            o.large = arguments[i + 1].toInt();
    }
    return o;
}

qint64 numberOption(const QStringList &arguments, const QString &name, qint64 fallback)
{
    const qsizetype at = arguments.indexOf(name);
    // The test `at > 0` skips the program name, and a value that is not a number reads as 0.
    return at > 0 && at + 1 < arguments.size() ? arguments[at + 1].toLongLong() : fallback;
}

ProgramFolder::ProgramFolder(const Options &options)
{
    setAppPathOverride(m_dir.path());
    for (const char *sub : {"data", "log", "Images"})
        QDir(m_dir.path()).mkpath(QLatin1String(sub));
    const QDir pictures(QStringLiteral(LUMORA_DIST_DIR "/Images"));
    for (const QString &name : pictures.entryList(QDir::Files))
        QFile::copy(pictures.filePath(name), m_dir.path() + QStringLiteral("/Images/") + name);
    const bank::Bank generated = bank::generateBank(options.questions, 1, options.large);
    m_questions = generated.questionCount();
    bank::writeBank(generated, TDm_Sqlite::databasePath());
}

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

double median(QVector<double> times)
{
    std::sort(times.begin(), times.end());
    // The times are a sorted copy. For an even count the upper middle is taken, e.g. 1,2,3,4 gives
    // 3.
    return times.isEmpty() ? 0 : times.at(times.size() / 2);
}

double medianOf(int runs, const std::function<void()> &work)
{
    // This warm-up run is not timed. With `runs` of 0 no time is kept and the median is 0.
    work();
    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times << t.nsecsElapsed() / 1e6;
    }
    return median(times);
}

void row(const QString &what, double ms, const QString &baseline, double baselineMs)
{
    // Setting the width back to 0 after the label keeps the padding off the figure.
    out() << qSetFieldWidth(44) << Qt::left << what << qSetFieldWidth(0) << QString::asprintf("%10.2f ms", ms);
    if (baselineMs > 0)
        out() << "   " << qSetFieldWidth(26) << Qt::left << baseline << qSetFieldWidth(0)
              << QString::asprintf("%10.2f ms   ratio %5.2f", baselineMs, ms / baselineMs);
    out() << "\n";
    out().flush();
}

} // namespace bench
