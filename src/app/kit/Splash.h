#pragma once
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class QDialog;
class QFrame;
class QLabel;
class QTimer;

// The splash screen: a borderless 523 x 285 window with a raised panel and the
// picture "Images/Splash.jpg" stretched over it. Its timer Timer1 (5000 ms,
// one shot) starts on creation; when it fires, the splash hides, runs the main
// window modally, closes it and then closes (and frees) itself.
//
// A picture that cannot be loaded leaves the panel empty and writes
// "Load Image\Splash.png failed!" to the process log; nothing is shown.
class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 523;
    static constexpr int ClientHeight = 285;
    static constexpr int TimerInterval = 5000;

    explicit TfrmSplash(QWidget *parent = nullptr);
    ~TfrmSplash() override;

    // The window run modally when the timer fires; may be null (then the
    // splash just closes).
    void setMainForm(QDialog *mainForm);
    QDialog *mainForm() const;

    // Start-up has created every window. Until then a timer tick only takes
    // note (start-up may be waiting in a message box, with the main window not
    // yet handed over); the hand-over then happens here, so a slow answer to a
    // start-up message never leaves the program running without a window.
    void startupFinished();

    // Where the splash goes on a screen: centred across, 60 pixels above the
    // centre down (both with integer division truncating towards zero).
    static QPoint positionOnScreen(const QRect &screen, const QSize &form = QSize(ClientWidth, ClientHeight));

public slots:
    // The timer's handler.
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QFrame *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QTimer *Timer1 = nullptr;
    void handOver();

    QPointer<QDialog> m_mainForm;
    bool m_startupFinished = false;
    bool m_tickDue = false;
    bool m_handedOver = false;
};

// The splash while it exists; reset to null when it is destroyed.
extern TfrmSplash *frmSplash;
