/*
 * Builds and runs the borderless main window: the constructor stacks a title band, a toolbar of
 * picture buttons, a view area holding four views and a status area, top to bottom. Toolbar,
 * title-bar and home-view clicks reach their handlers through Guard or Guarded. Each view handler
 * hides every view, shows one, and may set main_function_type, which the collections view and the
 * maximise button read back. Nothing is read from the data module until the first show: FormShow
 * binds the views to Dm_Sqlite, fills the title, countdown and question count, builds sChkURL and
 * then starts Timer2, whose single shot runs the automatic update check.
 */
#include "mainwindow/MainForm.h"

#include "shell/AppGlobals.h"
#include "pages/view/BrowserView.h"
#include "mainwindow/ChapterList.h"
#include "mainwindow/ChapterView.h"
#include "mainwindow/CollectionsView.h"
#include "store/DataModule.h"
#include "mainwindow/DbTreeView.h"
#include "shell/Dialogs.h"
#include "shell/ErrorGuard.h"
#include "exam/ExamForms.h"
#include "mainwindow/HomeView.h"
#include "maintenance/MaintenanceForms.h"
#include "maintenance/UpdateCheck.h"
#include "mainwindow/OutlineView.h"
#include "pages/view/PageLoad.h"
#include "pages/view/ReadingComfort.h"
#include "shell/PictureButton.h"
#include "practice/ProblemForm.h"
#include "store/ProgramFolder.h"
#include "store/UserRecords.h"
#include "records/RecordForms.h"
#include "mainwindow/RightClickFilter.h"
#include "shell/StatusLine.h"
#include "mainwindow/TreePanel.h"
#include "shell/UiFont.h"
#include "shell/WindowPlacement.h"
#include "mainwindow/VendorLinks.h"
#include "shell/ProcessLog.h"
#include "shell/WindowDrag.h"
#include "stats/StatsForm.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDir>
#include <QSet>
#include <QTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

TFrm_Main *Frm_Main = nullptr;

namespace {

// A hover or state picture that cannot be loaded: the button keeps working with
// the picture it has. Each missing file is written to the process log once;
// the user hears of missing pictures once, when the window is first shown.
void loadStatePicture(PictureButton *button, const QString &file)
{
    // Function-local static, so one set is shared by every button for the whole run. It is keyed
    // by the file name without the images path, so a file that fails on many buttons or many
    // hovers is logged only the first time.
    static QSet<QString> reported;
    // The load is tried first and the set is consulted only on failure, so a file that loads is
    // never recorded.
    if (!button->tryLoadPicture(ImagesPath() + file) && !reported.contains(file)) {
        reported.insert(file);
        ProcessLog(QStringLiteral("无法加载图片“%1”").arg(QDir::toNativeSeparators(ImagesPath() + file)));
    }
}

// A stretched picture that takes no mouse input, so presses reach what is under it.
} // namespace

