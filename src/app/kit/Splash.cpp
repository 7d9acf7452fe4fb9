/*
 * Builds the splash window, publishes it through frmSplash and starts its one-shot timer. The
 * hand-over to the main window needs two events in either order: the timer tick and
 * startupFinished(). Whichever comes second triggers handOver(). handOver() hides the splash, runs
 * the main form modally, closes that form and then closes the splash. Because of WA_DeleteOnClose,
 * closing the splash deletes it, and the destructor clears frmSplash.
 */
#include "app/kit/Splash.h"

#include "shell/ErrorGuard.h"
#include "shell/ProcessLog.h"
#include "shell/WindowPlacement.h"
#include "store/ProgramFolder.h"

#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

TfrmSplash *frmSplash = nullptr;

TfrmSplash::TfrmSplash(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(ClientWidth, ClientHeight);
    frmSplash = this;

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, ClientWidth, ClientHeight);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    QPalette face = Panel1->palette();
    // The panel's fill takes the palette's button colour, so the raised frame shows a face colour
    // rather than the window colour.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    Panel1->setPalette(face);
    Panel1->setAutoFillBackground(true);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is inset one pixel on each side so the panel's one-pixel frame stays visible
    // around it.
    Image1->setGeometry(1, 1, ClientWidth - 2, ClientHeight - 2);
    Image1->setScaledContents(true);

    QPixmap picture;
    if (picture.load(ImagesPath() + QStringLiteral("Splash.jpg"))) {
        Image1->setPixmap(picture);
    } else {
        // The user sees an empty panel; the failure goes to the log only.
        ProcessLog(QStringLiteral("Load Image\\Splash.png failed!"));
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(TimerInterval);
    connect(Timer1, &QTimer::timeout, this, &TfrmSplash::Timer1Timer);
    Timer1->start();
}

TfrmSplash::~TfrmSplash()
{
    if (frmSplash == this)
        frmSplash = nullptr;
}

void TfrmSplash::setMainForm(QDialog *mainForm)
{
    m_mainForm = mainForm;
}

QDialog *TfrmSplash::mainForm() const
{
    return m_mainForm;
}

QPoint TfrmSplash::positionOnScreen(const QRect &screen, const QSize &form)
{
    return centredIn(screen, form, 60);
}

void TfrmSplash::showEvent(QShowEvent *event)
{
    // Only shows caused by show() calls are positioned here; shows that come from the window
    // system keep the current place.
    if (!event->spontaneous()) {
        // Falls back to the primary screen while the widget has no screen yet; with neither, the
        // window stays where it is.
        QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
        if (target)
            move(positionOnScreen(target->geometry(), size()));
    }
    QWidget::showEvent(event);
}

void TfrmSplash::startupFinished()
{
    m_startupFinished = true;
    // Queued rather than called, so the nested modal loop of handOver() starts only after start-up
    // returns to the event loop.
    if (m_tickDue)
        QTimer::singleShot(0, this, &TfrmSplash::handOver);
}

void TfrmSplash::Timer1Timer()
{
    Timer1->stop();
    if (!m_startupFinished) {
        m_tickDue = true;
        return;
    }
    handOver();
}

void TfrmSplash::handOver()
{
    // Guards against a second hand-over, since handOver() can be reached both from the timer and
    // from startupFinished().
    if (m_handedOver)
        return;
    m_handedOver = true;
    hide();
    // exec() runs a nested event loop in which the splash or the main form may be destroyed. Both
    // pointers are therefore checked again before closing.
    QPointer<TfrmSplash> alive(this);
    if (m_mainForm) {
        m_mainForm->exec();
        if (m_mainForm)
            m_mainForm->close();
    }
    if (alive)
        close();
}
