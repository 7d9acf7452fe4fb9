#include "MaintenanceForms.h"

TFrm_data_bak *Frm_data_bak = nullptr;
TFrm_data_huiF *Frm_data_huiF = nullptr;

TFrm_data_bak::TFrm_data_bak(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_data_bak"));
    setWindowTitle(QStringLiteral("数据备份"));
}

TFrm_data_huiF::TFrm_data_huiF(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_data_huiF"));
    setWindowTitle(QStringLiteral("数据还原"));
}
