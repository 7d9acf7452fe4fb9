/*
 * Implements the error-report dialog. The question constructor builds the form: background,
 * question panel, ten reason boxes, free text and two buttons. The first show loads the question's
 * preview and any earlier local report, and "确定" stores the report locally, sends it and closes.
 * openFor points the global Frm_Feedback at the open dialog for the length of the modal run and
 * then restores the start-up instance. While the send runs, m_sending blocks a second click,
 * reject and closing, and setSending pairs the busy-cursor override with its restore.
 */
#include "records/FeedbackForm.h"

#include "pages/view/BrowserView.h"
#include "pages/view/PageLoad.h"
#include "records/DialogParts.h"
#include "records/QuestionPreview.h"
#include "records/RemoteFeedback.h"
#include "shell/AppGlobals.h"
#include "shell/Dialogs.h"
#include "shell/ErrorGuard.h"
#include "shell/PictureButton.h"
#include "shell/ProcessLog.h"
#include "shell/UiFont.h"
#include "shell/WindowPlacement.h"
#include "store/DataModule.h"
#include "store/UserRecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

// Points at the start-up instance except while openFor runs. The destructor resets it when it
// points at the dialog being destroyed.
TFrm_Feedback *Frm_Feedback = nullptr;

namespace {

// Places of the reasons; the background picture draws each caption to the
// right of its box (tools/art/RecordPictures.cpp uses the same places).
constexpr int kLeftColumn = 21;
// The x of the left and right columns of reason boxes, the y of the first row, and the vertical
// step between rows.
constexpr int kRightColumn = 259;
constexpr int kFirstRow = 321;
constexpr int kRowStep = 24;
constexpr int kBoxWidth = 225;
constexpr int kBoxHeight = 20;

// A reason's check box. Its caption is part of the background picture, so the
// box covers its caption and a click anywhere on it ticks the box, as a click
// on a caption does.
class ReasonBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    // The default hit test covers only the indicator and the box's own text. Since the text is
    // empty when the picture is shown, the whole rectangle is made clickable instead.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

} // namespace

// A function-local static, built once on the first call. buildForm pairs captions[i] with
// reasonColumns()[i] and m_reasons[i], so all three must keep the same order.
const std::array<QString, TFrm_Feedback::ReasonCount> &TFrm_Feedback::reasonCaptions()
{
    static const std::array<QString, ReasonCount> captions = {
        QStringLiteral("试题图片不显示"),     QStringLiteral("试题不在考试大纲范围内"), QStringLiteral("试题不属于本学科"),
        QStringLiteral("试题过于陈旧"),       QStringLiteral("试题有错别字"),           QStringLiteral("解题思路与题干不符"),
        QStringLiteral("解题思路图片不显示"), QStringLiteral("解题思路与答案相互矛盾"), QStringLiteral("解题思路有错别字"),
        QStringLiteral("试题与其他试题重复"),
    };
    return captions;
}

TFrm_Feedback::TFrm_Feedback(QWidget *parent)
    : QDialog(parent)
{
    // This constructor builds no widgets, so the start-up instance keeps null member pointers.
    // This is why setSending checks the buttons and showEvent returns early without a question.
    setObjectName(QStringLiteral("Frm_Feedback"));
    setWindowTitle(QStringLiteral("错题反馈"));
    setFixedSize(ClientWidth, ClientHeight);
}

TFrm_Feedback::TFrm_Feedback(const Records::QuestionRef &question, QWidget *parent)
    : TFrm_Feedback(parent)
{
    m_question = question;
    m_hasQuestion = true;
    buildForm();
}

TFrm_Feedback::~TFrm_Feedback()
{
    if (Frm_Feedback == this)
        Frm_Feedback = nullptr;
}

