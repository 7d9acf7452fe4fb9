#pragma once
#include <QDialog>

// The examination's long-lived windows: the login screen, the level choice
// and the score report. They are created at start and live until exit.
class TFrm_PeopleMachineLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_PeopleMachineLogin(QWidget *parent = nullptr);
};

class TFrm_PeopleMachineType : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_PeopleMachineType(QWidget *parent = nullptr);
};

class TFrm_Knowledge : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_Knowledge(QWidget *parent = nullptr);
};

extern TFrm_PeopleMachineLogin *Frm_PeopleMachineLogin;
extern TFrm_PeopleMachineType *Frm_PeopleMachineType;
extern TFrm_Knowledge *Frm_Knowledge;
