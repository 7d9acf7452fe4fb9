#pragma once
#include "maintenance/DataFileDialog.h"

// The restore dialog "数据还原": the user picks a backup in the open dialog and
// "确定" puts it in place of the question bank and reopens the bank. The dialog
// is accepted only after a successful restore; its opener then refreshes what
// it shows from the restored records.
class TFrm_data_huiF : public DataFileDialog
{
    Q_OBJECT
public:
    explicit TFrm_data_huiF(QWidget *parent = nullptr);

    // Browse: a file whose path lacks "Lumora医药软件数据备份" is refused with
    // "请恢复您备份的文件！" and Edit1 keeps what it had.
    void SpeedButton1Click() override;
    // "确定": "请选择恢复路径！" without a path; the file named in Edit1 (browsed
    // or typed, under the same name rule) is checked before anything is
    // replaced; "成功恢复数据！" once the bank is open on it, else
    // "恢复失败，请重试!" with the bank unchanged and open.
    void SpeedButton2Click() override;
};
