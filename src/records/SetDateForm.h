#pragma once
#include <QDateEdit>
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QWidget;

// The date picker of the examination-date dialog: the date is chosen in a
// drop-down calendar (in Chinese, weeks from Monday), never typed.
class DatePicker : public QDateEdit
{
    Q_OBJECT
public:
    explicit DatePicker(QWidget *parent = nullptr);
};

// "设置考试日期": the user picks the date of the examination. "确定" stores it
// (the table holds one row), updates the home view's countdown, confirms and
// closes; "取消" closes without storing. One instance, created at start.
class TFrm_SetDate : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 389;
    static constexpr int ClientHeight = 63;

    explicit TFrm_SetDate(QWidget *parent = nullptr);

    // The home view's countdown label that a saved date updates; the dialog is
    // centred on that label's window.
    void setCountdownLabel(QLabel *label);

    DatePicker *Dk_SetDate = nullptr;
    QPushButton *AeroButton1 = nullptr;   // "确定"
    QPushButton *AeroButton2 = nullptr;   // "取消"

    void FormShow();
    void AeroButton1Click();
    void AeroButton2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QLabel> m_countdown;
};

extern TFrm_SetDate *Frm_SetDate;
