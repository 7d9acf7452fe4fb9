#pragma once
#include <QWidget>

class PictureButton;
class QLabel;

// The home view rzpnlMain_Home: a background picture, the exam-date countdown,
// the vendor links, the backup and restore pictures and "开始学习". Its
// controls sit at their design places on a 1012 x 522 canvas centred in the
// view; the main window handles their clicks.
class HomeView : public QWidget
{
    Q_OBJECT
public:
    explicit HomeView(QWidget *parent = nullptr);

    PictureButton *Image5 = nullptr;   // background
    PictureButton *on_line_problem = nullptr;
    PictureButton *Img_phone = nullptr;
    PictureButton *img_study_notes = nullptr;
    PictureButton *Image1 = nullptr;   // backup
    PictureButton *Image10 = nullptr;  // divider lines, backup too
    PictureButton *Image17 = nullptr;
    PictureButton *Image12 = nullptr;  // restore
    PictureButton *Image14 = nullptr;  // "查看详情": home page
    PictureButton *Image15 = nullptr;  // "查看详情": customer-service chat
    PictureButton *Img_Mnks = nullptr; // "开始学习"
    PictureButton *Img_Stats = nullptr; // "学习统计", under "开始学习"
    QLabel *Label2 = nullptr;          // opens the exam-date dialog
    QLabel *lbl_showDate = nullptr;    // days until the examination
    // The four items of the band "章节练习 • 模拟考试 • 错题回顾 • 学习笔记".
    PictureButton *Band_Practice = nullptr;
    PictureButton *Band_Exam = nullptr;
    PictureButton *Band_ErrorQuestions = nullptr;
    PictureButton *Band_Notes = nullptr;

    static constexpr int DesignWidth = 1012;
    static constexpr int DesignHeight = 522;

signals:
    void Label2Clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PictureButton *picture(const QString &name, const QString &file, const QRect &place, bool clickable,
                           const QString &caption = QString());
    QWidget *m_canvas = nullptr;
};
