#include "practice/ProblemForm.h"

#include "pages/view/BrowserView.h"
#include "pages/view/PageLoad.h"
#include "practice/ProgressPanel.h"
#include "practice/pages/PracticePages.h"
#include "shell/ErrorGuard.h"
#include "shell/PageActions.h"
#include "shell/PictureButton.h"
#include "shell/StatusLine.h"
#include "shell/UiFont.h"
#include "shell/WindowDrag.h"
#include "shell/WindowPlacement.h"
#include "store/DataModule.h"
#include "store/ProgramFolder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrm_Problem *Frm_Problem = nullptr;

TFrm_Problem::TFrm_Problem(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Frm_Problem"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lumora"));
    resize(ClientWidth, ClientHeight);

    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    buildTitleBar();
    frame->addWidget(rzpnlTop);

    pnl2 = new QWidget(this);
    pnl2->setObjectName(QStringLiteral("pnl2"));
    auto *body = new QHBoxLayout(pnl2);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    pnl6 = new QWidget(pnl2);
    pnl6->setObjectName(QStringLiteral("pnl6"));
    auto *page = new QVBoxLayout(pnl6);
    page->setContentsMargins(0, 0, 0, 0);
    wb1 = new BrowserView(pnl6);
    wb1->setObjectName(QStringLiteral("wb1"));
    wb1->setCursor(Qt::PointingHandCursor);
    page->addWidget(wb1);
    ScrollBox1 = new ProgressPanel(pnl2);
    body->addWidget(pnl6, 1);
    body->addWidget(ScrollBox1);
    frame->addWidget(pnl2, 1);

    Pnl_Bottom = new WindowDragArea(this);
    Pnl_Bottom->setObjectName(QStringLiteral("Pnl_Bottom"));
    Pnl_Bottom->setFixedHeight(33);
    auto *bottom = new QHBoxLayout(Pnl_Bottom);
    bottom->setContentsMargins(2, 2, 2, 2);
    StatusBar1 = new StatusLine({{180, Qt::AlignLeft, QString()},
                                 {300, Qt::AlignHCenter, QStringLiteral("题型最全、最新            市场口碑最好")},
                                 {200, Qt::AlignLeft, QStringLiteral("Lumora-职称考试首选品牌")},
                                 {50, Qt::AlignHCenter, QStringLiteral("通关率第一的职考辅助软件")}},
                                Pnl_Bottom);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    bottom->addWidget(StatusBar1);
    frame->addWidget(Pnl_Bottom);

    connect(ScrollBox1, &ProgressPanel::jumpRequested, this, [this](int number) { Guarded([&] { BtnOnclick(number); }); });

    // The page actions of this window's page, on this window's own chapter.
    m_actions = new PageActions(wb1, this, true, [this] {
        return PageActions::Chapter{level_type.toInt(), tree_id.toLongLong()};
    }, &Error_Problem_Id);
    m_actions->onProgress = [this](qint64 code, const QString &verdict) { progress(code, verdict); };
}

TFrm_Problem::~TFrm_Problem()
{
    if (Frm_Problem == this)
        Frm_Problem = nullptr;
}

