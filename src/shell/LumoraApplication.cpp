/*
 * Constructing the application installs Qt's Simplified Chinese translations. notify() catches any
 * exception that escapes event delivery, shows it in the error box, and reports that event as
 * unhandled.
 */
#include "shell/LumoraApplication.h"

#include "shell/ErrorGuard.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

LumoraApplication::LumoraApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    installChineseTranslations();
}

bool installChineseTranslations()
{
    // Qt's own texts (standard buttons, file dialogs, error strings) in the
    // program's language, whatever the system's locale.
    static QTranslator *translator = nullptr;
    // Once a load has succeeded, the static pointer turns later calls into no-ops. A failed load
    // leaves it null, so a later call tries again.
    if (translator)
        return true;
    // The translator is parented to the application object, so it lives as long as the application
    // does.
    auto *candidate = new QTranslator(QCoreApplication::instance());
    if (!candidate->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete candidate;
        return false;
    }
    QCoreApplication::installTranslator(candidate);
    translator = candidate;
    return true;
}

bool LumoraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ShowUnhandledException(error);
    } catch (...) {
        ShowUnknownException();
    }
    // This is reached only after an exception: false tells Qt the event was not handled.
    return false;
}
