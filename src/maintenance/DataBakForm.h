#pragma once
#include "maintenance/DataFileDialog.h"

// The backup dialog "数据备份": the user picks a file in the save dialog and
// "确定" writes a checked, encrypted copy of the question bank there.
class TFrm_data_bak : public DataFileDialog
{
    Q_OBJECT
public:
    explicit TFrm_data_bak(QWidget *parent = nullptr);

    // Browse: the save dialog proposes "Lumora医药软件数据备份" + today's
    // date; the chosen path goes into Edit1.
    void SpeedButton1Click() override;
    // "确定": "请选择备份路径！" without a path; else the copy, then
    // "备份成功！" and the dialog closes, or "备份失败，请重试！" and it stays.
    void SpeedButton2Click() override;
};