void TFrm_Problem::buildTitleBar()
{
    rzpnlTop = new WindowDragArea(this);
    rzpnlTop->setObjectName(QStringLiteral("rzpnlTop"));
    rzpnlTop->setFixedHeight(34);
    rzpnlTop->setAutoFillBackground(true);
    QPalette band = rzpnlTop->palette();
    band.setColor(QPalette::Window, QColor(0x17, 0x5c, 0xa8));
    rzpnlTop->setPalette(band);

    Img_Right = new QLabel(rzpnlTop);
    Img_Right->setObjectName(QStringLiteral("Img_Right"));
    Img_Right->setScaledContents(true);
    Img_Right->setPixmap(QPixmap(ImagesPath() + QStringLiteral("TitleBar.png")));
    Img_Right->setAttribute(Qt::WA_TransparentForMouseEvents);

    // A picture that takes no input: presses on it move the window too.
    imgTop = new QLabel(rzpnlTop);
    imgTop->setObjectName(QStringLiteral("imgTop"));
    imgTop->setEnabled(false);
    imgTop->setAttribute(Qt::WA_TransparentForMouseEvents);

    Lbl_Title = new QLabel(QStringLiteral("Lumora"), rzpnlTop);
    Lbl_Title->setObjectName(QStringLiteral("Lbl_Title"));
    Lbl_Title->setFont(uiFont(14, true));
    Lbl_Title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Lbl_Title->setGeometry(20, 0, 800, 34);
    Lbl_Title->setAttribute(Qt::WA_TransparentForMouseEvents);

    const auto button = [this](const char *name, const QString &tip) {
        auto *b = new PictureButton(rzpnlTop);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->resize(27, 22);
        b->setFallback(tip.left(1), QColor(0x17, 0x5c, 0xa8));
        b->setHandCursor(true);
        b->tryLoadPicture(ImagesPath() + QLatin1String(name) + QStringLiteral("_1.png"));
        return b;
    };
    imgMin = button("imgMin", QStringLiteral("最小化"));
    imgMax = button("imgMax", QStringLiteral("最大化"));
    imgClose = button("imgClose", QStringLiteral("关闭"));
    connect(imgMin, &PictureButton::clicked, this, Guard([this] { imgMinClick(); }));
    connect(imgMax, &PictureButton::clicked, this, Guard([this] { imgMaxClick(); }));
    connect(imgClose, &PictureButton::clicked, this, Guard([this] { imgCloseClick(); }));
    layoutTitleButtons();
}

void TFrm_Problem::layoutTitleButtons()
{
    const int right = rzpnlTop->width() > 0 ? rzpnlTop->width() : ClientWidth;
    imgClose->move(right - 35, 6);
    imgMax->move(right - 66, 6);
    imgMin->move(right - 99, 6);
    Img_Right->setGeometry(rzpnlTop->rect());
}

void TFrm_Problem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTitleButtons();
}

void TFrm_Problem::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    layoutTitleButtons();
    if (m_shown)
        return;
    m_shown = true;
    centreOnScreen(this);
    Guarded([this] { FormShow(); });
}

void TFrm_Problem::FormShow()
{
    if (!Dm_Sqlite)
        return;
    Query &chapter = Dm_Sqlite->Qry_Three_Tree;
    if (!chapter.active() || chapter.isEmpty())
        return; // no chapter chosen: nothing to show
    level_type = chapter.fieldByName(QStringLiteral("level_type")).asString();
    tree_id = chapter.fieldByName(QStringLiteral("tree_id")).asString();
    problem_count = chapter.fieldByName(QStringLiteral("problem_count")).asString();

    if (const std::optional<QString> page =
            PracticePages::chapterPage(Dm_Sqlite->UniConnection_Lm, level_type.toInt(), tree_id.toLongLong()))
        WBLoadHTML(wb1, *page);
    generalPanel(problem_count.toInt());
    ScrollBox1->showTotals(problem_count);
}

void TFrm_Problem::generalPanel(int total)
{
    ScrollBox1->generalPanel(total);
}

void TFrm_Problem::progress(qint64 code, const QString &verdict)
{
    ScrollBox1->mark(code, verdict);
}

void TFrm_Problem::BtnOnclick(int number)
{
    wb1->execScript(QStringLiteral("function showpoint(){document.location.href = '#") + QStringLiteral("point_")
                    + QString::number(number) + QStringLiteral("';}showpoint();"));
}

void TFrm_Problem::imgCloseClick()
{
    close();
}

void TFrm_Problem::imgMinClick()
{
    // The whole program goes down, not only this window.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->showMinimized();
}

void TFrm_Problem::imgMaxClick()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        showNormal();
        imgMax->tryLoadPicture(ImagesPath() + QStringLiteral("Max1.png"));
    } else {
        showMaximized();
        imgMax->tryLoadPicture(ImagesPath() + QStringLiteral("max2.png"));
    }
}
