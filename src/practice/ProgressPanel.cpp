/*
 * Builds the practice window's progress panel: a scroll area whose fixed-width content holds a
 * background picture, three counters, a colour legend and one numbered ProgressButton per
 * question. generalPanel places the buttons with progressButtonPosition and forwards each button's
 * click as jumpRequested. mark sets a button's state from a verdict, and recount rewrites the done
 * and undone counters from the states of all buttons. setCurrent moves the orange ring and scrolls
 * its button into view. Buttons are found by question number, which matches their index only when
 * the panel covers a whole chapter.
 */
#include "practice/ProgressPanel.h"

#include "shell/PictureButton.h"
#include "shell/UiFont.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// Used for both the panel and its content, so nothing ever scrolls sideviews; the horizontal
// scroll bar is off.
constexpr int kPanelWidth = 220;
constexpr int kButtonSize = 27;
constexpr int kCounterWidth = 131;

struct Layout
{
    int iHtoH;
    int topPosition;
};

// The first row's top is topPosition + iHtoH and the row pitch is total + iHtoH. For example, 20
// questions give a top of 111 and a pitch of 35, 50 give 110 and 50, and 120 give 110 and 30.
Layout layoutFor(int total)
{
    if (total <= 20)
        return {15, 96};
    if (total <= 30)
        return {5, 105};
    if (total <= 50)
        return {0, 110};
    if (total <= 60)
        return {-20, 130};
    if (total <= 70)
        return {-30, 140};
    if (total <= 80)
        return {-40, 150};
    if (total <= 90)
        return {-55, 170};
    if (total <= 100)
        return {-60, 180};
    if (total <= 110)
        return {-70, 180};
    return {-90, 200};
}

// Counters share x 22, width kCounterWidth and height 16; only their top differs. The colour comes
// from a style sheet, so the palette does not affect it.
QLabel *counter(QWidget *parent, const char *name, const QString &text, const QColor &colour, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = uiFont(11, true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    label->setGeometry(22, top, kCounterWidth, 16);
    return label;
}

// Every swatch sits at y 76 and is 25 by 17. The fill is the Window colour, drawn because
// auto-fill is on, and the grey box outline is the WindowText colour.
QFrame *swatch(QWidget *parent, const char *name, const QColor &colour, int left)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(left, 76, 25, 17);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setAutoFillBackground(true);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, QColor(0x8a, 0x99, 0xaa));
    frame->setPalette(p);
    return frame;
}

// Legend captions sit two pixels below the swatches and take the size of their text.
QLabel *legend(QWidget *parent, const char *name, const QString &text, int left)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(uiFont(11, true));
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    label->move(left, 78);
    label->adjustSize();
    return label;
}

// Read from a default palette on each call, so it follows the application palette at that moment.
// It serves both unanswered buttons and the third swatch.
QColor faceColour()
{
    return QPalette().color(QPalette::Button);
}

} // namespace

// The buttons and the legend swatches both use these colours, so the legend always matches the
// buttons.
const QColor ProgressButton::RightColour(0, 128, 0);
const QColor ProgressButton::WrongColour(255, 0, 0);

QPoint progressButtonPosition(int number, int total)
{
    const Layout l = layoutFor(total);
    // Row and column come from the zero-based index. For number 7 of 20 questions: row 1, column
    // 0, giving x 10 and y 35 + 96 + 15 = 146.
    const int row = (number - 1) / 6;
    const int column = (number - 1) % 6;
    return QPoint(column * 30 + 10, row * (total + l.iHtoH) + l.topPosition + l.iHtoH);
}

ProgressButton::ProgressButton(int number, QWidget *parent)
    : QLabel(QString::number(number), parent)
    , m_number(number)
{
    // The object name "Dy_panel" + number lets each button be found by name. Calling setState here
    // sets the initial palette.
    setObjectName(QStringLiteral("Dy_panel%1").arg(number));
    setAlignment(Qt::AlignCenter);
    setFixedSize(kButtonSize, kButtonSize);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFont(uiFont(11));
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("第%1题").arg(number));
    setState(Unanswered);
}

void ProgressButton::setState(State state)
{
    m_state = state;
    QPalette p = palette();
    // Only the Window colour changes, and the label paints it because auto-fill is on. Text stays
    // black in every state.
    p.setColor(QPalette::Window, colour());
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}

QColor ProgressButton::colour() const
{
    switch (m_state) {
    case Right:
        return RightColour;
    case Wrong:
        return WrongColour;
    case Unanswered:
        break;
    }
    return faceColour();
}

void ProgressButton::setCurrent(bool current)
{
    // An unchanged flag skips the repaint.
    if (current == m_current)
        return;
    m_current = current;
    update();
}

void ProgressButton::paintEvent(QPaintEvent *event)
{
    // The label is drawn first and the ring on top. The 1.5 inset keeps the 3-pixel pen inside the
    // widget.
    QLabel::paintEvent(event);
    if (!m_current)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xf0, 0x8c, 0x00), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
}

void ProgressButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A click counts only if the left button is released inside the button, so pressing and then
    // dragging off cancels it. The base handler runs either way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_number);
    QLabel::mouseReleaseEvent(event);
}

