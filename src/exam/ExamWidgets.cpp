/*
 * Shared building blocks for the examination screens. `fangSongFont` and `keepFullScreen` are free
 * helpers. `ExamScreen` is a borderless full-screen dialog: each time it goes from hidden to
 * shown, it attaches itself above an owner window. `SheetCell` is a clickable coloured label that
 * reports its tag. `RadioGroup` wraps two radio buttons behind a -1/0/1 index.
 * `SheetColours::open` reads the button face from the application palette at call time, so it
 * follows the current palette.
 */
#include "exam/ExamWidgets.h"

#include "shell/UiFont.h"
#include "shell/WindowPlacement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QRadioButton>
#include <QWindow>

QFont fangSongFont(int pixelSize)
{
    QFont font;
    // The families form a fallback list: Qt uses the first one installed, so the last entries
    // cover systems without the fang-song faces.
    font.setFamilies({QStringLiteral("STFangsong"), QStringLiteral("华文仿宋"), QStringLiteral("FangSong"),
                      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelSize);
    return font;
}

void keepFullScreen(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    // Acts only on a visible window that already has a native handle and has lost the full-screen
    // flag; OR-ing keeps its other states, such as maximised or active.
    if (window->isVisible() && handle && !(handle->windowStates() & Qt::WindowFullScreen))
        handle->setWindowStates(handle->windowStates() | Qt::WindowFullScreen);
}

ExamScreen::ExamScreen(const QString &name, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Lumora"));
    setFont(uiFont(12));
    setWindowState(Qt::WindowFullScreen);
    resize(1024, 768);
}

void ExamScreen::setVisible(bool visible)
{
    // Runs only on the hidden-to-shown transition. The owner set through setOwnerWindow wins;
    // otherwise the modal widget active at that moment is used. The window never becomes its own
    // owner.
    if (visible && !isVisible()) {
        QWidget *owner = m_owner ? m_owner.data() : QApplication::activeModalWidget();
        if (owner && owner != this)
            setTransientOwner(this, owner);
        // Requested before QDialog::setVisible so the native window is created full screen;
        // keepFullScreen below asks again if showing dropped the state.
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
    QDialog::setVisible(visible);
    keepFullScreen(this);
}

QColor SheetColours::open()
{
    return QApplication::palette().color(QPalette::Button);
}

SheetCell::SheetCell(int tag, const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
    , m_tag(tag)
{
    setObjectName(QStringLiteral("Dy_panel%1").arg(tag));
    setAlignment(Qt::AlignCenter);
    // Long captions get the smaller font: "12" is set at 13, "12345" at 11.
    setFont(uiFont(caption.size() > 3 ? 11 : 13));
    setCursor(Qt::PointingHandCursor);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    // m_colour starts as an invalid QColor, so this first call never matches it and always fills
    // the palette.
    setColour(SheetColours::open());
}

void SheetCell::setColour(const QColor &colour)
{
    // An unchanged colour skips the palette rebuild; the sheet is repainted often with the same
    // colours.
    if (colour == m_colour)
        return;
    m_colour = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}

void SheetCell::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Behaves like a button: only a left-button release still inside the cell counts, so dragging
    // off the cell cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_tag);
}

RadioGroup::RadioGroup(const QString &caption, const QString &first, const QString &second, QWidget *parent)
    : QGroupBox(caption, parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 14, 6);
    row->setSpacing(18);
    // Both buttons share this group box as parent, so Qt's auto-exclusivity lets at most one be
    // checked.
    m_items[0] = new QRadioButton(first, this);
    m_items[1] = new QRadioButton(second, this);
    for (QRadioButton *item : m_items)
        row->addWidget(item, 1);
}

int RadioGroup::itemIndex() const
{
    // Returns the first checked button, or -1 while neither has been checked.
    for (int i = 0; i < 2; ++i)
        if (m_items[i]->isChecked())
            return i;
    return -1;
}

void RadioGroup::setItemIndex(int index)
{
    // Out-of-range values, -1 included, are ignored, so this cannot clear the choice.
    if (index >= 0 && index < 2)
        m_items[index]->setChecked(true);
}

QRadioButton *RadioGroup::item(int index) const
{
    // Returns null for any index other than 0 or 1.
    return index >= 0 && index < 2 ? m_items[index] : nullptr;
}
