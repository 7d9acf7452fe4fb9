/*
 * Implements the frameless question-search dialog. The constructor lays out a draggable title band
 * with a close picture, the text field, three kind boxes, a result line and two buttons, and every
 * show clears the text and the result line. "查找试题" collects the ticked kinds and normalises the
 * text. A text too short to search is refused, and the last hits are cleared. Otherwise the stored
 * hits are replaced and their count is shown. A database exception is logged and the user gets a
 * message box.
 */
#include "records/ProblemSearchForm.h"

#include "records/DialogParts.h"
#include "shell/Dialogs.h"
#include "shell/ErrorGuard.h"
#include "shell/PictureButton.h"
#include "shell/ProcessLog.h"
#include "shell/UiFont.h"
#include "shell/WindowDrag.h"
#include "shell/WindowPlacement.h"
#include "store/ProgramFolder.h"
#include "store/DataModule.h"
#include "store/UserRecords.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrm_Problem_Search *Frm_Problem_Search = nullptr;

namespace {

// All three kind boxes share the row at y 124 and are 110 wide. With lefts of 38, 148 and 258 they
// sit side by side, and each starts ticked.
QCheckBox *kindBox(QWidget *parent, const QString &name, const QString &caption, int left)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(left, 124, 110, 24);
    box->setChecked(true);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

} // namespace

TFrm_Problem_Search::TFrm_Problem_Search(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Frm_Problem_Search"));
    setWindowTitle(QStringLiteral("试题查找"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(uiFont(13));

    auto *background = new PictureButton(this);
    background->setObjectName(QStringLiteral("Image1"));
    background->setGeometry(rect());
    DialogParts::loadBackground(background, QStringLiteral("SearchBg.png"));

    rzpnlTop = new WindowDragArea(this);   // a press moves the dialog
    rzpnlTop->setObjectName(QStringLiteral("rzpnlTop"));
    rzpnlTop->setGeometry(0, 0, ClientWidth, 34);
    auto *band = new PictureButton(rzpnlTop);
    band->setObjectName(QStringLiteral("Image2"));
    band->setGeometry(rzpnlTop->rect());
    // The band lets mouse events through, so a press reaches rzpnlTop beneath it and drags the
    // dialog.
    band->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!DialogParts::loadBackground(band, QStringLiteral("TitleBar.png")))
        band->setStyleSheet(QStringLiteral("background:#175ca8;"));

    Label2 = new QLabel(QStringLiteral("试题查询"), rzpnlTop);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(uiFont(14, true));
    Label2->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Label2->setGeometry(12, 7, 200, 20);
    // The title text lets presses through as well, so a press on it also drags the dialog.
    Label2->setAttribute(Qt::WA_TransparentForMouseEvents);

    imgClose = new PictureButton(rzpnlTop);
    imgClose->setObjectName(QStringLiteral("imgClose"));
    imgClose->setGeometry(ClientWidth - 33, 6, 27, 22);
    imgClose->setToolTip(QStringLiteral("关闭"));
    imgClose->setAccessibleName(QStringLiteral("关闭"));
    imgClose->setFallback(QStringLiteral("×"), QColor(0x17, 0x5c, 0xa8));
    imgClose->setHandCursor(true);
    imgClose->tryLoadPicture(ImagesPath() + QStringLiteral("imgClose_1.png"));   // else the drawn cross
    connect(imgClose, &PictureButton::clicked, this, Guard([this] { imgCloseClick(); }));

    Label1 = new QLabel(QStringLiteral("试题查找内容："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(38, 52, 300, 20);
    Label1->setStyleSheet(QStringLiteral("color:#233345; background: transparent;"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(38, 76, 373, 30);
    Edit1->setFont(uiFont(14));
    Edit1->setPlaceholderText(QStringLiteral("至少输入3个字"));

    RadioProblem = kindBox(this, QStringLiteral("RadioProblem"), QStringLiteral("单选题"), 38);
    MultiProblem = kindBox(this, QStringLiteral("MultiProblem"), QStringLiteral("多选题"), 148);
    ReadProblem = kindBox(this, QStringLiteral("ReadProblem"), QStringLiteral("阅读分析题"), 258);

    lbl_Result = new QLabel(this);
    lbl_Result->setObjectName(QStringLiteral("lbl_Result"));
    lbl_Result->setGeometry(38, 154, 373, 20);
    lbl_Result->setStyleSheet(QStringLiteral("color:#1565C0; background: transparent;"));

    Button1 = DialogParts::button(this, QStringLiteral("Button1"), QStringLiteral("查找试题"), {120, 192, 96, 32});
    Button3 = DialogParts::button(this, QStringLiteral("Button3"), QStringLiteral("关闭查找"), {234, 192, 96, 32});
    // Enter in the text searches.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, Guard([this](bool) { Button1Click(); }));
    connect(Button3, &QPushButton::clicked, this, Guard([this](bool) { Button3Click(); }));
}

// The one instance is reused, so every show, not just the first, centres the dialog and resets it.
void TFrm_Problem_Search::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
    Guarded([this] { FormShow(); });
}

void TFrm_Problem_Search::FormShow()
{
    // The kind boxes are not reset, so the ticks carry over from the last search.
    Edit1->clear();
    lbl_Result->clear();
    Edit1->setFocus();
}

void TFrm_Problem_Search::Button1Click()
{
    // Worked example: with only "多选题" ticked, kinds is just MultipleChoice.
    QList<UserRecords::SearchKind> kinds;
    if (RadioProblem->isChecked())
        kinds << UserRecords::SingleChoice;
    if (MultiProblem->isChecked())
        kinds << UserRecords::MultipleChoice;
    if (ReadProblem->isChecked())
        kinds << UserRecords::Reading;
    // With nothing ticked, no search runs and the previous hits are left as they were.
    if (kinds.isEmpty()) {
        ShowMessage(QStringLiteral("请选择查询范围！"));
        return;
    }

    // Cleared before the search, so a refused or failed search leaves the result line empty.
    lbl_Result->clear();
    try {
        Connection &c = Dm_Sqlite->UniConnection_Lm;
        // The length check runs on the normalised text, not on the raw input.
        const QString text = UserRecords::searchText(Edit1->text());
        if (!UserRecords::longEnoughToSearch(text)) {
            // A refused text is a search that found nothing: the last hits go.
            UserRecords::clearSearchHits(c);
            InfoDlg(QStringLiteral("您输入的查询条件不符合,请重新输入，必须大于2个字！"));
            return;
        }
        // The count chooses the line: 0 gives the nothing-found text, and 5 gives "找到 5
        // 道试题，关闭查找即可查看。".
        const int hits = UserRecords::replaceSearchHits(c, text, kinds);
        lbl_Result->setText(hits > 0 ? QStringLiteral("找到 %1 道试题，关闭查找即可查看。").arg(hits)
                                     : QStringLiteral("没有找到符合条件的试题。"));
    } catch (const std::exception &error) {
        // The text reaches the database bound, so the cause is the database
        // itself (a locked or damaged file): the log keeps it.
        ProcessLog(QStringLiteral("试题查找失败：") + QString::fromUtf8(error.what()));
        InfoDlg(QStringLiteral("您输入的查询条件不符合,请不要输入特殊字符！"));
    }
}

void TFrm_Problem_Search::Button3Click()
{
    // Hides the dialog; the instance stays for the next opening, and the hits stay stored for the
    // collections view.
    close();
}

void TFrm_Problem_Search::imgCloseClick()
{
    close();
}
