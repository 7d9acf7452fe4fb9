/*
 * The examination window. The left side holds the candidate header, a browser view with the
 * current question, and a bottom bar with paging, calculator, hand-in, countdown and progress; the
 * right side holds a scrollable answer sheet of SheetCells. On first show, FormShow draws a paper
 * into the database, builds the sheet and loads page 1. Every move between pages first passes
 * answerStatus, then SingleProblem loads that page's HTML into wb1. Answers arrive as page
 * navigations containing "scbt": these are cancelled, the page's answer and verdict are read
 * asynchronously, and AnswerScore records them. Hand-in scores the paper, shows the report and
 * sets JiaoJuan_Flag, after which pages show answers and nothing more is recorded.
 */
#include "exam/PeopleMachineMain.h"

#include "exam/Calculator.h"
#include "exam/ExamWidgets.h"
#include "exam/Knowledge.h"
#include "exam/PeopleMachineType.h"
#include "exam/paper/AnswerSheet.h"
#include "exam/paper/ExamPageBody.h"
#include "exam/paper/PaperDraw.h"
#include "exam/paper/Scoring.h"
#include "pages/PageAction.h"
#include "pages/view/BrowserView.h"
#include "pages/view/PageLoad.h"
#include "shell/Dialogs.h"
#include "shell/ErrorGuard.h"
#include "shell/PictureButton.h"
#include "store/ProgramFolder.h"
#include "shell/UiFont.h"
#include "shell/WindowDrag.h"
#include "store/DataModule.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <climits>
#include <memory>
#include <stdexcept>

// A QPointer, so it becomes null when the window deletes itself on close.
QPointer<TFrm_PeopleMachineMain> Frm_PeopleMachineMain;

namespace {

// The design size is used until the window goes full screen; layoutAreas then positions everything
// from the real size.
constexpr int kDesignWidth = 1070;
constexpr int kDesignHeight = 727;
constexpr int kTitleHeight = 27;
constexpr int kSheetWidth = 219;
constexpr int kHeaderHeight = 88;
constexpr int kBottomHeight = 175;
// Initial minutes on the countdown; each tick takes one minute off.
constexpr int kMinutes = 120;
constexpr int kTickMs = 60000;

// A function-local static shared by every window. nullopt means each draw takes a fresh seed;
// setDrawSeed fixes it for every later draw until it is reset.
std::optional<quint32> &drawSeed()
{
    static std::optional<quint32> seed;
    return seed;
}

PictureButton *pictureButton(QWidget *parent, const QString &name, const QString &file, const QString &caption,
                             const QSize &size)
{
    PictureButton *button = PictureButton::make(parent, name, caption, file, size);
    button->setToolTip(caption);
    return button;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QFont &font)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("background: transparent;"));
    return l;
}

// A legend patch: a raised panel filled with the given colour through its palette.
QLabel *swatch(QWidget *parent, const QString &name, const QColor &colour)
{
    auto *panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
    return panel;
}

// Runs in the page after hand-in: presses every "显示答案" button. Examination
// pages have none; their answers show in the visible right-answer box.
const QString kShowAllAnswers = QStringLiteral(
    "function showallanswer(){var controls = document.getElementsByTagName(\"input\"); var i;  for (i=0;i<controls.length; "
    "i++){  if((controls[i].type==\"button\") &&(controls[i].value=='显示答案')){ controls[i].click(); }\t}} showallanswer();");

} // namespace

// A top-level window of the dialog type, so that the window manager keeps it
// above the window it is shown over (its parent, if any).
TFrm_PeopleMachineMain::TFrm_PeopleMachineMain(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Frm_PeopleMachineMain"));
    // Closing deletes the window, so a new examination needs a newly constructed window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("人机对话"));
    setFont(uiFont(12));
    resize(kDesignWidth, kDesignHeight);
    setWindowState(Qt::WindowFullScreen);

    // Every area widget must exist before layoutAreas positions it; FormCreate then starts the
    // clock.
    buildTitleBar();
    buildSheet();
    buildQuestionSide();
    layoutAreas();
    FormCreate();
}

TFrm_PeopleMachineMain::~TFrm_PeopleMachineMain()
{
    // The view goes before the rest, while the window is still whole.
    delete wb1;
    wb1 = nullptr;
}

// ------------------------------------------------------------ construction

