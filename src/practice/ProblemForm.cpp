/*
 * Builds the frameless practice window: a custom title bar with window and reading buttons, a
 * browser view for the question page beside a progress panel, and a status line at the bottom. On
 * first show it loads either the chapter selected in the shared tree query or, in wrong-answer
 * drill mode, only that chapter's last wrongly answered questions, and fills the panel to match.
 * Answers reported by the page actions colour the panel and are queued in the practice history,
 * which is flushed when the window closes. Keys that the page did not see itself, and keys pressed
 * in the panel, are forwarded to the page script by name, and the panel's jumps and the page's
 * current question are kept in step.
 */
#include "practice/ProblemForm.h"

#include "pages/view/BrowserView.h"
#include "pages/view/KeyboardPractice.h"
#include "pages/view/PageLoad.h"
#include "pages/view/ReadingComfort.h"
#include "practice/ProgressPanel.h"
#include "practice/pages/PracticePages.h"
#include "shell/ErrorGuard.h"
#include "shell/PageActions.h"
#include "shell/PictureButton.h"
#include "shell/ProcessLog.h"
#include "shell/StatusLine.h"
#include "shell/UiFont.h"
#include "shell/WindowDrag.h"
#include "shell/WindowPlacement.h"
#include "store/DataModule.h"
#include "store/PracticeHistory.h"
#include "store/ProgramFolder.h"
#include "store/QuestionRows.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

// The global window pointer. The destructor clears it only while it still points to this window,
// so a newer window stored there is kept.
TFrm_Problem *Frm_Problem = nullptr;

TFrm_Problem::TFrm_Problem(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Frm_Problem"));
    // The window is deleted when it closes, which runs the destructor and clears Frm_Problem.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lumora"));
    resize(ClientWidth, ClientHeight);

    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    // buildTitleBar() creates rzpnlTop, so it must run before the band is added to the layout.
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
    // Stretch 1 gives the page every pixel the panel does not take.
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

    // A panel jump runs BtnOnclick inside Guarded, in the same way as the title buttons' handlers.
    connect(ScrollBox1, &ProgressPanel::jumpRequested, this, [this](int number) { Guarded([&] { BtnOnclick(number); }); });

    // The page actions of this window's page, on this window's own chapter.
    m_actions = new PageActions(wb1, this, true, [this] {
        // The chapter is read on every call, so it reflects the level_type and tree_id that
        // FormShow() or showWrongDrill() set later, not their empty values at construction.
        return PageActions::Chapter{level_type.toInt(), tree_id.toLongLong()};
    }, &Error_Problem_Id);
    // Each answer the page actions report comes back through progress().
    m_actions->onProgress = [this](qint64 code, qint64 id, const QString &verdict) { progress(code, id, verdict); };

    // Keys on the page, and keys pressed while the panel has the focus.
    m_keys = new KeyboardPractice(wb1);
    // The page's current question highlights the same number in the panel; the id is not used
    // here.
    connect(m_keys, &KeyboardPractice::currentQuestion, ScrollBox1, [this](int number) { ScrollBox1->setCurrent(number); });
    // The filter is installed on both the panel and its viewport, because a key press can reach
    // either one depending on which holds the focus.
    ScrollBox1->installEventFilter(this);
    ScrollBox1->viewport()->installEventFilter(this);
    // The user's text size and colours; Ctrl + plus, minus and 0.
    ReadingComfort::follow(wb1);
    ReadingComfort::addShortcuts(this);
    connect(ReadingComfort::instance(), &ReadingComfort::changed, this, [this] {
        // The blocker stops setChecked from emitting toggled, which would call setNightMode again.
        // The check mirrors changes made through another window's button.
        const QSignalBlocker block(btnNight);
        btnNight->setChecked(ReadingComfort::instance()->nightMode());
    });
    // The recorder is shared by every practice window: its failures are
    // logged once each, also when they happen after the windows have closed.
    static QPointer<PracticeHistory::Recorder> logged;
    PracticeHistory::Recorder *recorder = PracticeHistory::Recorder::instance();
    // The logging connection is made once per recorder object. The static pointer remembers the
    // recorder already connected; once that recorder is destroyed the pointer is null, so a new
    // recorder gets its own connection. The connection's context is the recorder, so it lasts as
    // long as the recorder does rather than the window.
    if (recorder && recorder != logged) {
        logged = recorder;
        connect(recorder, &PracticeHistory::Recorder::failed, recorder,
                [](const QString &reason) { ProcessLog(QStringLiteral("练习记录未能写入题库：") + reason); });
    }
}

TFrm_Problem::~TFrm_Problem()
{
    if (Frm_Problem == this)
        Frm_Problem = nullptr;
}

