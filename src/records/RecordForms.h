#pragma once
#include <QDialog>

// Long-lived windows of the study records: the question search, the error
// report and the examination date.
class TFrm_Problem_Search : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_Problem_Search(QWidget *parent = nullptr);
};

class TFrm_Feedback : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_Feedback(QWidget *parent = nullptr);
};

class TFrm_SetDate : public QDialog
{
    Q_OBJECT
public:
    explicit TFrm_SetDate(QWidget *parent = nullptr);
};

extern TFrm_Problem_Search *Frm_Problem_Search;
extern TFrm_Feedback *Frm_Feedback;
extern TFrm_SetDate *Frm_SetDate;
