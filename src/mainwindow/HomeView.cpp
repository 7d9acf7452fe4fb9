/*
 * Lays out the home page: a background picture filling the widget, and a fixed-size canvas centred
 * over it. The canvas holds picture buttons at design coordinates, four band buttons and two
 * labels. picture() makes each button, with a caption fallback when one is given; pictures that
 * are not clickable let mouse events pass through. resizeEvent keeps the background full-size and
 * the canvas centred. The event filter turns a left release on Label2 into Label2Clicked.
 */
#include "mainwindow/HomeView.h"

#include "shell/PictureButton.h"
#include "store/ProgramFolder.h"
#include "shell/UiFont.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

HomeView::HomeView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rzpnlMain_Home"));
    Image5 = new PictureButton(this);
    Image5->setObjectName(QStringLiteral("Image5"));
    // If the background picture does not load, a plain colour fills the page instead.
    if (!Image5->tryLoadPicture(ImagesPath() + QStringLiteral("HomeBg.png")))
        Image5->setStyleSheet(QStringLiteral("background:#eef5fc;"));

    m_canvas = new QWidget(this);
    m_canvas->setObjectName(QStringLiteral("HomeCanvas"));
    // Every geometry below is in this fixed canvas space, not in the window's space.
    m_canvas->setFixedSize(DesignWidth, DesignHeight);

    // Decorative pictures and the two divider lines.
    picture(QStringLiteral("Image9"), QStringLiteral("Home_Right.png"), {740, 30, 230, 440}, false);
    picture(QStringLiteral("Image6"), QStringLiteral("Home_Left.png"), {25, 25, 190, 470}, false);
    picture(QStringLiteral("Image7"), QStringLiteral("Home_DaysBefore.png"), {245, 60, 150, 34}, false);
    picture(QStringLiteral("Image8"), QStringLiteral("Home_DaysAfter.png"), {470, 60, 40, 34}, false);
    // The two divider lines open the backup dialog too.
    Image10 = picture(QStringLiteral("Image10"), QStringLiteral("Home_Line.png"), {245, 102, 485, 1}, true);
    Image17 = picture(QStringLiteral("Image17"), QStringLiteral("Home_Line.png"), {245, 148, 485, 1}, true);
    picture(QStringLiteral("Image13"), QStringLiteral("Home_Info.png"), {245, 180, 340, 80}, false);
    picture(QStringLiteral("imgImg_WenZi"), QStringLiteral("Home_Slogan.png"), {245, 255, 485, 56}, false);

    on_line_problem = picture(QStringLiteral("on_line_problem"), QStringLiteral("Home_OnlineBank.png"), {752, 49, 206, 35}, true, QStringLiteral("在线题库"));
    Img_phone = picture(QStringLiteral("Img_phone"), QStringLiteral("Home_Phone.png"), {752, 126, 206, 35}, true, QStringLiteral("手机版"));
    img_study_notes = picture(QStringLiteral("img_study_notes"), QStringLiteral("Home_StudyNotes.png"), {752, 204, 206, 35}, true, QStringLiteral("学习笔记"));
    Image1 = picture(QStringLiteral("Image1"), QStringLiteral("Home_Backup.png"), {752, 282, 206, 35}, true, QStringLiteral("数据备份"));
    Image12 = picture(QStringLiteral("Image12"), QStringLiteral("Home_Restore.png"), {752, 360, 206, 35}, true, QStringLiteral("数据还原"));
    Image14 = picture(QStringLiteral("Image14"), QStringLiteral("Home_Details.png"), {598, 185, 82, 26}, true, QStringLiteral("查看详情"));
    Image15 = picture(QStringLiteral("Image15"), QStringLiteral("Home_Details.png"), {598, 225, 82, 26}, true, QStringLiteral("查看详情"));
    Img_Mnks = picture(QStringLiteral("Img_Mnks"), QStringLiteral("Home_Start.png"), {319, 329, 261, 68}, true, QStringLiteral("开始学习"));
    // In the free part of the card under "开始学习".
    Img_Stats = picture(QStringLiteral("Img_Stats"), QStringLiteral("Home_Stats.png"), {330, 408, 240, 44}, true, QStringLiteral("学习统计"));

    // The band's items stand in four equal parts of the picture at 245,255.
    const struct {
        PictureButton **slot;
        const char *name;
        const char *caption;
    } band[] = {
        {&Band_Practice, "Band_Practice", "章节练习"},
        {&Band_Exam, "Band_Exam", "模拟考试"},
        {&Band_ErrorQuestions, "Band_ErrorQuestions", "错题回顾"},
        {&Band_Notes, "Band_Notes", "学习笔记"},
    };
    // 485 / 4 is 121 in integer division, so the items start at x 245, 366, 487 and 608, each 121
    // px wide, covering 484 of the picture's 485 px.
    const int part = 485 / 4;
    for (int i = 0; i < 4; ++i) {
        auto *item = new PictureButton(m_canvas);
        item->setObjectName(QLatin1String(band[i].name));
        item->setAccessibleName(QString::fromUtf8(band[i].caption));
        item->setToolTip(QString::fromUtf8(band[i].caption));
        // y 265 and height 42 keep each item within the band picture at y 255, which is 56 px
        // high.
        item->setGeometry(245 + i * part, 265, part, 42);
        item->setCursor(Qt::PointingHandCursor);
        *band[i].slot = item;
    }

    Label2 = new QLabel(QStringLiteral("在这里设置[考试]天数"), m_canvas);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(uiFont(11));
    Label2->setStyleSheet(QStringLiteral("color:#404040;"));
    Label2->move(244, 118);
    Label2->adjustSize();
    Label2->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the view filters its mouse events instead.
    Label2->installEventFilter(this);

    lbl_showDate = new QLabel(QStringLiteral("0"), m_canvas);
    lbl_showDate->setObjectName(QStringLiteral("lbl_showDate"));
    lbl_showDate->setFont(uiFont(19, true));
    lbl_showDate->setStyleSheet(QStringLiteral("color:#e0442f;"));
    lbl_showDate->setAlignment(Qt::AlignCenter);
    // Lies between the "days before" picture (x 245 to 395) and the "days after" picture at x 470.
    lbl_showDate->setGeometry(398, 60, 70, 34);
}

PictureButton *HomeView::picture(const QString &name, const QString &file, const QRect &place, bool clickable,
                                 const QString &caption)
{
    auto *p = new PictureButton(m_canvas);
    p->setObjectName(name);
    p->setGeometry(place);
    // Only captioned pictures get a text fallback and an accessible name.
    if (!caption.isEmpty()) {
        p->setFallback(caption, QColor(0x1e, 0x88, 0xe5));
        p->setAccessibleName(caption);
    }
    // Shipped pictures are optional at run time; the fallback shows.
    p->tryLoadPicture(ImagesPath() + file);
    if (clickable)
        p->setHandCursor(true);
    else
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
    return p;
}

void HomeView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Image5->setGeometry(rect());
    // For example, a view 200 px wider than DesignWidth puts the canvas 100 px in. A view smaller
    // than the design pins the canvas at 0 and clips it.
    m_canvas->move(qMax(0, (width() - DesignWidth) / 2), qMax(0, (height() - DesignHeight) / 2));
}

bool HomeView::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release counts. The event is still passed on, not consumed.
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit Label2Clicked();
    return QWidget::eventFilter(watched, event);
}