void TFrm_Problem::buildTitleBar()
{
    const TitleBand title = titleBand(this);
    rzpnlTop = title.band;
    Img_Right = title.picture;

    // A picture that takes no input: presses on it move the window too.
    imgTop = new QLabel(rzpnlTop);
    imgTop->setObjectName(QStringLiteral("imgTop"));
    imgTop->setEnabled(false);
    imgTop->setAttribute(Qt::WA_TransparentForMouseEvents);

    Lbl_Title = new QLabel(QStringLiteral("Lumora"), rzpnlTop);
    Lbl_Title->setObjectName(QStringLiteral("Lbl_Title"));
    Lbl_Title->setTextFormat(Qt::PlainText);   // a chapter title is shown as written
    Lbl_Title->setFont(uiFont(14, true));
    Lbl_Title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // A provisional width; layoutTitleButtons() later narrows the title so that it ends before the
    // buttons.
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
        // Each picture is the object name plus "_1.png" in the images folder.
        b->tryLoadPicture(ImagesPath() + QLatin1String(name) + QStringLiteral("_1.png"));
        return b;
    };
    imgMin = button("imgMin", QStringLiteral("最小化"));
    imgMax = button("imgMax", QStringLiteral("最大化"));
    imgClose = button("imgClose", QStringLiteral("关闭"));
    connect(imgMin, &PictureButton::clicked, this, Guard([this] { imgMinClick(); }));
    connect(imgMax, &PictureButton::clicked, this, Guard([this] { imgMaxClick(); }));
    connect(imgClose, &PictureButton::clicked, this, Guard([this] { imgCloseClick(); }));
    // The comfort buttons must exist before layoutTitleButtons() positions them.
    buildComfortButtons();
    layoutTitleButtons();
}

void TFrm_Problem::buildComfortButtons()
{
    const auto button = [this](const char *name, const QString &text, const QString &tip, int width) {
        auto *b = new QToolButton(rzpnlTop);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setFixedSize(width, 22);
        b->setFont(uiFont(12, true));
        // The page keeps the keyboard.
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral(
            "QToolButton { color: white; background: rgba(255,255,255,0.10); border: 1px solid rgba(255,255,255,0.45);"
            " border-radius: 4px; padding: 0 4px; }"
            "QToolButton:hover { background: rgba(255,255,255,0.24); }"
            "QToolButton:checked { background: #f08c00; border-color: #ffb347; }"));
        return b;
    };
    btnRecite = button("btnRecite", QStringLiteral("背题模式"), QStringLiteral("背题模式：显示全部答案和解析"), 68);
    btnRecite->setCheckable(true);
    btnNight = button("btnNight", QStringLiteral("夜间"), QStringLiteral("夜间模式"), 44);
    btnNight->setCheckable(true);
    // This is set before the toggled connection below is made, so the initial check does not call
    // setNightMode.
    btnNight->setChecked(ReadingComfort::instance()->nightMode());
    btnSmaller = button("btnSmaller", QStringLiteral("A−"), QStringLiteral("缩小字号（Ctrl+减号）"), 32);
    btnLarger = button("btnLarger", QStringLiteral("A+"), QStringLiteral("放大字号（Ctrl+加号）"), 32);
    btnKeys = button("btnKeys", QStringLiteral("?"), QStringLiteral("快捷键"), 24);
    // setRecite keeps the page's mode in step with the button.
    connect(btnRecite, &QToolButton::toggled, this, [this](bool on) { Guarded([&] { setRecite(on); }); });
    connect(btnNight, &QToolButton::toggled, this, [](bool on) { ReadingComfort::instance()->setNightMode(on); });
    connect(btnSmaller, &QToolButton::clicked, this, [] { ReadingComfort::instance()->zoomOut(); });
    connect(btnLarger, &QToolButton::clicked, this, [] { ReadingComfort::instance()->zoomIn(); });
    connect(btnKeys, &QToolButton::clicked, this, [this] { m_keys->toggleHelp(); });
}

void TFrm_Problem::layoutTitleButtons()
{
    // Before the band has been laid out its width is 0, so ClientWidth is used instead.
    const int right = rzpnlTop->width() > 0 ? rzpnlTop->width() : ClientWidth;
    imgClose->move(right - 35, 6);
    imgMax->move(right - 66, 6);
    imgMin->move(right - 99, 6);
    // Comfort buttons are placed right to left, starting 14 pixels left of the minimize button
    // with 6 pixels between them. With right = 800, close goes to 765, max to 734 and min to 701,
    // and x starts at 687. Keys (24 wide) goes to 663, Larger (32) to 625, Smaller (32) to 587,
    // Night (44) to 537 and Recite (68) to 463, leaving x at 457.
    int x = right - 99 - 14;
    for (QToolButton *b : {btnKeys, btnLarger, btnSmaller, btnNight, btnRecite}) {
        x -= b->width();
        b->move(x, 6);
        x -= 6;
    }
    // The title ends 20 pixels before the leftmost button (437 wide in the example above) but is
    // never narrower than 100.
    Lbl_Title->setGeometry(20, 0, qMax(100, x - 20), 34);
    Img_Right->setGeometry(rzpnlTop->rect());
}

void TFrm_Problem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the buttons against the right edge after every resize.
    layoutTitleButtons();
}

