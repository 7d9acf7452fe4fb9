#include "app/kit/Startup.h"

#include "store/DataModule.h"
#include "shell/ErrorGuard.h"
#include "exam/ExamForms.h"
#include "mainwindow/MainForm.h"
#include "maintenance/MaintenanceForms.h"
#include "practice/ProblemForm.h"
#include "records/RecordForms.h"
#include "app/kit/Splash.h"
#include "shell/ProcessLog.h"

#include <QApplication>

namespace {
template <class Form>
void create(Form *&global)
{
    Guarded([&] { global = new Form; });
}

template <class Form>
void destroy(Form *&global)
{
    delete global;
    global = nullptr;
}
} // namespace

void createForms()
{
    create(frmSplash);
    // The splash is up before the rest is made (opening the bank alone takes
    // a while: the key derivation), so the user sees the program start.
    if (frmSplash) {
        frmSplash->show();
        QCoreApplication::processEvents();
    }
    create(Frm_Main);
    Guarded([] {
        Dm_Sqlite = new TDm_Sqlite;
        try {
            Dm_Sqlite->DataModuleCreate();
        } catch (const std::exception &error) {
            ProcessLog(QString::fromUtf8(error.what()));
            throw;
        }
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
    if (frmSplash) {
        frmSplash->setMainForm(Frm_Main);
        frmSplash->startupFinished();
    }
}

void destroyForms()
{
    // Practice and examination windows still open go first: their browser
    // views must close before the application does.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *practice = qobject_cast<TFrm_Problem *>(window))
            delete practice;
    delete Frm_PeopleMachineMain;
    destroy(Frm_SetDate);
    destroy(Frm_Feedback);
    destroy(Frm_Knowledge);
    destroy(Frm_Problem_Search);
    destroy(Frm_data_huiF);
    destroy(Frm_data_bak);
    destroy(Frm_PeopleMachineType);
    destroy(Frm_PeopleMachineLogin);
    destroy(Frm_Main);
    destroy(frmSplash);
    destroy(Dm_Sqlite);   // closes the connection
}
