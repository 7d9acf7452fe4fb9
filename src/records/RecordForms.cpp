#include "RecordForms.h"

TFrm_Problem_Search *Frm_Problem_Search = nullptr;
TFrm_Feedback *Frm_Feedback = nullptr;
TFrm_SetDate *Frm_SetDate = nullptr;

TFrm_Problem_Search::TFrm_Problem_Search(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Problem_Search"));
    setWindowTitle(QStringLiteral("试题查找"));
}

TFrm_Feedback::TFrm_Feedback(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Feedback"));
    setWindowTitle(QStringLiteral("错题反馈"));
}

TFrm_SetDate::TFrm_SetDate(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_SetDate"));
    setWindowTitle(QStringLiteral("设置考试日期"));
}