void TFrm_Feedback::buildForm()
{
    setFont(uiFont(13));

    Image1 = new PictureButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The background covers the whole client area and is created first, so later widgets stack
    // above it. A click on it that no other widget takes closes the dialog through Image1Click.
    Image1->setGeometry(rect());
    const bool pictured = DialogParts::loadBackground(Image1, QStringLiteral("FeedbackBg.png"));
    connect(Image1, &PictureButton::clicked, this, Guard([this] { Image1Click(); }));

    const DialogParts::QuestionPanel shown = DialogParts::questionPanel(this, QStringLiteral("Wb_ErrorProblem"));
    Panel1 = shown.panel;
    Wb_ErrorProblem = shown.view;

    // Addresses of the named member fields, in the order of the captions, so the loop fills each
    // named field and m_reasons in one pass.
    QCheckBox **fields[ReasonCount] = {&ck_image_not_show, &ck_not_in_outline, &ck_not_in_subject, &ck_old_problem,
                                      &ck_error_word,     &ck_train_not_stem, &ck_train_not_image, &ck_train_not_answer,
                                      &ck_train_error_word, &ck_repeat_problem};
    const auto &columns = UserRecords::reasonColumns();
    for (int i = 0; i < ReasonCount; ++i) {
        auto *box = new ReasonBox(this);
        box->setObjectName(QStringLiteral("ck_") + columns[i]);
        // Worked example: boxes 0 to 4 go in the left column at y 321, 345, 369, 393 and 417. Box
        // 7 goes in the right column at 321 + (7 % 5) * 24 = 369.
        box->setGeometry(i < 5 ? kLeftColumn : kRightColumn, kFirstRow + (i % 5) * kRowStep, kBoxWidth, kBoxHeight);
        box->setAccessibleName(reasonCaptions()[i]);
        box->setCursor(Qt::PointingHandCursor);
        // Without the picture the boxes carry their captions themselves.
        if (!pictured)
            box->setText(reasonCaptions()[i]);
        *fields[i] = box;
        m_reasons[i] = box;
    }
    // Without the picture, the captions it would paint become plain labels placed where the
    // picture draws them.
    if (!pictured) {
        const struct
        {
            const char *text;
            QRect place;
        } captions[] = {{"其他错误反馈", {21, 300, 200, 18}},
                        {"错误的附加说明", {498, 298, 200, 18}},
                        {"感谢您对我们的支持和帮助, 您反馈的问题我们将尽快处理, 并进行定期更新, 更新完成之后, 您所反馈的问题将修改正确。",
                         {21, 446, 770, 20}}};
        for (const auto &caption : captions) {
            auto *label = new QLabel(QString::fromUtf8(caption.text), this);
            label->setGeometry(caption.place);
            // The labels let mouse events through to the widget beneath them, so a click on a
            // label acts like a click on the background.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setGeometry(498, 318, 489, 113);
    Memo1->setFont(uiFont(14));

    SpeedButton1 = DialogParts::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("确定"), {797, 475, 90, 30});
    SpeedButton2 = DialogParts::button(this, QStringLiteral("SpeedButton2"), QStringLiteral("取消"), {897, 475, 90, 30});
    connect(SpeedButton1, &QPushButton::clicked, this, Guard([this](bool) { SpeedButton1Click(); }));
    connect(SpeedButton2, &QPushButton::clicked, this, Guard([this](bool) { SpeedButton2Click(); }));
}

void TFrm_Feedback::openFor(QWidget *owner, const Records::QuestionRef &question)
{
    // The start-up instance stays the global's value outside an opening.
    TFrm_Feedback *const startUpInstance = Frm_Feedback;
    // The QPointer becomes null if the dialog is destroyed during exec, and deleting a null
    // pointer then does nothing.
    QPointer<TFrm_Feedback> dialog = new TFrm_Feedback(question, owner);
    Frm_Feedback = dialog;
    dialog->exec();
    delete dialog;   // closing frees the dialog
    // Restores the global so that the start-up instance is the value again after the dialog is
    // gone.
    Frm_Feedback = startUpInstance;
}

void TFrm_Feedback::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show of a dialog with a question loads anything, so a later show keeps
    // whatever the user has ticked or typed.
    if (m_shownOnce || !m_hasQuestion)
        return;
    m_shownOnce = true;
    centreOnScreen(this);
    Guarded([this] { FormShow(); });
}

