#pragma once
#include "store/Records.h"
#include "store/UserRecords.h"

#include <QDialog>

#include <array>

class BrowserView;
class PictureButton;
class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The error-report dialog "错题反馈": one question shown read-only, ten reasons
// to tick and a free text. "确定" stores the report locally (the same question
// reported again edits it), sends it to the vendor's feedback database, tells
// the outcome and closes; "取消" or a click on the background closes without
// storing.
//
// The instance created at start is never shown. Each opening creates a dialog
// for the question the opener passes, shows it modally and frees it when it
// closes; Frm_Feedback refers to it meanwhile.
class TFrm_Feedback : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 997;
    static constexpr int ClientHeight = 514;
    static constexpr int ReasonCount = UserRecords::ReasonCount;

    // The instance of the start-up: an empty window that is never shown.
    explicit TFrm_Feedback(QWidget *parent = nullptr);
    explicit TFrm_Feedback(const Records::QuestionRef &question, QWidget *parent = nullptr);
    ~TFrm_Feedback() override;

    // Creates the dialog for the question, shows it modally and frees it.
    static void openFor(QWidget *owner, const Records::QuestionRef &question);

    const Records::QuestionRef &question() const { return m_question; }
    // The reasons' check boxes in the order of their columns: the left column
    // top to bottom, then the right one.
    const std::array<QCheckBox *, ReasonCount> &reasons() const { return m_reasons; }
    // True while the report is on its way to the feedback database.
    bool sending() const { return m_sending; }

    // 1 when the question had a local report when the dialog was shown.
    int IfExist = 0;

    PictureButton *Image1 = nullptr;   // background with the reasons' captions
    QFrame *Panel1 = nullptr;
    BrowserView *Wb_ErrorProblem = nullptr;
    QCheckBox *ck_image_not_show = nullptr;
    QCheckBox *ck_not_in_outline = nullptr;
    QCheckBox *ck_not_in_subject = nullptr;
    QCheckBox *ck_old_problem = nullptr;
    QCheckBox *ck_error_word = nullptr;
    QCheckBox *ck_train_not_stem = nullptr;
    QCheckBox *ck_train_not_image = nullptr;
    QCheckBox *ck_train_not_answer = nullptr;
    QCheckBox *ck_train_error_word = nullptr;
    QCheckBox *ck_repeat_problem = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;   // "确定": store, send, close
    QPushButton *SpeedButton2 = nullptr;   // "取消"

    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Image1Click();
    // Closing is refused while the report is on its way.
    void reject() override;

    // The captions of the reasons, as the background picture shows them.
    static const std::array<QString, ReasonCount> &reasonCaptions();

signals:
    // The report has been stored locally and is being sent.
    void sendingStarted();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void setSending(bool on);

    Records::QuestionRef m_question;
    std::array<QCheckBox *, ReasonCount> m_reasons{};
    bool m_hasQuestion = false;
    bool m_shownOnce = false;
    bool m_sending = false;
};

extern TFrm_Feedback *Frm_Feedback;