void TFrm_Problem::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    layoutTitleButtons();
    // Centring, loading and focusing happen on the first show only, not on later shows.
    if (m_shown)
        return;
    m_shown = true;
    centreOnScreen(this);
    Guarded([this] { FormShow(); });
    // With the focus on the view, keys reach the page script's keydown listener first.
    wb1->setFocus();
}

void TFrm_Problem::showWrongDrill(int code, qint64 treeId, const QString &title)
{
    // Only the mode and chapter are stored here; FormShow() reads them on first show, so this must
    // be called before the window is shown.
    m_drill = true;
    level_type = QString::number(code);
    tree_id = QString::number(treeId);
    Lbl_Title->setText(QStringLiteral("错题重练 — ") + title);
    setWindowTitle(Lbl_Title->text());
}

void TFrm_Problem::FormShow()
{
    if (!Dm_Sqlite)
        return;
    if (m_drill) {
        // The chapter's questions last answered wrong, on a page of the same
        // builders, with a button for each of them.
        Connection &db = Dm_Sqlite->UniConnection_Lm;
        // Reads the whole chapter and keeps only the questions last answered wrong. The panel gets
        // the question numbers of that filtered chapter, and the total shown is their count.
        const QuestionRows::Chapter chapter = PracticePages::onlyQuestions(
            QuestionRows::readChapter(db, level_type.toInt(), tree_id.toLongLong()),
            PracticeHistory::lastWrong(db, level_type.toInt(), tree_id.toLongLong()));
        const QVector<int> numbers = PracticePages::choiceNumbers(chapter);
        problem_count = QString::number(numbers.size());
        // When no page is built the view is left as it was, but the panel is still filled.
        if (const std::optional<QString> page = PracticePages::chapterPage(chapter))
            WBLoadHTML(wb1, *page);
        ScrollBox1->generalPanel(numbers);
        ScrollBox1->showTotals(problem_count);
        return;
    }
    // The chapter comes from the current row of the shared tree query.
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

void TFrm_Problem::progress(qint64 code, qint64 id, const QString &verdict)
{
    // The panel button is coloured for every verdict; only right and error go on to the history.
    ScrollBox1->mark(code, verdict);
    // Then the answer goes into the practice history, written a moment
    // later: the button is coloured without waiting for the disk.
    const bool right = verdict == QLatin1String("right");
    if (!right && verdict != QLatin1String("error"))
        return;
    if (PracticeHistory::Recorder *recorder = PracticeHistory::Recorder::instance())
        recorder->add({id, level_type.toInt(), tree_id.toLongLong(), right, QDateTime::currentDateTime()});
}

void TFrm_Problem::BtnOnclick(int number)
{
    // Navigates to the anchor point_<number>, for example #point_12 for number 12, and then makes
    // that question current for the keys.
    wb1->execScript(QStringLiteral("function showpoint(){document.location.href = '#") + QStringLiteral("point_")
                    + QString::number(number) + QStringLiteral("';}showpoint();"));
    m_keys->goToNumber(number);
}

bool TFrm_Problem::isReciting() const
{
    return btnRecite->isChecked();
}

void TFrm_Problem::setRecite(bool on)
{
    // When the call did not come from the button, the button is set without emitting toggled, so
    // setRecite is not entered a second time.
    if (btnRecite->isChecked() != on) {
        const QSignalBlocker block(btnRecite);
        btnRecite->setChecked(on);
    }
    m_keys->setRecite(on);
}

bool TFrm_Problem::forwardKey(QKeyEvent *event)
{
    const QString key = KeyboardPractice::keyName(event);
    // A key the script has no name for goes on to the normal handling.
    if (key.isEmpty())
        return false;
    m_keys->press(key);
    return true;
}

void TFrm_Problem::keyPressEvent(QKeyEvent *event)
{
    // Keys the page has seen itself come back here when it let them pass.
    QWidget *focus = QApplication::focusWidget();
    // A key that rises from the view or one of its children has already passed through the page's
    // keydown listener, and forwarding it again would make it act twice.
    const bool fromPage = focus && (focus == wb1 || wb1->isAncestorOf(focus));
    if (!fromPage && forwardKey(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TFrm_Problem::eventFilter(QObject *watched, QEvent *event)
{
    // Keys pressed while the panel or its viewport has the focus are sent to the page and
    // consumed, so the panel does not also act on them, for example on Space or the arrows.
    if (event->type() == QEvent::KeyPress && (watched == ScrollBox1 || watched == ScrollBox1->viewport())
        && forwardKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TFrm_Problem::closeEvent(QCloseEvent *event)
{
    // The answers of this window go into the file now.
    if (PracticeHistory::Recorder *recorder = PracticeHistory::Recorder::instance())
        recorder->flush();
    QWidget::closeEvent(event);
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
    // Fullscreen counts as enlarged too, so from either state the button restores the window and
    // shows the maximize picture again.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        showNormal();
        imgMax->tryLoadPicture(ImagesPath() + QStringLiteral("Max1.png"));
    } else {
        showMaximized();
        imgMax->tryLoadPicture(ImagesPath() + QStringLiteral("max2.png"));
    }
}