void TFrm_Feedback::FormShow()
{
    // Without the data module, the form stays empty.
    if (!Dm_Sqlite)
        return;
    Connection &c = Dm_Sqlite->UniConnection_Lm;
    WBLoadHTML(Wb_ErrorProblem, QuestionPreview::body(c, m_question));

    // An earlier report of the question: its ticks and text.
    const std::optional<UserRecords::ErrorReport> earlier = UserRecords::errorReportOf(c, m_question.levelId, m_question.code);
    IfExist = earlier ? 1 : 0;
    // A question with no earlier report gets a default-constructed ErrorReport, so the boxes and
    // the text take that report's values rather than keeping stale ones.
    const UserRecords::ErrorReport report = earlier.value_or(UserRecords::ErrorReport());
    for (int i = 0; i < ReasonCount; ++i)
        m_reasons[i]->setChecked(report.reasons[i]);
    Memo1->setPlainText(report.content);
}

void TFrm_Feedback::SpeedButton1Click()
{
    // Ignores a click that arrives while a send is already running.
    if (m_sending)
        return;
    UserRecords::ErrorReport local;
    for (int i = 0; i < ReasonCount; ++i)
        local.reasons[i] = m_reasons[i]->isChecked();
    local.content = Memo1->toPlainText();
    // The local report first: if it cannot be stored, the error box tells why,
    // nothing is sent and the dialog stays open.
    UserRecords::saveErrorReport(Dm_Sqlite->UniConnection_Lm, m_question.levelId, m_question.code, local);

    RemoteFeedback::Report remote;
    remote.lei = QStringLiteral("医药高级");
    remote.xueke = kemu;
    remote.firstRow1 = first_Row1;
    remote.reasons = local.reasons;
    remote.content = local.content;
    remote.levelId = m_question.levelId;
    remote.levelType = m_question.code;

    // The flag and the disabled buttons are set before the signal, so anything connected to
    // sendingStarted sees the dialog as sending. The flag is cleared only after send returns.
    setSending(true);
    emit sendingStarted();
    const RemoteFeedback::Outcome outcome = RemoteFeedback::send(remote);
    setSending(false);

    if (outcome.sent) {
        InfoDlg(QStringLiteral("错题反馈成功！"));
    } else {
        // A failure to log is swallowed, so the user still gets the message box and the dialog
        // still closes.
        try {
            ProcessLog(QStringLiteral("错题反馈失败：") + outcome.error);
        } catch (const std::exception &) {
            // Without a log folder the reason is not kept; the user is told all the same.
        }
        InfoDlg(QStringLiteral("错题反馈失败！"));
    }
    // The dialog closes after either outcome; the local report was already stored.
    accept();
}

void TFrm_Feedback::SpeedButton2Click()
{
    reject();
}

void TFrm_Feedback::Image1Click()
{
    reject();
}

void TFrm_Feedback::setSending(bool on)
{
    m_sending = on;
    if (SpeedButton1)
        SpeedButton1->setEnabled(!on);
    if (SpeedButton2)
        SpeedButton2->setEnabled(!on);
    // Override cursors stack, so each setSending(true) must be matched by one setSending(false),
    // as SpeedButton1Click does around the send.
    if (on)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Escape, "取消" and the background click all arrive here, so this one check blocks each of them
// during a send.
void TFrm_Feedback::reject()
{
    // While the report is on its way the dialog waits for the outcome.
    if (m_sending)
        return;
    QDialog::reject();
}

void TFrm_Feedback::closeEvent(QCloseEvent *event)
{
    if (m_sending) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
