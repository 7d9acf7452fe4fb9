// Times start-up as the program runs it: from the start of the process (and
// from main()) to the splash screen painted, with the long-lived windows and
// the bank made first. The program folder is the built one (build/dist) or the
// folder given.
//
//   lumora-bench-startup [PROGRAM_FOLDER]
#include "app/kit/Splash.h"
#include "app/kit/Startup.h"
#include "pages/view/BrowserView.h"
#include "shell/LumoraApplication.h"
#include "store/ProgramFolder.h"

#include <QElapsedTimer>
#include <QWidget>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <unistd.h>

namespace {

// Milliseconds since the process started (the kernel's start time).
double sinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 of the whole line
    const double up = uptime.readAll().split(' ').value(0).toDouble();
    return (up - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

class PaintWatch : public QObject
{
public:
    std::function<void()> onPaint;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The first paint of anything in the splash window.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && onPaint && widget && widget->window() == frmSplash) {
            onPaint();
            onPaint = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer fromMain;
    fromMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    registerPageScheme();
    LumoraApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(LUMORA_DIST_DIR);
    setAppPathOverride(folder);

    QTextStream out(stdout);
    double paintedFromMain = -1;
    double paintedFromStart = -1;
    PaintWatch watch;
    watch.onPaint = [&] {
        paintedFromMain = fromMain.nsecsElapsed() / 1e6;
        paintedFromStart = sinceProcessStart();
    };
    app.installEventFilter(&watch);

    QElapsedTimer forms;
    forms.start();
    createForms();
    const double formsMs = forms.nsecsElapsed() / 1e6;
    frmSplash->show();
    QTimer::singleShot(0, [&] {
        out << QString::asprintf("forms and bank made             %8.1f ms\n", formsMs);
        out << QString::asprintf("main() to splash painted        %8.1f ms\n", paintedFromMain);
        out << QString::asprintf("process start to splash painted %8.1f ms\n", paintedFromStart);
        out.flush();
        QCoreApplication::exit(0);
    });
    const int rc = QApplication::exec();
    destroyForms();
    return rc;
}
