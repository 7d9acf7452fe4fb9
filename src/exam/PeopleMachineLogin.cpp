/*
 * The full-screen login screen. Its controls are created once and positioned by FormShow, which
 * runs at construction, on every show and on every resize. The enter button opens the level-choice
 * screen modally above this one; the exit button closes it. examButtonStyle supplies the blue
 * push-button style used on these screens.
 */
#include "exam/PeopleMachineLogin.h"

#include "exam/PeopleMachineType.h"
#include "shell/ErrorGuard.h"
#include "shell/PictureButton.h"
#include "shell/UiFont.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrm_PeopleMachineLogin *Frm_PeopleMachineLogin = nullptr;

// A blue vertical gradient, lighter on hover and a flat dark blue while pressed.
QString examButtonStyle()
{
    return QStringLiteral(
        "QPushButton { color: white; border: 1px solid #1565c0; border-radius: 4px;"
        "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #42a5f5, stop:1 #1e88e5); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #64b5f6, stop:1 #2196f3); }"
        "QPushButton:pressed { background: #1565c0; }");
}

TFrm_PeopleMachineLogin::TFrm_PeopleMachineLogin(QWidget *parent)
    : ExamScreen(QStringLiteral("Frm_PeopleMachineLogin"), parent)
{
    // Created first, so the background lies beneath every later sibling widget.
    Image1 = decorationPicture(this, QStringLiteral("Image1"), QStringLiteral("ExamScreenBg.jpg"));
    Image2 = decorationPicture(this, QStringLiteral("Image2"), QStringLiteral("ExamLoginBanner.png"));
    Image3 = decorationPicture(this, QStringLiteral("Image3"), QStringLiteral("ExamLoginNotice.png"));
    Image4 = decorationPicture(this, QStringLiteral("Image4"), QStringLiteral("ExamLoginRules.png"));

    Label1 = new QLabel(QStringLiteral("卫生专业技术资格考试"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(uiFont(32));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: black; background: transparent;"));

    Label2 = new QLabel(QStringLiteral("准考证号："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(uiFont(14));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setStyleSheet(QStringLiteral("background: transparent;"));

    // The admission number field starts filled in.
    Edit1 = new QLineEdit(QStringLiteral("00000000001"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(uiFont(16));
    Edit1->setFrame(false);
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; padding-left: 4px; }"));

    RzBitBtn1 = new QPushButton(QStringLiteral("登录考场"), this);
    RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
    RzBitBtn2 = new QPushButton(QStringLiteral("退出考场"), this);
    RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
    for (QPushButton *button : {RzBitBtn1, RzBitBtn2}) {
        button->setFont(uiFont(14, true));
        button->setCursor(Qt::PointingHandCursor);
        // Inside a QDialog, push buttons default to auto-default; turning that off stops Enter in
        // the edit field from pressing a button.
        button->setAutoDefault(false);
        button->setStyleSheet(examButtonStyle());
    }
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { Guarded([this] { RzBitBtn1Click(); }); });
    connect(RzBitBtn2, &QPushButton::clicked, this, [this] { Guarded([this] { RzBitBtn2Click(); }); });
    // Places the controls once before the first show, when the width is still the constructor's
    // 1024.
    FormShow();
}

TFrm_PeopleMachineLogin::~TFrm_PeopleMachineLogin()
{
    if (Frm_PeopleMachineLogin == this)
        Frm_PeopleMachineLogin = nullptr;
}

void TFrm_PeopleMachineLogin::showEvent(QShowEvent *event)
{
    ExamScreen::showEvent(event);
    // The full-screen size is known only once the window is shown, so the layout is redone here.
    FormShow();
}

void TFrm_PeopleMachineLogin::resizeEvent(QResizeEvent *event)
{
    ExamScreen::resizeEvent(event);
    // Every size change re-centres the content.
    FormShow();
}

void TFrm_PeopleMachineLogin::FormShow()
{
    // The content is centred: each control's left edge is half the width plus
    // its own offset; tops and sizes are fixed.
    const int middle = width() / 2;
    // Example for width 1024: middle is 512, the banner spans 132 to 892, the field spans 512 to
    // 712, and the exit button sits at 618.
    Image1->setGeometry(rect());
    Image2->setGeometry(middle - 380, 40, 760, 270);
    Image3->setGeometry(middle - 379, 330, 369, 210);
    Image4->setGeometry(middle + 10, 330, 369, 210);
    Label1->setGeometry(middle - 190, 92, 380, 44);
    Label2->setGeometry(middle - 77, 218, 74, 24);
    Edit1->setGeometry(middle, 216, 200, 28);
    RzBitBtn1->setGeometry(middle, 263, 94, 32);
    RzBitBtn2->setGeometry(middle + 106, 263, 94, 32);
}

void TFrm_PeopleMachineLogin::RzBitBtn1Click()
{
    // Nothing happens when the level-choice window has not been created.
    if (!Frm_PeopleMachineType)
        return;
    // Naming this screen as owner makes ExamScreen show the level choice above it, instead of
    // above whatever widget happens to be modal.
    Frm_PeopleMachineType->setOwnerWindow(this);
    // Blocks until the level choice closes.
    Frm_PeopleMachineType->exec();
}

void TFrm_PeopleMachineLogin::RzBitBtn2Click()
{
    // Closing the login screen is how the candidate leaves the examination.
    close();
}