void TFrm_PeopleMachineMain::buildTitleBar()
{
    pnl1 = new WindowDragArea(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    m_titlePicture = decorationPicture(pnl1, QStringLiteral("imgTitle"), QStringLiteral("ExamTitleBar.png"));
    lblCaption = label(pnl1, QStringLiteral("lblCaption"), QStringLiteral("人机对话"), uiFont(14, true));
    lblCaption->setStyleSheet(QStringLiteral("background: transparent; color: %1;")
                                  .arg(QApplication::palette().color(QPalette::HighlightedText).name()));
    lblCaption->setGeometry(10, 0, 300, kTitleHeight);
    // Presses pass through the caption to pnl1, so dragging on it still moves the window.
    lblCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    img2 = pictureButton(pnl1, QStringLiteral("img2"), QStringLiteral("ExamClose.png"), QStringLiteral("关闭"), {27, 25});
    connect(img2, &PictureButton::clicked, this, Guard([this] { img2Click(); }));
}

void TFrm_PeopleMachineMain::buildSheet()
{
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // With resizing off, the sheet keeps the height fitSheet gives it, and the box scrolls when
    // that is taller than the box.
    ScrollBox1->setWidgetResizable(false);
    // Created without a parent; setWidget below reparents it into the scroll area.
    sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("AnswerSheet"));
    sheet->resize(kSheetWidth, 600);
    Img_Backgroud = decorationPicture(sheet, QStringLiteral("Img_Backgroud"), QStringLiteral("ExamSheetBg.png"));

    pnl3 = swatch(sheet, QStringLiteral("pnl3"), SheetColours::answered);
    pnl4 = swatch(sheet, QStringLiteral("pnl4"), SheetColours::current);
    pnl5 = swatch(sheet, QStringLiteral("pnl5"), SheetColours::open());
    Lbl_right = label(sheet, QStringLiteral("Lbl_right"), QStringLiteral("已答"), uiFont(13, true));
    Lbl_Error = label(sheet, QStringLiteral("Lbl_Error"), QStringLiteral("在答"), uiFont(13, true));
    Lbl_Error->setStyleSheet(QStringLiteral("background: #a6caf0;"));
    label3 = label(sheet, QStringLiteral("label3"), QStringLiteral("未答"), uiFont(13, true));
    // The three legend pairs sit 68 px apart: patches at x 14, 82 and 150, each label 29 px right
    // of its patch.
    pnl3->setGeometry(14, 22, 25, 17);
    Lbl_right->setGeometry(43, 20, 32, 21);
    pnl4->setGeometry(82, 22, 25, 17);
    Lbl_Error->setGeometry(111, 20, 32, 21);
    pnl5->setGeometry(150, 22, 25, 17);
    label3->setGeometry(179, 20, 32, 21);
    for (QLabel *l : {Lbl_right, Lbl_Error, label3})
        l->setAlignment(Qt::AlignCenter);
    ScrollBox1->setWidget(sheet);
}

void TFrm_PeopleMachineMain::buildQuestionSide()
{
    pnl6 = new QWidget(this);
    pnl6->setObjectName(QStringLiteral("pnl6"));
    buildHeader();
    Image3 = decorationPicture(pnl6, QStringLiteral("Image3"), QStringLiteral("ExamQuestionArea.png"));
    wb1 = new BrowserView(pnl6);
    wb1->setObjectName(QStringLiteral("wb1"));
    // The cancel pointer is valid only during this synchronous signal, which is why the inner
    // lambda captures by reference.
    connect(wb1, &BrowserView::beforeNavigate, this,
            [this](const QUrl &url, bool *cancel) { Guarded([&] { wb1BeforeNavigate2(url, cancel); }); });
    connect(wb1, &BrowserView::documentComplete, this, Guard([this] { wb1DocumentComplete(); }));
    buildBottomBar();
}

