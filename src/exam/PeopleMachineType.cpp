/*
 * Builds the level-choice screen: background pictures, a fixed card of eleven particulars lines, a
 * radio group for the title level, and back and start buttons. FormShow places every child
 * relative to the horizontal middle of the screen, and it runs from the constructor, on each show
 * and on each resize. Starting closes the login screen and this one, deletes any earlier
 * examination window, then makes and shows a new one. It then shows the start messages for the
 * chosen level, watching through a QPointer that the window still exists, because the window frees
 * itself when closed.
 */
#include "exam/PeopleMachineType.h"

#include "exam/PeopleMachineLogin.h"
#include "exam/PeopleMachineMain.h"
#include "shell/Dialogs.h"
#include "shell/ErrorGuard.h"
#include "shell/PictureButton.h"
#include "store/ProgramFolder.h"
#include "shell/UiFont.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

// Null until it is set elsewhere; the destructor clears it only when it points at the instance
// being destroyed.
TFrm_PeopleMachineType *Frm_PeopleMachineType = nullptr;

namespace {
const char *const kParticulars[] = {
    "      姓名：测试考生",
    "      性别：男",
    "准考证号：00000001",
    "报考专业：测试专业",
    "报考级别：测试级别",
    "证件类型：身份证",
    "证件编号：220104198008081111",
    "所在考场：XX大学考场",
    "当前场次：测试场次",
    "所在教室：01教室",
    "所在单位：测试单位",
};

// The fixed 115×51 size matches the geometry FormShow gives both buttons.
PictureButton *speedButton(QWidget *parent, const QString &name, const QString &file, const QString &caption)
{
    return PictureButton::make(parent, name, caption, file, QSize(115, 51));
}
} // namespace

exam::TitleLevel selectedTitleLevel()
{
    // Without a type screen the level falls back to deputy-senior; otherwise only radio index 1
    // means deputy.
    if (!Frm_PeopleMachineType)
        return exam::TitleLevel::Deputy;
    return exam::titleLevelOfIndex(Frm_PeopleMachineType->RzRadioGroup1->itemIndex());
}

