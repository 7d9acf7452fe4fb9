#pragma once
#include <QColor>
#include <QLabel>
#include <QPoint>
#include <QScrollArea>
#include <QVector>

class QFrame;

// Where progress button `number` (from 1) of a chapter of `total` questions
// stands in the panel: six to a row, 30 pixels apart from 10; the first row's
// top and the row pitch follow the chapter's size.
QPoint progressButtonPosition(int number, int total);

// A numbered progress button: its colour says unanswered (the face colour),
// right (green) or wrong (red). A click asks for a jump to its question.
class ProgressButton : public QLabel
{
    Q_OBJECT
public:
    enum State { Unanswered, Right, Wrong };
    static const QColor RightColour;   // RGB 0, 128, 0
    static const QColor WrongColour;   // RGB 255, 0, 0

    ProgressButton(int number, QWidget *parent);
    int number() const { return m_number; }
    State state() const { return m_state; }
    void setState(State state);
    QColor colour() const;
    // The question the keyboard works on: drawn with an orange ring.
    void setCurrent(bool current);

signals:
    void clicked(int number);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_number;
    State m_state = Unanswered;
    bool m_current = false;
};

// The progress panel ScrollBox1 of the practice window: the counters
// Lbl_Result, Lbl_Not_Result and LblTotal, the legend, and one button per
// question of the chapter on a stretched background picture.
class ProgressPanel : public QScrollArea
{
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;   // background
    QLabel *Lbl_Result = nullptr;
    QLabel *Lbl_Not_Result = nullptr;
    QLabel *LblTotal = nullptr;
    QFrame *pnl3 = nullptr;
    QFrame *pnl4 = nullptr;
    QFrame *pnl5 = nullptr;
    QLabel *label1 = nullptr;
    QLabel *label2 = nullptr;
    QLabel *label3 = nullptr;

    // Creates the buttons 1 to total ("Dy_panel" + number); none for 0 or less.
    void generalPanel(int total);
    // Buttons for just these question numbers (a page of some questions of a
    // chapter), laid out in this order as the buttons 1 to their count.
    void generalPanel(const QVector<int> &numbers);
    ProgressButton *button(int number) const;
    // Marks the button of the current question (none for a number without one).
    void setCurrent(int number);
    int current() const { return m_current; }
    int total() const { return int(m_buttons.size()); }

    // The counters when the window is shown: nothing done yet.
    void showTotals(const QString &total);
    // A verdict for question `number` ("right" or "error"; anything else and a
    // number without a button change nothing), then the counters again.
    void mark(qint64 number, const QString &verdict);

signals:
    void jumpRequested(int number);

private:
    void recount();

    QWidget *m_content = nullptr;
    QVector<ProgressButton *> m_buttons;
    int m_current = 0;
};
