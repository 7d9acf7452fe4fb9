#pragma once
#include <QString>
#include <QWidget>

class BrowserView;
class QLabel;
class StatusLine;

// The practice window of one chapter. A new one opens for every chapter the
// user double-clicks; each frees itself when closed. When shown it reads the
// chapter's tree code, tree id and question count from the current row of the
// chapter list once and keeps them.
class TFrm_Problem : public QWidget
{
    Q_OBJECT
public:
    explicit TFrm_Problem(QWidget *parent = nullptr);
    ~TFrm_Problem() override;

    QLabel *Lbl_Title = nullptr;
    StatusLine *StatusBar1 = nullptr;
    BrowserView *wb1 = nullptr;

    // What the window keeps of its chapter.
    QString level_type;
    QString tree_id;
    QString problem_count;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    bool m_shown = false;
};

// The practice window opened last (null when none is open).
extern TFrm_Problem *Frm_Problem;