// Screen readers announce the main window as a window, not as a dialog (it is
// run modally by the splash, which is why it is a QDialog).
QAccessibleInterface *mainWindowAccessible(const QString &className, QObject *object)
{
    // Only an object whose class name is TFrm_Main gets a window interface; returning nullptr for
    // any other class leaves it to Qt's other factories.
    if (className == QLatin1String("TFrm_Main") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

TFrm_Main::TFrm_Main(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint)
{
    // The comma expression installs the factory inside the initialiser of a function-local static,
    // so it is installed once however many main windows are built; the bool exists only to carry
    // that.
    static const bool accessibleAsWindow = (QAccessible::installFactory(mainWindowAccessible), true);
    Q_UNUSED(accessibleAsWindow)
    setObjectName(QStringLiteral("Frm_Main"));
    setWindowTitle(QStringLiteral("Lumora"));
    // The splash runs this window modally; windows opened from it later (the
    // practice windows, the examination) must still take input: it blocks
    // only its own parents, and it has none.
    setWindowModality(Qt::WindowModal);
    setFont(uiFont(11));
    // Starts at the design size; layoutTitleButtons measures the title band against ClientWidth,
    // so at this width its shift is zero.
    resize(ClientWidth, ClientHeight);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("TFrm_Main { background: #f0f0f0; }"));

    // The build steps create the four top-level parts before they are added here; the view area
    // gets stretch 1, so all extra height goes to it and the title, toolbar and status area keep
    // their fixed heights.
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    buildTitleBar(this);
    buildToolBar(this);
    buildViews(this);
    buildStatusArea(this);
    registerQuestionDialogs();
    frame->addWidget(rzpnlTop);
    frame->addWidget(pnlTool);
    frame->addWidget(m_viewArea, 1);
    frame->addWidget(Pnl_Bottom);

    // Not started here: FormShow starts it only after a bank is open and sChkURL has been built,
    // so no check runs without a bank.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, [this] { Guarded([this] { Timer2Timer(); }); });
    updateCheck = new TUpdateCheck(this);

    // By now every view exists, so FormCreate can hide them all and show the home view.
    FormCreate();
}

TFrm_Main::~TFrm_Main()
{
    // The global is cleared only while it still points at this window, so destroying another
    // instance leaves it alone.
    if (Frm_Main == this)
        Frm_Main = nullptr;
}

// ------------------------------------------------------------ construction

void TFrm_Main::buildTitleBar(QWidget *frame)
{
    // The band's background picture becomes Img_Right, which layoutTitleButtons stretches over the
    // whole band on each relayout.
    const TitleBand title = titleBand(frame);
    rzpnlTop = title.band;
    Img_Right = title.picture;
    Image4 = decorationPicture(rzpnlTop, QStringLiteral("Image4"), QStringLiteral("Logo.png"));
    Image4->setGeometry(15, 7, 183, 23);

    // Holds the program name until FormShow replaces it with the subject's ID, which is then
    // copied into kemu.
    Label1 = new QLabel(QStringLiteral("Lumora"), rzpnlTop);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(uiFont(12, true));
    Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Label1->setGeometry(203, 9, 600, 18);
    // Presses on the title text fall through to the band underneath.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    imgMin = titleButton(QStringLiteral("imgMin"), QStringLiteral("最小化"));
    imgMax = titleButton(QStringLiteral("imgMax"), QStringLiteral("最大化"));
    imgClose = titleButton(QStringLiteral("imgClose"), QStringLiteral("关闭"));
    connect(imgMin, &PictureButton::clicked, this, Guard([this] { imgMinClick(); }));
    connect(imgMax, &PictureButton::clicked, this, Guard([this] { imgMaxClick(); }));
    connect(imgClose, &PictureButton::clicked, this, Guard([this] { imgCloseClick(); }));
    // The band may still have width 0 here; the shift then stays 0 and the buttons sit at their
    // design places.
    layoutTitleButtons();
}

PictureButton *TFrm_Main::titleButton(const QString &name, const QString &tooltip)
{
    auto *button = new PictureButton(rzpnlTop);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->resize(27, 22);
    // With no picture the button draws the first character of its tooltip, for example "最" for
    // 最小化, on the blue fill.
    button->setFallback(tooltip.left(1), QColor(0x17, 0x5c, 0xa8));
    followMouse(button, QStringLiteral("_1.png"));
    return button;
}

void TFrm_Main::layoutTitleButtons()
{
    // Anchored to the top right: the design places them at 934, 967 and 998
    // of a 1033-pixel bar.
    const int shift = rzpnlTop->width() > 0 ? rzpnlTop->width() - ClientWidth : 0;
    imgMin->move(934 + shift, 6);
    imgMax->move(967 + shift, 6);
    imgClose->move(998 + shift, 6);
    Img_Right->setGeometry(rzpnlTop->rect());
}

void TFrm_Main::buildToolBar(QWidget *frame)
{
    pnlTool = new QWidget(frame);
    pnlTool->setObjectName(QStringLiteral("pnlTool"));
    pnlTool->setFixedHeight(113);
    // 4000 wide so the background covers any window width without being resized; the height
    // matches the toolbar's fixed 113.
    decorationPicture(pnlTool, QStringLiteral("Image2"), QStringLiteral("ToolBarBg.png"))->setGeometry(0, 0, 4000, 113);

    auto *bar = new QWidget(pnlTool);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    // 110 + 7 * 111 = 887: one first button of 110 and seven of 111, the same sum the loop below
    // reaches.
    bar->setGeometry(0, 0, 110 + 7 * 111, 113);

    struct Tool
    {
        PictureButton **slot;
        const char *name;
        const char *caption;
        std::function<void()> action;
    };
    // The order of this table is the left-to-right order of the buttons and decides each one's x
    // position.
    const Tool tools[] = {
        {&Img_HomePage, "Img_HomePage", "首页", [this] { Img_HomePageClick(); }},
        {&Img_KaoSTK, "Img_KaoSTK", "考试题库", [this] { Img_KaoSTKClick(); }},
        {&Img_KaoSTG, "Img_KaoSTG", "考试大纲", [this] { Img_KaoSTGClick(); }},
        {&Img_MySC, "Img_MySC", "我的收藏", [this] { Img_MySCClick(); }},
        {&ImgPeopleMachine, "ImgPeopleMachine", "人机对话", [this] { ImgPeopleMachineClick(); }},
        {&Img_ProblemSearch, "Img_ProblemSearch", "试题查询", [this] { Img_ProblemSearchClick(); }},
        {&Img_ErrorProblem, "Img_ErrorProblem", "错题题库", [this] { Img_ErrorProblemClick(); }},
        {&Img_SoftUpdate, "Img_SoftUpdate", "软件升级", [this] { Img_SoftUpdateClick(); }},
    };
    int left = 0;
    for (const Tool &tool : tools) {
        // Lefts come out as 0, 110, 221, 332 and so on; the eighth starts at 110 + 6 * 111 = 776
        // and ends at 887, the bar's width.
        const int width = left == 0 ? 110 : 111;
        *tool.slot = toolButton(bar, QString::fromLatin1(tool.name), QString::fromUtf8(tool.caption), left, width);
        // An empty action would connect nothing; every entry here has one.
        if (tool.action)
            connect(*tool.slot, &PictureButton::clicked, this, Guard(tool.action));
        left += width;
    }
    Img_KaoSTK->setToolTip(QStringLiteral("这是我的提示"));
}

PictureButton *TFrm_Main::toolButton(QWidget *bar, const QString &name, const QString &caption, int left, int width)
{
    auto *button = new PictureButton(bar);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setGeometry(left, 0, width, 113);
    button->setFallback(caption, QColor(0x21, 0x96, 0xe0));
    // Tool buttons rest on "_1.jpg" while title buttons rest on "_1.png"; hover and pressed
    // pictures are ".jpg" for both.
    followMouse(button, QStringLiteral("_1.jpg"));
    return button;
}

void TFrm_Main::followMouse(PictureButton *button, const QString &restingSuffix)
{
    // The resting picture is the initial one; the mouse brings name + "_2.jpg"
    // when it enters and "_3.jpg" when pressed; leaving brings the resting one
    // back. Nothing happens on release.
    const QString name = button->objectName();
    // A missing resting picture leaves the drawn caption; the window says so once.
    if (!button->tryLoadPicture(ImagesPath() + name + restingSuffix))
        m_missingPictures << name + restingSuffix;
    // Button and name are captured by value; with this as context the connections end when the
    // main window is destroyed.
    connect(button, &PictureButton::entered, this, [button, name] { loadStatePicture(button, name + QStringLiteral("_2.jpg")); });
    connect(button, &PictureButton::pressed, this,
            [button, name](Qt::MouseButton) { loadStatePicture(button, name + QStringLiteral("_3.jpg")); });
    // After a press the "_3" picture stays until the mouse leaves, since release changes nothing.
    connect(button, &PictureButton::left, this,
            [button, name, restingSuffix] { loadStatePicture(button, name + restingSuffix); });
}

void TFrm_Main::buildViews(QWidget *frame)
{
    m_viewArea = new QWidget(frame);
    m_viewArea->setObjectName(QStringLiteral("ViewArea"));
    auto *stack = new QVBoxLayout(m_viewArea);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    rzpnlMain_Home = new HomeView(m_viewArea);
    rzpnlKaoSDG = new OutlineView(m_viewArea);
    rzpnlKaoSProblem = new ChapterView(m_viewArea);

    // The callback reads main_function_type at call time, for example "3" gives 3 and "99" gives
    // 99; the pointer lets the collections view write into this window's Error_Problem_Id. Its
    // tree and browser are copied into window fields that FormShow and showRestoredData use.
    rzpnlCommon = new CollectionsView(m_viewArea, [this] { return main_function_type.toInt(); }, &Error_Problem_Id);
    dxDBTreeView3 = rzpnlCommon->dxDBTreeView3;
    wb2 = rzpnlCommon->wb2;

    // All four views share one vertical layout; hideAllPanel hides them all before one is shown,
    // and hidden widgets take no layout space, so the shown view fills the area.
    for (QWidget *panel : {static_cast<QWidget *>(rzpnlMain_Home), static_cast<QWidget *>(rzpnlKaoSDG),
                           static_cast<QWidget *>(rzpnlKaoSProblem), static_cast<QWidget *>(rzpnlCommon)})
        stack->addWidget(panel);

    // A browser view of the window that belongs to no view.
    wb1 = new BrowserView(this);
    wb1->setObjectName(QStringLiteral("wb1"));
    wb1->setGeometry(360, 152, 300, 150);
    wb1->hide();

    HomeView *home = rzpnlMain_Home;
    // Img_phone and Image14 both open the home page link; each other picture has its own link or
    // handler.
    connect(home->on_line_problem, &PictureButton::clicked, this, Guard([] { VendorLinks::open(VendorLinks::onlineBank()); }));
    connect(home->Img_phone, &PictureButton::clicked, this, Guard([] { VendorLinks::open(VendorLinks::homePage()); }));
    connect(home->Image14, &PictureButton::clicked, this, Guard([] { VendorLinks::open(VendorLinks::homePage()); }));
    connect(home->Image15, &PictureButton::clicked, this, Guard([] { VendorLinks::open(VendorLinks::chat()); }));
    // The band under the countdown names four ways in; each opens what its
    // toolbar or home picture opens.
    connect(home->Band_Practice, &PictureButton::clicked, this, Guard([this] { Img_KaoSTKClick(); }));
    connect(home->Band_Exam, &PictureButton::clicked, this, Guard([this] { ImgPeopleMachineClick(); }));
    connect(home->Band_ErrorQuestions, &PictureButton::clicked, this, Guard([this] { Img_ErrorProblemClick(); }));
    connect(home->Band_Notes, &PictureButton::clicked, this, Guard([this] { img_study_notesClick(); }));
    connect(home->img_study_notes, &PictureButton::clicked, this, Guard([this] { img_study_notesClick(); }));
    connect(home->Img_Mnks, &PictureButton::clicked, this, Guard([this] { Img_KaoSTKClick(); }));
    connect(home->Img_Stats, &PictureButton::clicked, this, Guard([this] { Img_StatsClick(); }));
    // All three backup pictures run the same backup dialog.
    for (PictureButton *backup : {home->Image1, home->Image10, home->Image17})
        connect(backup, &PictureButton::clicked, this, Guard([this] { Image1Click(); }));
    connect(home->Image12, &PictureButton::clicked, this, Guard([this] { Image12Click(); }));
    // Without the date dialog the click does nothing; otherwise the countdown label is handed over
    // before exec, so the dialog can write the new count into it.
    connect(home, &HomeView::Label2Clicked, this, Guard([this] {
                if (!Frm_SetDate)
                    return;
                Frm_SetDate->setCountdownLabel(rzpnlMain_Home->lbl_showDate);
                Frm_SetDate->exec();
            }));
    // The chapter handler reads the current row of Qry_Three_Tree, so ChapterView must have moved
    // that query to the opened chapter first.
    connect(rzpnlKaoSProblem, &ChapterView::chapterOpened, this, Guard([this] { CRDBGrid1DblClick(); }));
    // Connected without Guard: openWrongDrill wraps its own work in Guarded.
    connect(rzpnlKaoSProblem, &ChapterView::wrongDrillRequested, this, &TFrm_Main::openWrongDrill);
    // Ctrl + plus, minus and 0 size the text of the outline and record pages.
    ReadingComfort::addShortcuts(this);
}

void TFrm_Main::buildStatusArea(QWidget *frame)
{
    Pnl_Bottom = new WindowDragArea(frame);
    Pnl_Bottom->setObjectName(QStringLiteral("Pnl_Bottom"));
    Pnl_Bottom->setFixedHeight(33);
    auto *layout = new QHBoxLayout(Pnl_Bottom);
    layout->setContentsMargins(2, 2, 2, 2);
    // Four panels of 180, 300, 200 and 50 pixels; panel 0's text is replaced with the question
    // count in FormShow and showRestoredData.
    StatusBar1 = new StatusLine({{180, Qt::AlignLeft, QStringLiteral("正式版试题量：")},
                                 {300, Qt::AlignHCenter, QStringLiteral("题型最全、最新            市场口碑最好")},
                                 {200, Qt::AlignLeft, QStringLiteral("Lumora-职称考试首选品牌")},
                                 {50, Qt::AlignHCenter, QStringLiteral("通关率第一的职考辅助软件")}},
                                Pnl_Bottom);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Presses on the status line reach the status area and move the window.
    for (int i = 0; i < StatusBar1->panelCount(); ++i)
        StatusBar1->panelLabel(i)->setAttribute(Qt::WA_TransparentForMouseEvents);
    // With the labels and the line transparent, presses reach WindowDragArea, which moves the
    // window.
    StatusBar1->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(StatusBar1);
}


// ------------------------------------------------------------ start-up

void TFrm_Main::FormCreate()
{
    // Stores the program folder in sExePath, then leaves only the home view visible.
    sExePath = AppPath();
    hideAllPanel();
    rzpnlMain_Home->show();
}

void TFrm_Main::showEvent(QShowEvent *event)
{
    // The title buttons are relaid on every show, since the band may have been resized while
    // hidden.
    QDialog::showEvent(event);
    layoutTitleButtons();
    // Everything below runs only on the first show.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    centreOnScreen(this);
    Guarded([this] { FormShow(); });
    // The list was filled by followMouse during construction; it is joined with "、", logged at
    // once and cleared so it is reported one time only.
    if (!m_missingPictures.isEmpty()) {
        const QString missing = m_missingPictures.join(QStringLiteral("、"));
        m_missingPictures.clear();
        ProcessLog(QStringLiteral("缺少图片：") + missing);
        // After the window is up, never from inside a hover or a click.
        QTimer::singleShot(0, this, [] {
            InfoDlg(QStringLiteral("程序的部分图片文件缺失（%1），按钮将以文字显示。请重新安装程序以恢复图片。")
                        .arg(QDir::toNativeSeparators(ImagesPath())));
        });
    }
}

void TFrm_Main::FormShow()
{
    // Installed before the bank check, so it is in place even when no bank is open.
    RightClickFilter::install();
    // Without an open bank (start-up has told the user why) there is nothing to read.
    if (!Dm_Sqlite || !Dm_Sqlite->UniConnection_Lm.connected())
        return;

    // Tree0.png to Tree3.png are loaded once and the same list is given to all three trees.
    QVector<QPixmap> treeImages;
    for (int i = 0; i < 4; ++i)
        treeImages << QPixmap(ImagesPath() + QStringLiteral("Tree%1.png").arg(i));
    // Binding comes before any view is entered; OutlineView::enter and its clicks do nothing
    // without a bound data module.
    rzpnlKaoSDG->bind(Dm_Sqlite);
    rzpnlKaoSProblem->bind(Dm_Sqlite);
    rzpnlCommon->bind(Dm_Sqlite);
    for (DbTreeView *tree : {rzpnlKaoSDG->dxDBTreeView1, rzpnlKaoSProblem->dxDBTreeView2, dxDBTreeView3})
        tree->setImages(treeImages);

    // Only the first row of kemu is used: its mz field goes into the update URL after the server
    // from VendorLinks and the fixed path segment, and its ID becomes the title text.
    Query &subject = Dm_Sqlite->UniQuery2;
    TDm_Sqlite::openSql(subject, QStringLiteral("select * from kemu "));
    subject.first();
    sChkURL = VendorLinks::updateServer() + QStringLiteral("/zavuv/") + subject.fieldByName(QStringLiteral("mz")).asString()
        + QStringLiteral("/Predate.ini");
    Label1->setText(subject.fieldByName(QStringLiteral("ID")).asString());
    rzpnlMain_Home->lbl_showDate->setText(QString::number(UserRecords::daysLeft(Dm_Sqlite->UniConnection_Lm)));

    StatusBar1->setPanelText(0, QStringLiteral("正式版试题量：") + QString::number(totalQuestionCount(*Dm_Sqlite)));
    // The window starts on the home view, whose code is "99"; kemu copies the title just set.
    main_function_type = QStringLiteral("99");
    kemu = Label1->text();
    // Started last, so sChkURL is set before the timer can fire; the early return above leaves it
    // unstarted.
    Timer2->start();
}

// ------------------------------------------------------------ views

void TFrm_Main::hideAllPanel()
{
    rzpnlMain_Home->hide();
    rzpnlKaoSDG->hide();
    rzpnlKaoSProblem->hide();
    rzpnlCommon->hide();
}

void TFrm_Main::initPanel()
{
    // Only an open Qry_Temp is closed; wb2 is then emptied.
    if (Dm_Sqlite && Dm_Sqlite->Qry_Temp.active())
        Dm_Sqlite->Qry_Temp.close();
    WBLoadHTML(wb2, QString());
}

void TFrm_Main::Img_HomePageClick()
{
    // Leaving a maximised window for the home view restores its normal size, since imgMaxClick
    // refuses to maximise while the code is "99".
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        showNormal();
    main_function_type = QStringLiteral("99");
    hideAllPanel();
    rzpnlMain_Home->show();
}

void TFrm_Main::Img_KaoSTKClick()
{
    initPanel();
    // Code "9" is set before the view is shown and entered.
    main_function_type = QStringLiteral("9");
    hideAllPanel();
    rzpnlKaoSProblem->show();
    rzpnlKaoSProblem->enter();
}

void TFrm_Main::Img_KaoSTGClick()
{
    // main_function_type is left unchanged here, so it keeps the code of the view shown before.
    initPanel();
    hideAllPanel();
    rzpnlKaoSDG->show();
    rzpnlKaoSDG->enter();
}

void TFrm_Main::openRecordView(const QString &code)
{
    // The notes keep the page shown last until a chapter is chosen; the other
    // kinds start with an empty page.
    if (code != QLatin1String("2"))
        initPanel();
    // The code is stored before enterKind runs, so CollectionsView's callback already reads the
    // new kind.
    main_function_type = code;
    hideAllPanel();
    rzpnlCommon->show();
    if (code == QLatin1String("4")) {
        // The search comes first; the hits it stored are shown after it
        // closes, whatever the user did in it.
        initPanel();
        // Without the search dialog the view is still entered with kind 4.
        if (Frm_Problem_Search)
            Frm_Problem_Search->exec();
    }
    rzpnlCommon->enterKind(code.toInt());
}

void TFrm_Main::Img_MySCClick()
{
    openRecordView(QStringLiteral("1"));
}

void TFrm_Main::img_study_notesClick()
{
    openRecordView(QStringLiteral("2"));
}

void TFrm_Main::Img_ErrorProblemClick()
{
    openRecordView(QStringLiteral("3"));
}

void TFrm_Main::Img_ProblemSearchClick()
{
    openRecordView(QStringLiteral("4"));
}

void TFrm_Main::ImgPeopleMachineClick()
{
    // Shown modelessly and brought to the front; without the login window the click does nothing.
    if (!Frm_PeopleMachineLogin)
        return;
    Frm_PeopleMachineLogin->show();
    Frm_PeopleMachineLogin->raise();
    Frm_PeopleMachineLogin->activateWindow();
}

void TFrm_Main::CRDBGrid1DblClick()
{
    // TREE_TITLE is read twice, once into first_Row1 and once as the window's title. Each opening
    // builds a new parentless practice window, and Frm_Problem points at the newest.
    Query &chapter = Dm_Sqlite->Qry_Three_Tree;
    first_Row1 = chapter.fieldByName(QStringLiteral("TREE_TITLE")).asString();
    Frm_Problem = new TFrm_Problem;
    Frm_Problem->Lbl_Title->setText(chapter.fieldByName(QStringLiteral("tree_title")).asString());
    // The practice window's status line copies panel 0, the question count.
    Frm_Problem->StatusBar1->setPanelText(0, StatusBar1->panelText(0));
    Frm_Problem->show();
}

// ------------------------------------------------------------ maintenance

void TFrm_Main::Image1Click()
{
    if (Frm_data_bak)
        Frm_data_bak->exec();
}

void TFrm_Main::Image12Click()
{
    // The views are refreshed only when the restore dialog is accepted.
    if (Frm_data_huiF && Frm_data_huiF->exec() == QDialog::Accepted)
        showRestoredData();
}

void TFrm_Main::showRestoredData()
{
    // The restore reopened the bank with the queries of the data module's
    // start (the trees follow them); the rest shows the restored file's own
    // figures, and the lists built from the old file are emptied until their
    // views are entered again.
    if (!Dm_Sqlite || !Dm_Sqlite->UniConnection_Lm.connected())
        return;
    // The collections tree is emptied so rows from the old file vanish; panel 0 is recounted from
    // the restored bank.
    dxDBTreeView3->clear();
    StatusBar1->setPanelText(0, QStringLiteral("正式版试题量：") + QString::number(totalQuestionCount(*Dm_Sqlite)));
}

void TFrm_Main::Img_StatsClick()
{
    TFrm_Statistics *statistics = showStatistics();
    // Qt::UniqueConnection keeps one connection per signal if showStatistics hands back a window
    // that is already connected.
    connect(statistics, &TFrm_Statistics::drillRequested, this, &TFrm_Main::openWrongDrill, Qt::UniqueConnection);
    connect(statistics, &TFrm_Statistics::practiseRequested, this, &TFrm_Main::practiseFromStatistics,
            Qt::UniqueConnection);
}

void TFrm_Main::practiseFromStatistics()
{
    // Brings the main window back from minimised and to the front before opening the chapter view.
    Guarded([this] {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        Img_KaoSTKClick();
    });
}

void TFrm_Main::openWrongDrill(int code, qint64 treeId, const QString &title)
{
    // Capturing by reference holds because Guarded runs the lambda before returning; each call
    // makes a new parentless practice window.
    Guarded([&] {
        auto *window = new TFrm_Problem;
        window->showWrongDrill(code, treeId, title);
        window->StatusBar1->setPanelText(0, StatusBar1->panelText(0));
        window->show();
    });
}

void TFrm_Main::Timer2Timer()
{
    // Stopping the single-shot timer here changes nothing for later starts; the check uses the URL
    // FormShow built.
    Timer2->stop();
    updateCheck->automaticCheck(sChkURL);
}

void TFrm_Main::Img_SoftUpdateClick()
{
    updateCheck->manualCheck(sChkURL);
}

// ------------------------------------------------------------ title bar

void TFrm_Main::imgMinClick()
{
    showMinimized();
}

void TFrm_Main::imgMaxClick()
{
    if (main_function_type == QLatin1String("99")) {
        InfoDlg(QStringLiteral("首页不允许最大化！"));
        return;
    }
    // Maximised, minimised or full screen all go back to normal size; max1.png goes with the
    // normal state and max2.png with the maximised one, and a failed load is only logged.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
        showNormal();
        loadStatePicture(imgMax, QStringLiteral("max1.png"));
    } else {
        showMaximized();
        loadStatePicture(imgMax, QStringLiteral("max2.png"));
    }
}

void TFrm_Main::imgCloseClick()
{
    // Any result other than 1 keeps the window open.
    if (OKCancelDlg(QStringLiteral("确定退出系统？")) != 1)
        return;
    // Hidden first, then the event loop is ended with exit code 0.
    hide();
    QCoreApplication::exit(0);
}

void TFrm_Main::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Keeps the title buttons anchored to the right and the band picture filling the band.
    layoutTitleButtons();
}

void TFrm_Main::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the main window.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps it from QDialog's own Escape handling.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrm_Main::reject()
{
    // A close request from outside (the window manager) asks like the close button.
    Guarded([this] { imgCloseClick(); });
}

