#pragma once
#include <QDialog>
#include <QPointer>

class PictureButton;
class QLabel;
class QTableWidget;
class TFrm_PeopleMachineMain;

// The score report: one row per section of the paper just handed in. Its
// button, or its close picture, turns the examination window's answer sheet
// into the result sheet and closes it. Created at start, shown modally once per
// hand-in.
class TFrm_Knowledge : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 553;
    static constexpr int ClientHeight = 284;

    explicit TFrm_Knowledge(QWidget *parent = nullptr);
    ~TFrm_Knowledge() override;

    QWidget *rzpnlTop = nullptr;
    QLabel *imgLogo = nullptr;
    QLabel *lblTitle = nullptr;
    PictureButton *imgClose = nullptr;
    QTableWidget *grdScore = nullptr;
    QWidget *rzpnlBottom = nullptr;
    PictureButton *SpeedButton1 = nullptr; // "查看试卷答题情况"

    // Shows the report modally over the examination window whose sheet it
    // repaints, and returns when it has closed.
    void showFor(TFrm_PeopleMachineMain *examWindow);

    void FormShow();
    void SpeedButton1Click();
    void imgCloseClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<TFrm_PeopleMachineMain> m_exam;
};

extern TFrm_Knowledge *Frm_Knowledge;
