/*
 * The restore dialog's handlers. Browsing accepts only a file whose path contains the backup
 * marker. "确定" checks the trimmed path again and passes it to DataTransfer::restoreDatabase, then
 * either reports success and closes, or logs and reports the failure while the dialog stays open.
 */
#include "maintenance/DataHuiFForm.h"

#include "maintenance/DataTransfer.h"
#include "shell/Dialogs.h"
#include "store/DataModule.h"

#include <QLineEdit>

TFrm_data_huiF::TFrm_data_huiF(QWidget *parent)
    : DataFileDialog(QStringLiteral("Frm_data_huiF"), QStringLiteral("数据还原"), QStringLiteral("DataHuiF_Bg.png"),
                     parent)
{
    // What a restore killed midway left beside the bank goes at the next start.
    DataTransfer::removeRestoreLeftovers();
}

void TFrm_data_huiF::SpeedButton1Click()
{
    const QString path = ExecuteOpenDialog(this, DataTransfer::fileFilter(), lastFolder());
    if (path.isEmpty())
        return;
    // The marker is searched for in the whole path, folders included, and the match is
    // case-sensitive.
    if (!path.contains(DataTransfer::backupMarker())) {
        InfoDlg(QStringLiteral("请恢复您备份的文件！"));
        return;
    }
    Edit1->setText(path);
}

void TFrm_data_huiF::SpeedButton2Click()
{
    const QString path = Edit1->text().trimmed();
    if (path.isEmpty()) {
        InfoDlg(QStringLiteral("请选择恢复路径！"));
        return;
    }
    // Checked again because Edit1 stays editable here, so typed text never went through the browse
    // check.
    if (!path.contains(DataTransfer::backupMarker())) {
        InfoDlg(QStringLiteral("请恢复您备份的文件！"));
        return;
    }
    try {
        if (!Dm_Sqlite)
            throw std::runtime_error("no data module");
        DataTransfer::restoreDatabase(*Dm_Sqlite, path);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("数据还原失败 ") + path, QString::fromUtf8(error.what()));
        InfoDlg(QStringLiteral("恢复失败，请重试!"));
        return;
    }
    InfoDlg(QStringLiteral("成功恢复数据！"));
    accept();
}