void TFrm_PeopleMachineMain::buildHeader()
{
    pnl7 = new QWidget(pnl6);
    pnl7->setObjectName(QStringLiteral("pnl7"));
    pnl7->setAutoFillBackground(true);
    QPalette cream = pnl7->palette();
    cream.setColor(QPalette::Window, QColor(0xff, 0xfb, 0xf0));
    pnl7->setPalette(cream);
    m_headerPicture = decorationPicture(pnl7, QStringLiteral("imgHeader"), QStringLiteral("ExamHeader.png"));
    m_headerMark = decorationPicture(pnl7, QStringLiteral("imgHeaderMark"), QStringLiteral("ExamHeaderMark.png"));
    decorationPicture(pnl7, QStringLiteral("imgPhoto"), QStringLiteral("ExamAvatar.png"))->setGeometry(18, 9, 58, 70);
    // Placeholders of a real candidate's particulars.
    const struct {
        const char *name;
        const char *text;
        int left;
        int top;
    } texts[] = {
        {"lblName", "姓名：测试考生 ", 96, 16},         {"lblNumber", "准考证号：0000001 ", 306, 16},
        {"lblSeat", "座位号：0001号", 536, 16},         {"lblSession", "当前场次：XX大学考场 ", 96, 50},
        {"lblRoom", "所在教室：01教室", 306, 50},       {"lblMajor", "包括专业：测试专业", 536, 50},
    };
    // The texts are UTF-8 literals, so they are decoded with fromUtf8.
    for (const auto &t : texts)
        label(pnl7, QString::fromLatin1(t.name), QString::fromUtf8(t.text), uiFont(15))->setGeometry(t.left, t.top, 225, 24);
}

void TFrm_PeopleMachineMain::buildBottomBar()
{
    pnl8 = new QWidget(pnl6);
    pnl8->setObjectName(QStringLiteral("pnl8"));
    m_bottomPicture = decorationPicture(pnl8, QStringLiteral("imgBottom"), QStringLiteral("ExamBottomBar.png"));
    btn_Prev = pictureButton(pnl8, QStringLiteral("btn_Prev"), QStringLiteral("ExamPrev.png"), QStringLiteral("上一题"), {113, 45});
    btn_Next = pictureButton(pnl8, QStringLiteral("btn_Next"), QStringLiteral("ExamNext.png"), QStringLiteral("下一题"), {113, 45});
    btn3 = pictureButton(pnl8, QStringLiteral("btn3"), QStringLiteral("ExamCalculator.png"), QStringLiteral("计算器"), {113, 45});
    btn5 = pictureButton(pnl8, QStringLiteral("btn5"), QStringLiteral("ExamHandIn.png"), QStringLiteral("交卷"), {113, 45});
    connect(btn_Prev, &PictureButton::clicked, this, Guard([this] { btn_PrevClick(); }));
    connect(btn_Next, &PictureButton::clicked, this, Guard([this] { btn_NextClick(); }));
    connect(btn3, &PictureButton::clicked, this, Guard([this] { btn3Click(); }));
    connect(btn5, &PictureButton::clicked, this, Guard([this] { btn5Click(); }));

    Bevel1 = new QFrame(pnl8);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    lbl5 = label(pnl8, QStringLiteral("lbl5"), QStringLiteral("考试总时间是120分钟，剩余时间是："), uiFont(15));
    // The remaining minutes live only in this label's text: tmrtime1Timer reads the text back and
    // decrements it.
    Label9 = label(pnl8, QStringLiteral("Label9"), QString::number(kMinutes), uiFont(18, true));
    Label9->setStyleSheet(QStringLiteral("background: transparent; color: #d32f2f;"));
    Label9->setAlignment(Qt::AlignCenter);
    lbl6 = label(pnl8, QStringLiteral("lbl6"), QStringLiteral("分钟"), uiFont(15));
    lbl8 = label(pnl8, QStringLiteral("lbl8"), QStringLiteral("总题数："), uiFont(15));
    ProgressBar1 = new QProgressBar(pnl8);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // A 0..0 range shows a busy bar until FormShow sets the real question count.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #9fb7cf; border-radius: 3px; background: white; }"
        "QProgressBar::chunk { background: #43a047; }"));
    Lbl_Curr_Total = label(pnl8, QStringLiteral("Lbl_Curr_Total"), QStringLiteral("0"), uiFont(15, true));
    Lbl_Curr_Total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Total = label(pnl8, QStringLiteral("Lbl_Total"), QStringLiteral("/0"), uiFont(15, true));
}

