#include "shell/LumoraApplication.h"

#include "shell/ErrorGuard.h"

#include <exception>

LumoraApplication::LumoraApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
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
    return false;
}
