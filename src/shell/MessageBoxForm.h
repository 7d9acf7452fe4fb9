#pragma once
#include <QDialog>
#include <QString>

class PictureButton;
class QLabel;
class QMouseEvent;
class QPropertyAnimation;

// The program's own message box: borderless, 477 x 292, skinned with pictures
// from the Images folder, fading in and out. The caller sets the mode (tag)
// and the text, then shows it modally; the result is the button chosen.
//
//   tag  title  first button result  buttons (left; top 222)
//   0    提示   1                    imgYes 330
//   1    警告   1                    imgYes 330
//   2    错误   1                    imgYes 330
//   3    确认   1                    imgYes 200, imgCancel 330
//   4    确认   6                    imgYes 200, imgNo 330 (no close button)
//   5    确认   6                    imgYes 120, imgNo 200, imgCancel 330
//
// imgYes and Enter give YesReturn, imgNo 7, imgCancel and imgClose 2. Escape
// does nothing. Missing pictures are skipped silently; the buttons then draw
// their captions instead.
class TFrmMessageBox : public QDialog
{
    Q_OBJECT
    // How far the box has faded in, 0 to 1: the window's opacity where the
    // window system can show it.
    Q_PROPERTY(qreal fadeLevel READ fadeLevel WRITE setFadeLevel)
public:
    enum Result { ResultOK = 1, ResultCancel = 2, ResultYes = 6, ResultNo = 7 };
    static constexpr int FadeMilliseconds = 300;

    explicit TFrmMessageBox(QWidget *parent = nullptr);
    ~TFrmMessageBox() override;

    QString ViewCaption;  // the message, set before showing
    int YesReturn = ResultOK;

    int tag() const { return m_tag; }
    void setTag(int mode) { m_tag = mode; }

    static QString titleForMode(int mode);
    // The message as it is laid out: every line break (CR LF, LF or a lone CR)
    // becomes a line separator.
    static QString shownText(const QString &text);
    // A long message is set down to this size before the rest is cut off.
    static constexpr int SmallestTextPixels = 13;

    // Where a box of the given size goes on a screen: centred.
    static QPoint centredPosition(const QRect &screen, const QSize &box);

    void done(int result) override;
    void reject() override;  // a close request from outside counts as Cancel

    // A fade (in or out) is running.
    bool isFading() const;
    // An answer has been given and the box is fading out with it.
    bool isClosing() const { return m_closing; }

    qreal fadeLevel() const { return m_fadeLevel; }
    void setFadeLevel(qreal level);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildComponents();
    void applyMode();
    void loadSkin();
    void pressButton(PictureButton *button);
    void releaseButton(PictureButton *button);
    void finishWith(int result);

    int m_tag = 0;
    bool m_closing = false;
    qreal m_fadeLevel = 1.0;
    QPropertyAnimation *m_fade = nullptr;

    PictureButton *rbg1 = nullptr;
    PictureButton *imgCapLogo = nullptr;
    QLabel *lblCaption = nullptr;
    PictureButton *imgClose = nullptr;
    PictureButton *rbg2 = nullptr;
    PictureButton *imgWorkCap = nullptr;
    QLabel *lblText = nullptr;
    PictureButton *rbg3 = nullptr;
    PictureButton *imgYes = nullptr;
    PictureButton *imgNo = nullptr;
    PictureButton *imgCancel = nullptr;
    QWidget *m_outline = nullptr;
};

// The box shown last; null once it has been destroyed.
extern TFrmMessageBox *FrmMessageBox;
