/*
 * Collects calculator programs in order of preference and starts the first one that launches. The
 * first candidate is an executable named calc beside the program. After it come known desktop
 * calculators found on the search path.
 */
#include "exam/Calculator.h"

#include "store/ProgramFolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace Calculator {

QStringList desktopCalculators()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
            QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")};
}

QStringList candidates()
{
    QStringList found;
#ifdef Q_OS_WIN
    const QString own = AppPath() + QStringLiteral("calc.exe");
#else
    const QString own = AppPath() + QStringLiteral("calc");
#endif
    const QFileInfo beside(own);
    // Only a regular file with execute permission counts; a missing file or a folder is skipped.
    if (beside.isFile() && beside.isExecutable())
        found << beside.absoluteFilePath();
    for (const QString &name : desktopCalculators()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            found << path;
    }
    return found;
}

bool start()
{
    // Each candidate is started detached, with the program folder as its working folder. An empty
    // list, or failure of every candidate, gives false.
    for (const QString &program : candidates())
        if (QProcess::startDetached(program, {}, AppPath()))
            return true;
    return false;
}

} // namespace Calculator
