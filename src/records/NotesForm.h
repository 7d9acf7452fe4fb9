#pragma once
#include "store/Records.h"

#include <QDialog>

class BrowserView;
class PictureButton;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The note dialog "笔记": one question shown read-only, the user's note on it
// in a text box, saved with "确定" (any number of times) and closed with
// "取消" or the close box, unsaved changes dropped. A saved note is a record of
// kind 2 and puts the question's chapter into the notes tree.
//
// Each opening creates a dialog for the question that the opener (a practice
// window or the collections view) passes, shows it modally and frees it when
// it closes; Frm_Notes refers to it meanwhile.
class TFrm_Notes : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 997;
    static constexpr int ClientHeight = 514;

    explicit TFrm_Notes(const Records::QuestionRef &question, QWidget *parent = nullptr);
    ~TFrm_Notes() override;

    // Creates the dialog for the question, shows it modally and frees it.
    // The note is stored by the time this returns.
    static void openFor(QWidget *owner, const Records::QuestionRef &question);

    const Records::QuestionRef &question() const { return m_question; }

    PictureButton *Image1 = nullptr;   // background
    QFrame *Panel1 = nullptr;
    BrowserView *WebBrowser1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;   // "确定": save
    QPushButton *SpeedButton2 = nullptr;   // "取消": close

    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Records::QuestionRef m_question;
    bool m_shownOnce = false;
};

extern TFrm_Notes *Frm_Notes;
