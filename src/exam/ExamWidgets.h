#pragma once
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QString>

class QRadioButton;

// Small pieces the examination screens share.


// "华文仿宋" where it is installed, else a fang-song or serif CJK face.
QFont fangSongFont(int pixelSize);

// A full-screen window whose browser view made its native window while it
// was shown loses that state: this asks for it again.
void keepFullScreen(QWidget *window);

// The examination's entrance screens: borderless, full screen, kept above the
// window that is modal when they are shown (the main window runs modally).
class ExamScreen : public QDialog
{
    Q_OBJECT
public:
    ExamScreen(const QString &name, QWidget *parent = nullptr);
    void setVisible(bool visible) override;
    // The window this one is shown above; without one, the modal window of
    // the moment.
    void setOwnerWindow(QWidget *owner) { m_owner = owner; }

private:
    QPointer<QWidget> m_owner;
};

// One button of the answer sheet ("Dy_panel" + lsid): a small panel with its
// own background colour and a black caption; a click reports its tag.
class SheetCell : public QLabel
{
    Q_OBJECT
public:
    SheetCell(int tag, const QString &caption, QWidget *parent);
    int tag() const { return m_tag; }
    void setColour(const QColor &colour);
    QColor colour() const { return m_colour; }

signals:
    void clicked(int tag);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_tag;
    QColor m_colour;
};

// A captioned group of two radio buttons side by side, with an item index like
// a radio group: -1 none, 0 the first, 1 the second.
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    RadioGroup(const QString &caption, const QString &first, const QString &second, QWidget *parent);
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *item(int index) const;

private:
    QRadioButton *m_items[2];
};

// Colours of the answer sheet.
namespace SheetColours {
inline const QColor answered{0, 128, 0};  // green: answered / answered right
inline const QColor current{255, 0, 0};   // red: the current page / answered wrong
QColor open();                            // the button-face colour: not answered
} // namespace SheetColours
