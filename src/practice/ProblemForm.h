#pragma once
#include <QString>
#include <QWidget>

class BrowserView;
class KeyboardPractice;
class PageActions;
class PictureButton;
class ProgressPanel;
class QLabel;
class QToolButton;
class StatusLine;

// The practice window of one chapter: all its questions on one scrolling page,
// answered and marked in the page, and a panel of numbered buttons that shows
// which are answered right, wrong or not yet. A new one opens for every
// chapter the user double-clicks; each frees itself when closed. When shown it
// reads the chapter's tree code, tree id and question count from the current
// row of the chapter list once and keeps them.
//
// Beside the page: keyboard practice (KeyboardPractice; keys pressed while
// the progress panel has the focus go to the page too), recite mode, the
// user's text size and night mode, and a record of every answer in the
// practice history. A window can also drill the questions of a chapter last
// answered wrong (showWrongDrill()).
class TFrm_Problem : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 1050;
    static constexpr int ClientHeight = 712;

    explicit TFrm_Problem(QWidget *parent = nullptr);
    ~TFrm_Problem() override;

    // Title bar.
    QWidget *rzpnlTop = nullptr;
    QLabel *Img_Right = nullptr;
    QLabel *imgTop = nullptr;
    QLabel *Lbl_Title = nullptr;
    PictureButton *imgMin = nullptr;
    PictureButton *imgMax = nullptr;
    PictureButton *imgClose = nullptr;
    // Study comforts on the title bar: recite mode, night mode, text size and
    // the key help line.
    QToolButton *btnRecite = nullptr;
    QToolButton *btnNight = nullptr;
    QToolButton *btnSmaller = nullptr;
    QToolButton *btnLarger = nullptr;
    QToolButton *btnKeys = nullptr;
    // The page and the progress panel.
    QWidget *pnl2 = nullptr;
    QWidget *pnl6 = nullptr;
    BrowserView *wb1 = nullptr;
    ProgressPanel *ScrollBox1 = nullptr;
    // Status area.
    QWidget *Pnl_Bottom = nullptr;
    StatusLine *StatusBar1 = nullptr;

    // What the window keeps of its chapter.
    QString level_type;
    QString tree_id;
    QString problem_count;
    // The question whose note or error-report dialog was opened last.
    QString Error_Problem_Id;

    void generalPanel(int total);
    // A progress button was clicked: the page scrolls to its question.
    void BtnOnclick(int number);
    void imgCloseClick();
    void imgMinClick();
    void imgMaxClick();

    // Instead of the chapter list's current row: the questions of this chapter
    // last answered wrong in practice. Call before the window is shown.
    void showWrongDrill(int code, qint64 treeId, const QString &title);
    bool isWrongDrill() const { return m_drill; }
    // Recite mode: every answer and explanation shown; off again, the answers
    // are hidden and the progress stays.
    void setRecite(bool on);
    bool isReciting() const;
    KeyboardPractice *keyboard() const { return m_keys; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void buildTitleBar();
    void buildComfortButtons();
    void layoutTitleButtons();
    void progress(qint64 code, qint64 id, const QString &verdict);
    bool forwardKey(QKeyEvent *event);

    PageActions *m_actions = nullptr;
    KeyboardPractice *m_keys = nullptr;
    bool m_shown = false;
    bool m_drill = false;
};

// The practice window opened last (null when none is open).
extern TFrm_Problem *Frm_Problem;
