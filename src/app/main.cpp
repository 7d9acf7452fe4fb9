// Lumora: start-up. One running copy at a time; the splash first, then the
// main window, the data module and the long-lived windows in a fixed order.
#include "BrowserView.h"
#include "DataModule.h"
#include "ErrorGuard.h"
#include "ExamForms.h"
#include "LumoraApplication.h"
#include "MainForm.h"
#include "MaintenanceForms.h"
#include "ProblemForm.h"
#include "RecordForms.h"
#include "SingleInstance.h"
#include "Splash.h"

namespace {

template <class Form>
void create(Form *&global)
{
    Guarded([&] { global = new Form; });
}

void createForms()
{
    create(frmSplash);
    create(Frm_Main);
    Guarded([] {
        Dm_Sqlite = new TDm_Sqlite;
        Dm_Sqlite->DataModuleCreate();
    });
    create(Frm_PeopleMachineLogin);
    create(Frm_PeopleMachineType);
    create(Frm_data_bak);
    create(Frm_data_huiF);
    create(Frm_Problem_Search);
    create(Frm_Knowledge);
    create(Frm_Feedback);
    create(Frm_SetDate);
    create(Frm_Problem);
}

void destroyForms()
{
    // Practice windows still open go first: their browser views must close
    // before the application does.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *practice = qobject_cast<TFrm_Problem *>(window))
            delete practice;
    delete Frm_SetDate;
    delete Frm_Feedback;
    delete Frm_Knowledge;
    delete Frm_Problem_Search;
    delete Frm_data_huiF;
    delete Frm_data_bak;
    delete Frm_PeopleMachineType;
    delete Frm_PeopleMachineLogin;
    delete Frm_Main;
    delete frmSplash;
    delete Dm_Sqlite;   // closes the connection
}

} // namespace

int main(int argc, char **argv)
{
    if (!IsOneInstance())
        return 0;

    registerPageScheme();
    LumoraApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lumora"));

    createForms();
    if (frmSplash) {
        frmSplash->setMainForm(Frm_Main);
        frmSplash->show();
    }
    QApplication::exec();
    destroyForms();
    return 0;
}
