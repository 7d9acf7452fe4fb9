/*
 * The backup dialog's two handlers. Browsing fills Edit1 with a save path, proposed from today's
 * date in the last folder. "确定" passes the trimmed path to DataTransfer::backupDatabase and then
 * either reports success and closes, or logs and reports the failure while the dialog stays open.
 */
#include "maintenance/DataBakForm.h"

#include "maintenance/DataTransfer.h"
#include "shell/Dialogs.h"
#include "store/DataModule.h"

#include <QDate>
#include <QLineEdit>

TFrm_data_bak::TFrm_data_bak(QWidget *parent)
    : DataFileDialog(QStringLiteral("Frm_data_bak"), QStringLiteral("数据备份"), QStringLiteral("DataBak_Bg.png"),
                     parent)
{
    // A path gets into Edit1 only through the save dialog, not by typing.
    Edit1->setReadOnly(true);
}

void TFrm_data_bak::SpeedButton1Click()
{
    const QString path = ExecuteSaveDialog(this, DataTransfer::fileFilter(),
                                           DataTransfer::proposedBackupName(QDate::currentDate()), lastFolder());
    if (!path.isEmpty())
        Edit1->setText(path);
}

void TFrm_data_bak::SpeedButton2Click()
{
    const QString path = Edit1->text().trimmed();
    if (path.isEmpty()) {
        InfoDlg(QStringLiteral("请选择备份路径！"));
        return;
    }
    try {
        // A missing data module is turned into an exception, so it takes the same log-and-report
        // path as a failed copy.
        if (!Dm_Sqlite)
            throw std::runtime_error("no data module");
        DataTransfer::backupDatabase(*Dm_Sqlite, path);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("数据备份失败 ") + path, QString::fromUtf8(error.what()));
        InfoDlg(QStringLiteral("备份失败，请重试！"));
        return;
    }
    InfoDlg(QStringLiteral("备份成功！"));
    accept();
}