TFrm_PeopleMachineType::TFrm_PeopleMachineType(QWidget *parent)
    : ExamScreen(QStringLiteral("Frm_PeopleMachineType"), parent)
{
    Image1 = decorationPicture(this, QStringLiteral("Image1"), QStringLiteral("ExamScreenBg.jpg"));
    Image4 = decorationPicture(this, QStringLiteral("Image4"), QStringLiteral("ExamTypeCard.png"));
    Image2 = decorationPicture(this, QStringLiteral("Image2"), QStringLiteral("ExamTypeHead.png"));
    Image3 = decorationPicture(this, QStringLiteral("Image3"), QStringLiteral("ExamPhoto.png"));

    Label12 = new QLabel(QStringLiteral("卫生专业技术资格考试"), this);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setFont(uiFont(16, true));
    Label12->setAlignment(Qt::AlignCenter);
    Label12->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    // Numbers the labels from 1, so they are named lblParticular1 to lblParticular11, top to
    // bottom.
    int n = 0;
    for (const char *text : kParticulars) {
        auto *label = new QLabel(QString::fromUtf8(text), this);
        label->setObjectName(QStringLiteral("lblParticular%1").arg(++n));
        label->setFont(fangSongFont(19));
        label->setStyleSheet(QStringLiteral("color: #1b2a3a; background: transparent;"));
        particulars << label;
    }

    RzRadioGroup1 = new RadioGroup(QStringLiteral("选择职称"), QStringLiteral("正高级职称"), QStringLiteral("副高级职称"), this);
    RzRadioGroup1->setObjectName(QStringLiteral("RzRadioGroup1"));
    RzRadioGroup1->setFont(uiFont(14));
    RzRadioGroup1->setStyleSheet(QStringLiteral(
        "QGroupBox { background: rgba(255,255,255,215); border: 1px solid #b8cde4; border-radius: 5px; margin-top: 12px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; color: #ff00ff; font-weight: bold; }"
        "QRadioButton { background: transparent; spacing: 6px; }"
        "QRadioButton::indicator { width: 14px; height: 14px; border-radius: 8px; border: 1px solid #7f97b2; background: white; }"
        "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,"
        " stop:0 #1e88e5, stop:0.45 #1e88e5, stop:0.55 white, stop:1 white); border: 1px solid #1565c0; }"));
    // Index 1 preselects the deputy-senior level.
    RzRadioGroup1->setItemIndex(1);

    SpeedButton1 = speedButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("ExamBack.png"), QStringLiteral("返回"));
    SpeedButton2 = speedButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("ExamStart.png"), QStringLiteral("开始考试"));
    connect(SpeedButton1, &PictureButton::clicked, this, Guard([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &PictureButton::clicked, this, Guard([this] { SpeedButton2Click(); }));
    // Gives the children a geometry before the first show, based on whatever width the screen has
    // at construction.
    FormShow();
}

TFrm_PeopleMachineType::~TFrm_PeopleMachineType()
{
    // Another instance being deleted leaves the global pointing at the registered one.
    if (Frm_PeopleMachineType == this)
        Frm_PeopleMachineType = nullptr;
}

void TFrm_PeopleMachineType::showEvent(QShowEvent *event)
{
    ExamScreen::showEvent(event);
    FormShow();
}

void TFrm_PeopleMachineType::resizeEvent(QResizeEvent *event)
{
    ExamScreen::resizeEvent(event);
    FormShow();
}

void TFrm_PeopleMachineType::FormShow()
{
    // Every x is an offset from the middle; with a width of 1024 the middle is 512, so the photo
    // column starts at x 184.
    const int middle = width() / 2;
    Image1->setGeometry(rect());
    Image2->setGeometry(middle - 328, 140, 202, 50);
    // Shares Image2's rectangle and is created after it, so the title is drawn over that picture.
    Label12->setGeometry(middle - 328, 140, 202, 50);
    // The card and the photo column end above the level choice at 450.
    Image3->setGeometry(middle - 328, 190, 202, 260);
    Image4->setGeometry(middle - 106, 140, 420, 310);
    for (int i = 0; i < particulars.size(); ++i)
        particulars.at(i)->setGeometry(middle - 86, 158 + (i * 265) / 10, 390, 24);
    RzRadioGroup1->setGeometry(middle + 65, 450, 250, 70);
    SpeedButton1->setGeometry(middle + 60, 537, 115, 51);
    SpeedButton2->setGeometry(middle + 180, 537, 115, 51);
}

void TFrm_PeopleMachineType::SpeedButton1Click()
{
    // Only closes this screen; the login screen is not touched.
    close();
}

QStringList TFrm_PeopleMachineType::startMessages(exam::TitleLevel level)
{
    // Only the deputy-senior level gets the four-part message; every other level gets the two-part
    // senior one.
    if (level == exam::TitleLevel::Deputy)
        return {QStringLiteral("第一部分单选题\r第二部分是多选题\r第三部分是共用题干单选题\r第四部分是案例分析题"),
                QStringLiteral("单选题：（每题1个得分点）：以下每道考题有五个备选答案，请选择一个最佳答案")};
    return {QStringLiteral("第一部分是多选题\r第二部分是案例分析题"),
            QStringLiteral("多选题：（每题2个得分点）：以下每道考题有五个备选答案，每题至少有2个正确答案，多选、少选、漏选均不得分。")};
}

void TFrm_PeopleMachineType::SpeedButton2Click()
{
    if (Frm_PeopleMachineLogin)
        Frm_PeopleMachineLogin->close();
    close(); // ends the modal loop once this handler returns
    const exam::TitleLevel level = selectedTitleLevel();

    // One examination at a time: the scratch tables hold one paper, and a window
    // left over from the last one would page and answer in the new one.
    delete Frm_PeopleMachineMain;
    // Shown over the window that runs modally (the main window), which would
    // block a window of its own; as its child it stays usable and above it.
    QWidget *modal = QApplication::activeModalWidget();
    // The new window gets a parent only when a modal widget exists and is visible; otherwise it is
    // a top-level window.
    auto *window = new TFrm_PeopleMachineMain(modal && modal->isVisible() ? modal : nullptr);
    Frm_PeopleMachineMain = window;
    // Tracks the window so that its deletion during show or during the messages is noticed rather
    // than followed by use of a freed pointer.
    QPointer<TFrm_PeopleMachineMain> alive(window);
    window->show(); // draws the paper and builds page 1
    // The window may already be gone after show, for example if it was closed while it built its
    // first page.
    if (!alive)
        return;
    // The messages of the level are shown one after another, in list order.
    for (const QString &message : startMessages(level))
        InfoDlg(message);
    // Checked again because the window can be closed while the messages are up.
    if (alive) {
        window->raise();
        window->activateWindow();
    }
}
