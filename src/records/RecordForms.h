#pragma once
#include "shell/CaptionedDialog.h"

// Long-lived windows of the study records: the question search, the error
// report and the examination date.
class TFrm_Problem_Search : public CaptionedDialog
{
public:
    explicit TFrm_Problem_Search(QWidget *parent = nullptr)
        : CaptionedDialog(QStringLiteral("Frm_Problem_Search"), QStringLiteral("试题查找"), parent) {}
};

class TFrm_Feedback : public CaptionedDialog
{
public:
    explicit TFrm_Feedback(QWidget *parent = nullptr)
        : CaptionedDialog(QStringLiteral("Frm_Feedback"), QStringLiteral("错题反馈"), parent) {}
};

class TFrm_SetDate : public CaptionedDialog
{
public:
    explicit TFrm_SetDate(QWidget *parent = nullptr)
        : CaptionedDialog(QStringLiteral("Frm_SetDate"), QStringLiteral("设置考试日期"), parent) {}
};

extern TFrm_Problem_Search *Frm_Problem_Search;
extern TFrm_Feedback *Frm_Feedback;
extern TFrm_SetDate *Frm_SetDate;
