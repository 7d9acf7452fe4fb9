#pragma once
#include <QColor>
#include <QLabel>
#include <QString>

// A picture that can act as a button: it shows a picture file stretched to its
// size and reports presses, releases, clicks and the mouse entering or leaving.
// Used for the message box's bands and buttons and the main window's toolbar.
//
// When it holds no picture and has a fallback caption, it draws that caption
// on a coloured rounded rectangle, so a missing picture file never leaves an
// empty, unreadable control.
class PictureButton : public QLabel
{
    Q_OBJECT
public:
    explicit PictureButton(QWidget *parent = nullptr);

    // A clickable picture named `name`: announced to screen readers by
    // `caption`, drawn as `caption` on `fallback` while its picture (a file
    // of the pictures folder, ImagesPath()) is missing, with the hand cursor.
    static PictureButton *make(QWidget *parent, const QString &name, const QString &caption, const QString &pictureFile,
                               const QSize &size, const QColor &fallback = QColor(0x1e, 0x88, 0xe5));

    // Loads the file into the control. Throws std::runtime_error with a
    // readable message (file name and reason) when the file cannot be read or
    // decoded; the control then keeps the picture it had. Files holding several
    // images (icons) give the one that suits the control's size best.
    void loadPicture(const QString &fileName);
    // The same for pictures the control can do without: a file that cannot be
    // loaded leaves the control as it was. Returns whether it loaded.
    bool tryLoadPicture(const QString &fileName);
    // Removes the picture (the fallback, if any, shows again).
    void clearPicture();
    bool hasPicture() const;

    void setHandCursor(bool on);
    bool handCursor() const { return m_handCursor; }

    void setFallback(const QString &caption, const QColor &background,
                     const QColor &foreground = QColor(Qt::white));
    QString fallbackCaption() const { return m_fallbackCaption; }

signals:
    void pressed(Qt::MouseButton button);  // any mouse button went down on it
    void released();                       // the button pressed on it went up
    void clicked();                        // left button pressed and released on it
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::MouseButton m_pressedButton = Qt::NoButton;
    bool m_handCursor = false;
    QString m_fallbackCaption;
    QColor m_fallbackBackground;
    QColor m_fallbackForeground;
};

// A picture of the Images folder that only decorates: stretched over the
// label, taking no mouse input (presses reach what lies beneath). An
// unreadable file leaves it empty, so the parent's background shows.
QLabel *decorationPicture(QWidget *parent, const QString &name, const QString &file);