void TFrm_PeopleMachineMain::layoutAreas()
{
    const int w = width();
    const int h = height();
    pnl1->setGeometry(0, 0, w, kTitleHeight);
    m_titlePicture->setGeometry(pnl1->rect());
    img2->move(w - 27 - 4, 1);

    // Adds the scroll bar's width, so the 219 px sheet is not covered when the bar appears; with a
    // 17 px bar the box is 236 px wide.
    const int sheetWidth = kSheetWidth + ScrollBox1->verticalScrollBar()->sizeHint().width();
    ScrollBox1->setGeometry(w - sheetWidth, kTitleHeight, sheetWidth, h - kTitleHeight);
    pnl6->setGeometry(0, kTitleHeight, w - sheetWidth, h - kTitleHeight);

    // Called after ScrollBox1 has its new height, because fitSheet reads that height.
    fitSheet();

    const int pw = pnl6->width();
    const int ph = pnl6->height();
    pnl7->setGeometry(0, 0, pw, kHeaderHeight);
    m_headerPicture->setGeometry(pnl7->rect());
    // The mark shows where there is room for it right of the particulars.
    m_headerMark->setGeometry(pw - 240, 0, 230, kHeaderHeight);
    // At a width of 1024, pw is about 788 and the mark is hidden; at 1920 it is about 1684 and the
    // mark shows.
    m_headerMark->setVisible(pw >= 1000);
    pnl8->setGeometry(0, ph - kBottomHeight, pw, kBottomHeight);
    m_bottomPicture->setGeometry(pnl8->rect());
    // qMax keeps heights from going negative when the window is shorter than header plus bottom
    // bar.
    Image3->setGeometry(0, kHeaderHeight, pw, qMax(0, ph - kHeaderHeight - kBottomHeight));
    // The view lies over the question area, 20 px in from either side.
    wb1->setGeometry(20, Image3->y(), qMax(0, pw - 40), Image3->height());

    // Bottom bar: the four buttons centred, the time and the progress below.
    const int buttonsWidth = 4 * 113 + 3 * 26;
    // The row of 530 px is centred but never starts closer than 20 px to the edge: pw 788 puts the
    // buttons at 129, 268, 407 and 546.
    int left = qMax(20, (pw - buttonsWidth) / 2);
    for (PictureButton *b : {btn_Prev, btn_Next, btn3, btn5}) {
        b->move(left, 23);
        left += 113 + 26;
    }
    Bevel1->setGeometry(20, 88, qMax(0, pw - 40), 2);
    // The time and progress rows start under the first button, so they line up with it.
    const int rowLeft = qMax(20, (pw - buttonsWidth) / 2);
    lbl5->setGeometry(rowLeft, 105, 262, 26);
    Label9->setGeometry(rowLeft + 262, 103, 44, 30);
    lbl6->setGeometry(rowLeft + 308, 105, 40, 26);
    lbl8->setGeometry(rowLeft, 138, 64, 26);
    ProgressBar1->setGeometry(rowLeft + 66, 141, 205, 21);
    Lbl_Curr_Total->setGeometry(rowLeft + 276, 138, 40, 26);
    Lbl_Total->setGeometry(rowLeft + 317, 138, 60, 26);
}

void TFrm_PeopleMachineMain::fitSheet()
{
    // The sheet fills the box at least, so its background reaches the bottom.
    sheet->resize(kSheetWidth, qMax(m_sheetHeight, ScrollBox1->height()));
    Img_Backgroud->setGeometry(sheet->rect());
    // Keeps the background below the legend and every cell on the sheet.
    Img_Backgroud->lower();
}

void TFrm_PeopleMachineMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutAreas();
}

void TFrm_PeopleMachineMain::setVisible(bool visible)
{
    // The full-screen request is renewed only on the hidden-to-shown transition.
    if (visible && !isVisible())
        setWindowState(windowState() | Qt::WindowFullScreen);
    QWidget::setVisible(visible);
    // Asks for full screen again in case the browser view's native window dropped it during
    // showing.
    keepFullScreen(this);
}

// ------------------------------------------------------------ opening

Connection &TFrm_PeopleMachineMain::connection()
{
    // Throwing ends the action in progress. Every caller shown here is reached from a Guard or
    // Guarded handler.
    if (!Dm_Sqlite)
        throw std::runtime_error("The question bank is not open.");
    return Dm_Sqlite->UniConnection_Lm;
}

void TFrm_PeopleMachineMain::FormCreate()
{
    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(kTickMs);
    connect(tmr1, &QTimer::timeout, this, [this] { Guarded([this] { tmrtime1Timer(); }); });
    // Because the clock starts here, time between construction and first show already counts.
    tmr1->start(); // the countdown runs from creation
}

