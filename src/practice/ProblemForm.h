#pragma once
#include <QString>
#include <QWidget>

class BrowserView;
class PageActions;
class PictureButton;
class ProgressPanel;
class QLabel;
class StatusLine;

// The practice window of one chapter: all its questions on one scrolling page,
// answered and marked in the page, and a panel of numbered buttons that shows
// which are answered right, wrong or not yet. A new one opens for every
// chapter the user double-clicks; each frees itself when closed. When shown it
// reads the chapter's tree code, tree id and question count from the current
// row of the chapter list once and keeps them.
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

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormShow();
    void buildTitleBar();
    void layoutTitleButtons();
    void progress(qint64 code, const QString &verdict);

    PageActions *m_actions = nullptr;
    bool m_shown = false;
};

// The practice window opened last (null when none is open).
extern TFrm_Problem *Frm_Problem;
