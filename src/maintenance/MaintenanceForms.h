#pragma once
#include "shell/CaptionedDialog.h"

// The backup and restore dialogs, shown modally from the home view.
class TFrm_data_bak : public CaptionedDialog
{
public:
    explicit TFrm_data_bak(QWidget *parent = nullptr)
        : CaptionedDialog(QStringLiteral("Frm_data_bak"), QStringLiteral("数据备份"), parent) {}
};

class TFrm_data_huiF : public CaptionedDialog
{
public:
    explicit TFrm_data_huiF(QWidget *parent = nullptr)
        : CaptionedDialog(QStringLiteral("Frm_data_huiF"), QStringLiteral("数据还原"), parent) {}
};

extern TFrm_data_bak *Frm_data_bak;
extern TFrm_data_huiF *Frm_data_huiF;