void TFrm_PeopleMachineMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    layoutAreas();
    // Later shows only relayout: a window draws its paper once, and because it is deleted on
    // close, each examination gets a new paper.
    if (m_shown)
        return;
    m_shown = true;
    Guarded([this] { FormShow(); });
}

void TFrm_PeopleMachineMain::setDrawSeed(std::optional<quint32> seed)
{
    drawSeed() = seed;
}

void TFrm_PeopleMachineMain::FormShow()
{
    Connection &c = connection();
    m_level = selectedTitleLevel();

    // 1. The paper.
    QRandomGenerator random = drawSeed() ? QRandomGenerator(*drawSeed()) : QRandomGenerator(QRandomGenerator::global()->generate());
    const exam::PaperSummary paper = exam::drawPaper(c, m_level, random);
    Common_Problem_Count = paper.sharedStemQuestions;
    // 2. The answer sheet.
    buildAnswerSheet();
    // 3.-4. Paging state and totals.
    Img_Backgroud->lower();
    // One question per page from offset 0, so page n shows question n. NowPageCount therefore
    // doubles as the lsid of the current cell in paintCell.
    FristPageCount = 0;
    NowPageCount = 1;
    PageCount = 1;
    m_questionRows = Pub_TotalRec();
    Lbl_Total->setText(QStringLiteral("/") + QString::number(m_questionRows));
    // qMax avoids the 0..0 busy range when the paper has no questions.
    ProgressBar1->setRange(0, qMax(1, m_questionRows));
    setAnswered(0);
    // 5. Page 1.
    Pub_FirstPage();
    btn_Prev->setEnabled(NowPageCount > 1);
    // With a single page, Next starts disabled.
    btn_Next->setEnabled(NowPageCount < Pub_TotalPage());
    // 6. A new examination: every tip again, not handed in.
    tipsShown = {};
    JiaoJuan_Flag = 0;
    m_scored = false;
    layoutAreas();
}

void TFrm_PeopleMachineMain::buildAnswerSheet()
{
    // Deletes the previous sheet's titles and cells; m_cells holds the same cell pointers, so it
    // is only cleared.
    qDeleteAll(m_sheetItems);
    m_sheetItems.clear();
    m_cells.clear();

    Connection &c = connection();
    const QVector<exam::PaperRow> rows = exam::questionRows(c);
    m_sections = exam::coverAllKinds(exam::paperSections(c, m_level), rows);
    const exam::SheetLayout layout = exam::layoutAnswerSheet(m_sections, rows, m_level);
    for (const exam::SheetTitle &title : layout.titles) {
        QLabel *l = label(sheet, QStringLiteral("lblSection%1").arg(m_sheetItems.size()), title.text, uiFont(13, true));
        // Widened by 80 px so the longer section titles are not cut off.
        l->setGeometry(title.geometry.adjusted(0, 0, 80, 0)); // room for the longer titles
        l->setStyleSheet(QStringLiteral("background: transparent; color: %1;")
                             .arg(QApplication::palette().color(QPalette::WindowText).name()));
        // Children added to an already visible parent stay hidden until shown explicitly.
        l->show();
        m_sheetItems << l;
    }
    for (const exam::SheetButton &b : layout.buttons) {
        auto *cell = new SheetCell(b.lsid, b.caption, sheet);
        cell->setGeometry(b.geometry);
        connect(cell, &SheetCell::clicked, this, Guard([this](int tag) { BtnOnclick(tag); }));
        cell->show();
        m_cells.insert(b.lsid, cell);
        m_sheetItems << cell;
    }
    for (const exam::PaperRow &row : rows)
        if (SheetCell *cell = m_cells.value(row.lsid))
            cell->setColour(row.state == exam::Unanswered ? SheetColours::open() : SheetColours::answered);
    m_sheetHeight = layout.height;
    fitSheet();
}

// ------------------------------------------------------------ paging

int TFrm_PeopleMachineMain::Pub_TotalRec()
{
    return int(exam::questionRows(connection()).size());
}

int TFrm_PeopleMachineMain::Pub_TotalPage()
{
    // Rounded division: (rows + PageCount/2) / PageCount. With PageCount 1, 100 rows give 100
    // pages.
    return (m_questionRows + PageCount / 2) / PageCount;
}

