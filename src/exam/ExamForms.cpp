#include "ExamForms.h"

TFrm_PeopleMachineLogin *Frm_PeopleMachineLogin = nullptr;
TFrm_PeopleMachineType *Frm_PeopleMachineType = nullptr;
TFrm_Knowledge *Frm_Knowledge = nullptr;

TFrm_PeopleMachineLogin::TFrm_PeopleMachineLogin(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_PeopleMachineLogin"));
    setWindowTitle(QStringLiteral("Lumora"));
}

TFrm_PeopleMachineType::TFrm_PeopleMachineType(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_PeopleMachineType"));
    setWindowTitle(QStringLiteral("Lumora"));
}

TFrm_Knowledge::TFrm_Knowledge(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Knowledge"));
    setWindowTitle(QStringLiteral("考试成绩"));
}
