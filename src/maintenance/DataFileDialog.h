#pragma once
#include "shell/CaptionedDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The common face of the backup and restore dialogs: a background picture,
// the label "数据备份文件" before the path edit Edit1, the browse button
// SpeedButton1 right of it, the note on when to back up and restore, and
// "确定" (SpeedButton2) and "取消" (SpeedButton3) at the bottom right.
// Created once at start and reused; Edit1 keeps the last path.
class DataFileDialog : public CaptionedDialog
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 400;
    static constexpr int ClientHeight = 200;

    QLabel *imgBackground = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;

    virtual void SpeedButton1Click() = 0;
    virtual void SpeedButton2Click() = 0;
    void SpeedButton3Click();

protected:
    DataFileDialog(const QString &name, const QString &caption, const QString &background, QWidget *parent);
    void showEvent(QShowEvent *event) override;

    // The folder a file dialog opens in: that of the last path, else home.
    QString lastFolder() const;
    // Writes a failure's reason to the process log; a log that cannot be
    // written is let go (the user has been told already).
    static void logFailure(const QString &what, const QString &reason);
};