bool TFrm_PeopleMachineMain::SingleProblem(int page)
{
    const std::optional<exam::ExamPage> row = exam::readExamPage(connection(), page);
    // A page with no row is reported as false; callers then leave NowPageCount unchanged.
    if (!row)
        return false;
    // After hand-in, the body is built in its answered form.
    WBLoadHTML_Answer(wb1, exam::examPageBody(*row, JiaoJuan_Flag == 1));
    return true;
}

bool TFrm_PeopleMachineMain::Pub_FirstPage()
{
    if (!SingleProblem(FristPageCount + 1))
        return false;
    NowPageCount = 1;
    paintCell(1, SheetColours::current);
    return true;
}

bool TFrm_PeopleMachineMain::Pub_curragePage()
{
    return SingleProblem(NowPageCount);
}

bool TFrm_PeopleMachineMain::Pub_PriPage()
{
    // The previous page's first question: with PageCount 1 and NowPageCount 5, this is question 4.
    // The counter changes only after the page has loaded.
    if (!SingleProblem((NowPageCount - 2) * PageCount + 1))
        return false;
    --NowPageCount;
    return true;
}

bool TFrm_PeopleMachineMain::Pub_NextPage()
{
    // The next page's first question; with PageCount 1, that is NowPageCount + 1.
    if (!SingleProblem(PageCount * NowPageCount + 1))
        return false;
    ++NowPageCount;
    return true;
}

void TFrm_PeopleMachineMain::PageStatus()
{
    btn_Next->setEnabled(NowPageCount < Pub_TotalPage());
    btn_Prev->setEnabled(NowPageCount > 1);
    if (JiaoJuan_Flag != 0)
        return; // the result colours of the report stay
    // Every cell is repainted from the stored state, then the current page's cell is marked red.
    for (const exam::PaperRow &row : exam::questionRows(connection()))
        paintCell(row.lsid, row.state == exam::Unanswered ? SheetColours::open() : SheetColours::answered);
    paintCell(NowPageCount, SheetColours::current);
}

bool TFrm_PeopleMachineMain::answerStatus(int currentNo, int wangGoNo)
{
    const exam::KindCounts k = exam::kindCounts(connection());
    const exam::GateCounts counts = exam::gateCounts(k.single, k.singleOpen, k.multiple, k.multipleOpen, k.shared,
                                                     k.sharedOpen, k.cases, k.casesOpen);
    const exam::GateDecision decision = exam::answerStatus(counts, currentNo, wangGoNo, tipsShown);
    // Each tip is shown as its own message before any refusal message.
    for (const QString &tip : decision.tips)
        InfoDlg(tip);
    // True means the move is refused.
    return decision.refused;
}

void TFrm_PeopleMachineMain::btn_NextClick()
{
    if (answerStatus(NowPageCount, NowPageCount + 1)) {
        InfoDlg(exam::refusedMoveMessage());
        return;
    }
    if (Pub_NextPage())
        PageStatus();
}

void TFrm_PeopleMachineMain::btn_PrevClick()
{
    if (answerStatus(NowPageCount, NowPageCount - 1)) {
        InfoDlg(exam::refusedMoveMessage());
        return;
    }
    if (Pub_PriPage())
        PageStatus();
}

void TFrm_PeopleMachineMain::BtnOnclick(int tag)
{
    if (answerStatus(NowPageCount, tag)) {
        InfoDlg(exam::refusedMoveMessage());
        return;
    }
    // The old page is restored when the target fails to load, so NowPageCount always names the
    // page on screen.
    const int before = NowPageCount;
    NowPageCount = tag;
    if (Pub_curragePage())
        PageStatus();
    else
        NowPageCount = before;
}

void TFrm_PeopleMachineMain::paintCell(int lsid, const QColor &colour)
{
    // An lsid with no cell is ignored.
    if (SheetCell *cell = m_cells.value(lsid))
        cell->setColour(colour);
}

void TFrm_PeopleMachineMain::setAnswered(int count)
{
    Lbl_Curr_Total->setText(QString::number(count));
    ProgressBar1->setValue(count);
}

// ------------------------------------------------------------ answers

std::optional<int> TFrm_PeopleMachineMain::scbtId(const QUrl &url)
{
    const std::optional<qint64> lsid = parseExamAnswer(url);
    // A missing id, or one too large for int, yields nullopt.
    if (!lsid || *lsid > INT_MAX)
        return std::nullopt;
    return int(*lsid);
}

