#pragma once
#include <QApplication>

// The application object. Its notify() is the last line of defence: an
// exception that escapes an event handler or slot is caught here and shown in
// the standard error box, so it never unwinds through Qt's event loop.
class LumoraApplication : public QApplication
{
    Q_OBJECT
public:
    LumoraApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Loads Qt's Simplified Chinese translations (installed with the program's
// packages); false when they are not there. LumoraApplication does this itself.
bool installChineseTranslations();
