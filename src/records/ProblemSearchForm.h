#pragma once
#include <QDialog>

class PictureButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The question search "试题查找": a text and the question kinds to search in.
// "查找试题" replaces the hits of the last search (records of kind 4 and their
// collections tree) by the questions whose text or option texts contain the
// text; the collections view shows them once the dialog has closed. One
// instance, created at start; the ticked kinds stay as the user left them.
class TFrm_Problem_Search : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 450;
    static constexpr int ClientHeight = 244;

    explicit TFrm_Problem_Search(QWidget *parent = nullptr);

    QWidget *rzpnlTop = nullptr;       // title bar, drags the dialog
    QLabel *Label2 = nullptr;          // "试题查询"
    PictureButton *imgClose = nullptr;
    QLabel *Label1 = nullptr;          // "试题查找内容："
    QLineEdit *Edit1 = nullptr;
    QCheckBox *RadioProblem = nullptr; // "单选题"
    QCheckBox *MultiProblem = nullptr; // "多选题"
    QCheckBox *ReadProblem = nullptr;  // "阅读分析题"
    QLabel *lbl_Result = nullptr;      // how many questions the last search found
    QPushButton *Button1 = nullptr;    // "查找试题"
    QPushButton *Button3 = nullptr;    // "关闭查找"

    void FormShow();
    void Button1Click();
    void Button3Click();
    void imgCloseClick();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TFrm_Problem_Search *Frm_Problem_Search;
