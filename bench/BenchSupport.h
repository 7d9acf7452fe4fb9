#pragma once
// What the timing programs share: their options, a throw-away program folder
// with a generated bank, medians and the printed rows (each figure beside its
// baseline with the ratio).
#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QVector>

#include <functional>

namespace bench {

// --questions N (the generated bank's size), --runs R, --large N (a chapter
// of each of the codes 1 to 4 that large); unknown arguments are left alone.
struct Options
{
    qint64 questions = 100000;
    int runs = 5;
    int large = 0;
};
Options options(const QStringList &arguments, Options defaults = {});
// A whole-number option of one program, e.g. --pages 40; `fallback` when absent.
qint64 numberOption(const QStringList &arguments, const QString &name, qint64 fallback);

// A program folder (data/, log/, Images/ with the program's pictures) that
// AppPath() points at while it lives, with a generated bank in data/.
class ProgramFolder
{
public:
    explicit ProgramFolder(const Options &options);
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    qint64 questions() const { return m_questions; }

private:
    QTemporaryDir m_dir;
    qint64 m_questions = 0;
};

QTextStream &out();

// The median of some times, and of `runs` timed runs of `work` after one
// warm-up run, in milliseconds.
double median(QVector<double> times);
double medianOf(int runs, const std::function<void()> &work);

// "what   12.3 ms   baseline   8.1 ms   ratio 1.52"; without a baseline just
// the figure.
void row(const QString &what, double ms, const QString &baseline = QString(), double baselineMs = 0);

// Waits for one emission of `signal`; false when none came in `timeoutMs`.
template <class Sender, class Signal>
bool waitFor(Sender *sender, Signal signal, int timeoutMs = 60000)
{
    QEventLoop loop;
    bool arrived = false;
    const auto connection = QObject::connect(sender, signal, &loop, [&] {
        arrived = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return arrived;
}

} // namespace bench
