/*
 * Implements the note dialog. The constructor builds the whole form, the first show loads the
 * question's preview and its stored note, and "确定" writes the text box's content as the note while
 * the dialog stays open. openFor points Frm_Notes at the dialog while it runs modally and deletes
 * it afterwards. The destructor resets the global when it still points at that dialog.
 */
#include "records/NotesForm.h"

#include "pages/view/BrowserView.h"
#include "pages/view/PageLoad.h"
#include "records/DialogParts.h"
#include "records/QuestionPreview.h"
#include "shell/Dialogs.h"
#include "shell/ErrorGuard.h"
#include "shell/PictureButton.h"
#include "shell/UiFont.h"
#include "shell/WindowPlacement.h"
#include "store/DataModule.h"
#include "store/UserRecords.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

TFrm_Notes *Frm_Notes = nullptr;

TFrm_Notes::TFrm_Notes(const Records::QuestionRef &question, QWidget *parent)
    : QDialog(parent)
    , m_question(question)
{
    setObjectName(QStringLiteral("Frm_Notes"));
    setWindowTitle(QStringLiteral("笔记"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(uiFont(13));

    // The background is created first so that the later widgets stack above it. Here its clicks
    // are not connected to anything.
    Image1 = new PictureButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    DialogParts::loadBackground(Image1, QStringLiteral("NotesBg.png"));

    const DialogParts::QuestionPanel shown = DialogParts::questionPanel(this, QStringLiteral("WebBrowser1"));
    Panel1 = shown.panel;
    WebBrowser1 = shown.view;

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setGeometry(8, 301, 979, 165);
    Memo1->setFont(uiFont(14));
    Memo1->setPlaceholderText(QStringLiteral("在这里写下您对本题的笔记……"));

    SpeedButton1 = DialogParts::button(this, QStringLiteral("SpeedButton1"), QStringLiteral("确定"), {797, 475, 90, 30});
    SpeedButton2 = DialogParts::button(this, QStringLiteral("SpeedButton2"), QStringLiteral("取消"), {897, 475, 90, 30});
    connect(SpeedButton1, &QPushButton::clicked, this, Guard([this](bool) { SpeedButton1Click(); }));
    connect(SpeedButton2, &QPushButton::clicked, this, Guard([this](bool) { SpeedButton2Click(); }));
}

TFrm_Notes::~TFrm_Notes()
{
    if (Frm_Notes == this)
        Frm_Notes = nullptr;
}

void TFrm_Notes::openFor(QWidget *owner, const Records::QuestionRef &question)
{
    QPointer<TFrm_Notes> dialog = new TFrm_Notes(question, owner);
    // The global is not set back after the run; the destructor makes it null once the dialog is
    // deleted.
    Frm_Notes = dialog;
    dialog->exec();
    // If the dialog was already destroyed during exec, the QPointer is null and the delete does
    // nothing.
    delete dialog;   // closing frees the dialog
}

void TFrm_Notes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show loads, so a later show keeps unsaved edits.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnScreen(this);
    Guarded([this] { FormShow(); });
}

void TFrm_Notes::FormShow()
{
    if (!Dm_Sqlite)
        return;
    Connection &c = Dm_Sqlite->UniConnection_Lm;
    WBLoadHTML(WebBrowser1, QuestionPreview::body(c, m_question));
    // A question without a note gets an empty box, and the placeholder text then shows.
    Memo1->setPlainText(UserRecords::noteOf(c, m_question).value_or(QString()));
    // Putting the cursor at the end means typing continues an existing note instead of starting at
    // its top.
    Memo1->moveCursor(QTextCursor::End);
    Memo1->setFocus();
}

void TFrm_Notes::SpeedButton1Click()
{
    // The dialog stays open after saving, so the user can go on editing and save again.
    UserRecords::saveNote(Dm_Sqlite->UniConnection_Lm, m_question, Memo1->toPlainText());
    InfoDlg(QStringLiteral("笔记保存成功！"));
}

void TFrm_Notes::SpeedButton2Click()
{
    reject();
}
