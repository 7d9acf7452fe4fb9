// Lumora's entry point: one running copy at a time; the splash shows for five
// seconds and then runs the main window until the user quits.
#include "pages/view/BrowserView.h"
#include "shell/LumoraApplication.h"
#include "app/kit/SingleInstance.h"
#include "app/kit/Splash.h"
#include "app/kit/Startup.h"

int main(int argc, char **argv)
{
    if (!IsOneInstance())
        return 0;

    registerPageScheme();
    LumoraApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lumora"));

    createForms();   // shows the splash first
    QApplication::exec();
    destroyForms();
    return 0;
}