void TFrm_PeopleMachineMain::wb1BeforeNavigate2(const QUrl &URL, bool *Cancel)
{
    // After hand-in, and for URLs without "scbt", the navigation goes ahead untouched.
    if (JiaoJuan_Flag != 0 || !URL.toString().contains(QLatin1String("scbt")))
        return;
    *Cancel = true;
    const std::optional<int> id = scbtId(URL);
    if (!id)
        return;
    // Both reads belong to the page that navigated and answer in this order,
    // even when the candidate has paged on meanwhile.
    const QString number = QString::number(*id);
    auto answer = std::make_shared<QString>();
    // The reads answer later; the QPointer lets the second callback skip scoring if the window has
    // been deleted by then.
    QPointer<TFrm_PeopleMachineMain> self(this);
    wb1->getAttribute(QStringLiteral("useranswer_") + number, QStringLiteral("value"),
                      [answer](const QString &value) { *answer = value.toUpper(); });
    wb1->getAttribute(QStringLiteral("result_") + number, QStringLiteral("value"), [self, id, answer](const QString &verdict) {
        if (self)
            Guarded([&] { self->AnswerScore(*id, *answer, verdict); });
    });
}

void TFrm_PeopleMachineMain::AnswerScore(int ProblemId, const QString &Answer_Code, const QString &verdict)
{
    if (JiaoJuan_Flag != 0 || m_scored)
        return; // handed in: nothing is recorded any more
    const exam::AnswerState state = exam::stateOfVerdict(verdict);
    const int answered = exam::recordAnswer(connection(), ProblemId, state, Answer_Code);
    // A negative count means nothing was recorded, so the sheet and progress stay as they are.
    if (answered < 0)
        return;
    // Only answered questions turn green here; a cleared answer keeps its colour until PageStatus
    // repaints.
    if (state != exam::Unanswered)
        paintCell(ProblemId, SheetColours::answered);
    setAnswered(answered);
}

void TFrm_PeopleMachineMain::wb1DocumentComplete()
{
    if (JiaoJuan_Flag == 1)
        wb1->execScript(kShowAllAnswers);
}

// ------------------------------------------------------------ hand-in, clock, calculator

void TFrm_PeopleMachineMain::btn5Click()
{
    // m_scored is set before the report and JiaoJuan_Flag after it, so checking both refuses a
    // second hand-in during the report as well.
    if (JiaoJuan_Flag == 1 || m_scored) {
        InfoDlg(QStringLiteral("已交卷，不允许重复交卷！"));
        return;
    }
    // All or nothing: a failure leaves the examination open for another try.
    exam::handInPaper(connection(), m_sections, m_level);
    // Reached only when handInPaper returned without throwing.
    m_scored = true;
    if (!Frm_Knowledge)
        Frm_Knowledge = new TFrm_Knowledge;
    QPointer<TFrm_PeopleMachineMain> self(this);
    Frm_Knowledge->showFor(this);
    // The window may have been closed and deleted while the report ran modally.
    if (self)
        JiaoJuan_Flag = 1;
}

void TFrm_PeopleMachineMain::tmrtime1Timer()
{
    // "120" becomes 119, and so on. At 0 the timer stops and the paper is handed in; if it was
    // already handed in, btn5Click only shows its repeat message.
    const int left = Label9->text().toInt() - 1;
    Label9->setText(QString::number(left));
    if (left > 0)
        return;
    tmr1->stop();
    btn5Click();
}

void TFrm_PeopleMachineMain::advanceClock(int minutes)
{
    QPointer<TFrm_PeopleMachineMain> self(this);
    // Runs up to the given number of ticks at once. It stops early when the window is gone or the
    // timer has stopped at zero, so advanceClock(200) with 120 minutes left runs 120 ticks.
    for (int i = 0; i < minutes && self && tmr1->isActive(); ++i)
        Guarded([this] { tmrtime1Timer(); });
}

void TFrm_PeopleMachineMain::btn3Click()
{
    // The message appears only when no candidate calculator could be started.
    if (!Calculator::start())
        InfoDlg(QStringLiteral("没有找到可以使用的计算器程序。"));
}

void TFrm_PeopleMachineMain::img2Click()
{
    // Closing deletes the window, and with it this examination.
    close();
}
