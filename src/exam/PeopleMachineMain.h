#pragma once
#include "exam/paper/ExamKinds.h"
#include "exam/paper/PaperRows.h"
#include "exam/paper/SectionGate.h"

#include <QHash>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <optional>

class BrowserView;
class Connection;
class PictureButton;
class QFrame;
class QLabel;
class QProgressBar;
class QScrollArea;
class QTimer;
class SheetCell;

// The examination window: title bar, the candidate's particulars, one question
// per page in the browser view, the bottom bar with paging, calculator,
// hand-in, the remaining minutes and the progress, and on the right the answer
// sheet with one button per question, grouped by section. A new one is made for
// every examination; it frees itself when closed. Its parent, if any, is only
// the window it is shown over (the main window, which runs modally and would
// otherwise block it).
class TFrm_PeopleMachineMain : public QWidget
{
    Q_OBJECT
public:
    explicit TFrm_PeopleMachineMain(QWidget *parent = nullptr);
    ~TFrm_PeopleMachineMain() override;

    // Title bar.
    QWidget *pnl1 = nullptr;
    QLabel *lblCaption = nullptr;
    PictureButton *img2 = nullptr;       // closes the window
    // Answer sheet.
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *sheet = nullptr;            // the scrolled content
    QLabel *Img_Backgroud = nullptr;
    QLabel *pnl3 = nullptr;
    QLabel *pnl4 = nullptr;
    QLabel *pnl5 = nullptr;
    QLabel *Lbl_right = nullptr;
    QLabel *Lbl_Error = nullptr;
    QLabel *label3 = nullptr;
    // Question side.
    QWidget *pnl6 = nullptr;
    QWidget *pnl7 = nullptr;             // header with the particulars
    QLabel *Image3 = nullptr;            // question area
    BrowserView *wb1 = nullptr;
    QWidget *pnl8 = nullptr;             // bottom bar
    PictureButton *btn_Prev = nullptr;
    PictureButton *btn_Next = nullptr;
    PictureButton *btn3 = nullptr;       // calculator
    PictureButton *btn5 = nullptr;       // hand in
    QFrame *Bevel1 = nullptr;
    QLabel *lbl5 = nullptr;
    QLabel *Label9 = nullptr;            // minutes left
    QLabel *lbl6 = nullptr;
    QLabel *lbl8 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *Lbl_Curr_Total = nullptr;    // answered questions
    QLabel *Lbl_Total = nullptr;         // "/" + all questions
    QTimer *tmr1 = nullptr;              // the countdown, one tick a minute

    // State of the running examination.
    int NowPageCount = 1;
    int FristPageCount = 0;
    int PageCount = 1;
    int JiaoJuan_Flag = 0;               // 1 once handed in and the report closed
    int Common_Problem_Count = 0;
    exam::TipsShown tipsShown;           // section tips shown in this examination

    // The answer-sheet button of a question row, if any.
    SheetCell *sheetCell(int lsid) const { return m_cells.value(lsid); }

    int Pub_TotalRec();
    int Pub_TotalPage();
    bool Pub_FirstPage();
    bool Pub_curragePage();
    bool Pub_PriPage();
    bool Pub_NextPage();
    void PageStatus();
    // The section gate; shows the tips of the rules that fire. True when refused.
    bool answerStatus(int currentNo, int wangGoNo);
    // Builds page `page` and loads it into wb1; false when there is none.
    bool SingleProblem(int page);

    void btn_NextClick();
    void btn_PrevClick();
    void BtnOnclick(int tag);
    void btn3Click();
    void btn5Click();
    void img2Click();
    void tmrtime1Timer();
    void wb1BeforeNavigate2(const QUrl &URL, bool *Cancel);
    void AnswerScore(int ProblemId, const QString &Answer_Code, const QString &verdict);
    void wb1DocumentComplete();

    // The paper is drawn with a generator seeded from the system; tests set a
    // seed here to draw the same paper each time (nullopt restores chance).
    static void setDrawSeed(std::optional<quint32> seed);
    // Lets `minutes` of the countdown pass at once (a tick per minute while
    // the countdown runs), for tests.
    void advanceClock(int minutes);
    // The whole number of an "http://scbt_" address, or nullopt.
    static std::optional<int> scbtId(const QUrl &url);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void buildTitleBar();
    void buildSheet();
    void buildQuestionSide();
    void buildHeader();
    void buildBottomBar();
    void layoutAreas();
    void buildAnswerSheet();
    void paintCell(int lsid, const QColor &colour);
    void fitSheet();
    void setAnswered(int count);
    Connection &connection();

    QLabel *m_titlePicture = nullptr;
    QLabel *m_headerPicture = nullptr;
    QLabel *m_headerMark = nullptr;
    QLabel *m_bottomPicture = nullptr;
    bool m_shown = false;
    bool m_scored = false;   // the hand-in has written the scores
    exam::TitleLevel m_level = exam::TitleLevel::Deputy;
    QVector<exam::PaperSection> m_sections;
    QHash<int, SheetCell *> m_cells;
    QVector<QWidget *> m_sheetItems; // titles and buttons of the sheet
    int m_questionRows = 0;
    int m_sheetHeight = 0;
};

// The examination window of the examination under way (null when none).
extern QPointer<TFrm_PeopleMachineMain> Frm_PeopleMachineMain;