ProgressPanel::ProgressPanel(QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ScrollBox1"));
    setFixedWidth(kPanelWidth);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content keeps the size generalPanel gives it, so a tall chapter scrolls vertically
    // instead of being squeezed.
    setWidgetResizable(false);

    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("ScrollBox1Content"));
    // This is the starting height until generalPanel sizes the content to its buttons.
    m_content->resize(kPanelWidth, 400);

    // Created before the counters and buttons, so those later siblings are drawn above the
    // background.
    Image1 = decorationPicture(m_content, QStringLiteral("Image1"), QStringLiteral("ProgressPanel.png"));
    Image1->setEnabled(false);
    Image1->setGeometry(m_content->rect());

    // The counters read zero until showTotals and recount fill them.
    Lbl_Result = counter(m_content, "Lbl_Result", QStringLiteral("已完成： 0 题"), QColor(0, 128, 0), 14);
    Lbl_Not_Result = counter(m_content, "Lbl_Not_Result", QStringLiteral("未完成： 0 题"), QColor(255, 0, 0), 33);
    LblTotal = counter(m_content, "LblTotal", QStringLiteral("共    计： 0 题"), Qt::black, 52);
    pnl3 = swatch(m_content, "pnl3", ProgressButton::RightColour, 8);
    label1 = legend(m_content, "label1", QStringLiteral("正确"), 39);
    pnl4 = swatch(m_content, "pnl4", ProgressButton::WrongColour, 72);
    label2 = legend(m_content, "label2", QStringLiteral("错误"), 103);
    pnl5 = swatch(m_content, "pnl5", faceColour(), 136);
    label3 = legend(m_content, "label3", QStringLiteral("未答"), 167);

    setWidget(m_content);
}

void ProgressPanel::generalPanel(int total)
{
    // A total of zero or less gives an empty list, which removes every button.
    QVector<int> numbers;
    for (int i = 1; i <= total; ++i)
        numbers << i;
    generalPanel(numbers);
}

void ProgressPanel::generalPanel(const QVector<int> &numbers)
{
    // The old buttons are deleted, so the current mark is reset; its button no longer exists.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_current = 0;
    int bottom = 0;
    const int total = int(numbers.size());
    // The loop index sets the position and the list entry sets the label. Numbers {3, 8, 15} give
    // buttons 3, 8 and 15 in positions 1 to 3, laid out as a three-question chapter.
    for (int i = 1; i <= total; ++i) {
        auto *button = new ProgressButton(numbers.at(i - 1), m_content);
        button->move(progressButtonPosition(i, total));
        button->show();
        // Signal-to-signal connection: a click is re-emitted as jumpRequested with the button's
        // number.
        connect(button, &ProgressButton::clicked, this, &ProgressPanel::jumpRequested);
        m_buttons << button;
        bottom = button->geometry().bottom();
    }
    // Every button stays reachable: the panel scrolls.
    m_content->resize(kPanelWidth, qMax(bottom + 12, viewport()->height()));
    // The background is stretched again to the new content size.
    Image1->setGeometry(m_content->rect());
}

ProgressButton *ProgressPanel::button(int number) const
{
    // Buttons 1 to total, or the numbers of a page of some questions.
    if (number >= 1 && number <= m_buttons.size() && m_buttons.at(number - 1)->number() == number)
        return m_buttons.at(number - 1);
    for (ProgressButton *b : m_buttons)
        if (b->number() == number)
            return b;
    return nullptr;
}

void ProgressPanel::setCurrent(int number)
{
    if (ProgressButton *old = button(m_current))
        old->setCurrent(false);
    ProgressButton *now = button(number);
    // A number without a button clears the ring entirely and resets current to 0.
    m_current = now ? number : 0;
    if (now) {
        now->setCurrent(true);
        ensureWidgetVisible(now, 10, 10);
    }
}

void ProgressPanel::showTotals(const QString &total)
{
    // The total text is passed through unchecked. Undone is set to the total, and Lbl_Result is
    // left as it is.
    LblTotal->setText(QStringLiteral("共    计：") + total + QStringLiteral("题"));
    Lbl_Not_Result->setText(QStringLiteral("未完成：") + total + QStringLiteral("题"));
    for (QLabel *label : {Lbl_Not_Result, LblTotal, Lbl_Result})
        label->setFixedWidth(kCounterWidth);
}

void ProgressPanel::mark(qint64 number, const QString &verdict)
{
    // Numbers beyond int range cannot belong to a button and are ignored.
    ProgressButton *target = number <= INT_MAX ? button(int(number)) : nullptr;
    if (target && verdict == QLatin1String("right"))
        target->setState(ProgressButton::Right);
    else if (target && verdict == QLatin1String("error"))
        target->setState(ProgressButton::Wrong);
    // The counters are recounted even when the verdict changed nothing.
    recount();
}

void ProgressPanel::recount()
{
    // Colours are counted, not verdicts: a question answered wrong is done.
    int unanswered = 0;
    for (const ProgressButton *button : std::as_const(m_buttons))
        unanswered += button->state() == ProgressButton::Unanswered ? 1 : 0;
    // total() counts buttons. With 30 buttons, 4 right and 2 wrong, done is 6 and undone is 24.
    Lbl_Result->setText(QStringLiteral("已完成：") + QString::number(total() - unanswered) + QStringLiteral("题"));
    Lbl_Not_Result->setText(QStringLiteral("未完成：") + QString::number(unanswered) + QStringLiteral("题"));
    Lbl_Result->setFixedWidth(kCounterWidth);
    Lbl_Not_Result->setFixedWidth(kCounterWidth);
}
