#pragma once
#include "exam/ExamWidgets.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The login screen of the examination: full screen, the title, the
// admission-number field and the two buttons. It lives for the whole run and
// is only shown and hidden. The admission number is never read.
class TFrm_PeopleMachineLogin : public ExamScreen
{
    Q_OBJECT
public:
    explicit TFrm_PeopleMachineLogin(QWidget *parent = nullptr);
    ~TFrm_PeopleMachineLogin() override;

    QLabel *Image1 = nullptr;  // background
    QLabel *Image2 = nullptr;  // upper banner
    QLabel *Image3 = nullptr;  // lower left
    QLabel *Image4 = nullptr;  // lower right
    QLabel *Label1 = nullptr;  // title
    QLabel *Label2 = nullptr;  // "准考证号："
    QLineEdit *Edit1 = nullptr;
    QPushButton *RzBitBtn1 = nullptr; // "登录考场"
    QPushButton *RzBitBtn2 = nullptr; // "退出考场"

    void FormShow();
    void RzBitBtn1Click();
    void RzBitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

extern TFrm_PeopleMachineLogin *Frm_PeopleMachineLogin;

// The style of the program's push buttons on the examination screens.
QString examButtonStyle();
