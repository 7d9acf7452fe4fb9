#pragma once
#include <QDialog>

// The backup and restore dialogs, shown modally from the home view.
class TFrm_data_bak : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_data_bak(QWidget *parent = nullptr);
};

class TFrm_data_huiF : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_data_huiF(QWidget *parent = nullptr);
};

extern TFrm_data_bak *Frm_data_bak;
extern TFrm_data_huiF *Frm_data_huiF;
