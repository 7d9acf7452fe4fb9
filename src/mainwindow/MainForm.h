#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class BrowserView;
class ChapterView;
class CollectionsView;
class DbTreeView;
class HomeView;
class OutlineView;
class PictureButton;
class QLabel;
class QWidget;
class QTimer;
class StatusLine;
class TDm_Sqlite;
class TUpdateCheck;

// The main window: borderless, with its own title bar, a toolbar of eight
// picture buttons, a view area showing one of four views and a status line.
// Shown modally once by the splash.
class TFrm_Main : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 1033;
    static constexpr int ClientHeight = 706;

    explicit TFrm_Main(QWidget *parent = nullptr);
    ~TFrm_Main() override;

    // The view code: "99" home, "9" chapter view, "1" to "4" the record kinds.
    QString main_function_type;
    // The question whose note or error-report dialog the collections page
    // opened last.
    QString Error_Problem_Id;

    // Title bar.
    QWidget *rzpnlTop = nullptr;
    QLabel *Img_Right = nullptr;
    QLabel *Image4 = nullptr;
    QLabel *Label1 = nullptr;
    PictureButton *imgMin = nullptr;
    PictureButton *imgMax = nullptr;
    PictureButton *imgClose = nullptr;
    // Toolbar.
    QWidget *pnlTool = nullptr;
    PictureButton *Img_HomePage = nullptr;
    PictureButton *Img_KaoSTK = nullptr;
    PictureButton *Img_KaoSTG = nullptr;
    PictureButton *Img_MySC = nullptr;
    PictureButton *ImgPeopleMachine = nullptr;
    PictureButton *Img_ProblemSearch = nullptr;
    PictureButton *Img_ErrorProblem = nullptr;
    PictureButton *Img_SoftUpdate = nullptr;
    // Views.
    HomeView *rzpnlMain_Home = nullptr;
    OutlineView *rzpnlKaoSDG = nullptr;
    ChapterView *rzpnlKaoSProblem = nullptr;
    CollectionsView *rzpnlCommon = nullptr;
    DbTreeView *dxDBTreeView3 = nullptr;
    BrowserView *wb2 = nullptr;
    BrowserView *wb1 = nullptr;
    // Status area.
    QWidget *Pnl_Bottom = nullptr;
    StatusLine *StatusBar1 = nullptr;
    // The update check: Timer2 fires it once, a second after the first show.
    QTimer *Timer2 = nullptr;
    TUpdateCheck *updateCheck = nullptr;

    void hideAllPanel();
    void initPanel();

    // Toolbar, title bar and home-view actions.
    void Img_HomePageClick();
    void Img_KaoSTKClick();
    void Img_KaoSTGClick();
    void Img_MySCClick();
    void ImgPeopleMachineClick();
    void Img_ProblemSearchClick();
    void Img_ErrorProblemClick();
    void img_study_notesClick();
    void imgMinClick();
    void imgMaxClick();
    void imgCloseClick();
    void CRDBGrid1DblClick();
    void Img_SoftUpdateClick();
    void Timer2Timer();
    // The home view's backup and restore pictures; after a restore the views
    // show the restored records.
    void Image1Click();
    void Image12Click();
    // The home view's "学习统计": the statistics window.
    void Img_StatsClick();
    // A practice window over the questions of a chapter last answered wrong.
    void openWrongDrill(int code, qint64 treeId, const QString &title);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;

private:
    void FormCreate();
    void FormShow();
    void buildTitleBar(QWidget *frame);
    void buildToolBar(QWidget *frame);
    void buildViews(QWidget *frame);
    void buildStatusArea(QWidget *frame);
    PictureButton *toolButton(QWidget *bar, const QString &name, const QString &caption, int left, int width);
    PictureButton *titleButton(const QString &name, const QString &tooltip);
    void openRecordView(const QString &code);
    void layoutTitleButtons();
    void followMouse(PictureButton *button, const QString &restingSuffix);
    void showRestoredData();
    void practiseFromStatistics();

    QWidget *m_viewArea = nullptr;
    bool m_shownOnce = false;
    QStringList m_missingPictures;   // resting pictures that could not be loaded
};

extern TFrm_Main *Frm_Main;
