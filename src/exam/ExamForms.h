#pragma once
#include "shell/CaptionedDialog.h"

// The examination's long-lived windows: the login screen, the level choice
// and the score report. They are created at start and live until exit.
class TFrm_PeopleMachineLogin : public CaptionedDialog
{
public:
    explicit TFrm_PeopleMachineLogin(QWidget *parent = nullptr)
        : CaptionedDialog(QStringLiteral("Frm_PeopleMachineLogin"), QStringLiteral("Lumora"), parent) {}
};

class TFrm_PeopleMachineType : public CaptionedDialog
{
public:
    explicit TFrm_PeopleMachineType(QWidget *parent = nullptr)
        : CaptionedDialog(QStringLiteral("Frm_PeopleMachineType"), QStringLiteral("Lumora"), parent) {}
};

class TFrm_Knowledge : public CaptionedDialog
{
public:
    explicit TFrm_Knowledge(QWidget *parent = nullptr)
        : CaptionedDialog(QStringLiteral("Frm_Knowledge"), QStringLiteral("考试成绩"), parent) {}
};

extern TFrm_PeopleMachineLogin *Frm_PeopleMachineLogin;
extern TFrm_PeopleMachineType *Frm_PeopleMachineType;
extern TFrm_Knowledge *Frm_Knowledge;
