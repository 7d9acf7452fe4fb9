/*
 * Implements a QLabel-based control that shows a picture stretched to its size and turns raw mouse
 * events into press, release and click signals. make() sizes the control before loading, because
 * loadPicture() chooses among a file's images by the current size. It loads through
 * tryLoadPicture(), so a missing file leaves the fallback caption showing. loadPicture() throws on
 * failure and tryLoadPicture() catches that; paintEvent() draws the caption box only while no
 * pixmap is set.
 */
#include "shell/PictureButton.h"

#include "store/ProgramFolder.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include <algorithm>
#include <stdexcept>

namespace {
// Of the images in a file, the smallest one that covers the wanted size; when
// none covers it, the largest one.
bool suitsBetter(const QSize &candidate, const QSize &current, const QSize &wanted)
{
    // A covering image beats any non-covering one; among covering ones the smaller area wins,
    // among the rest the larger. Wanted 32×32 with 16×16, 48×48 and 256×256 gives 48×48; with only
    // 16×16 and 24×24 it gives 24×24.
    const auto covers = [&wanted](const QSize &s) {
        return s.width() >= wanted.width() && s.height() >= wanted.height();
    };
    // Computed in 64 bits so that width times height cannot overflow int.
    const auto area = [](const QSize &s) { return qint64(s.width()) * s.height(); };
    if (covers(candidate) != covers(current))
        return covers(candidate);
    if (covers(candidate))
        return area(candidate) < area(current);
    return area(candidate) > area(current);
}
} // namespace

PictureButton::PictureButton(QWidget *parent)
    : QLabel(parent)
{
    // The pixmap is stretched to the widget's size, not fitted with its aspect ratio.
    setScaledContents(true);
}

PictureButton *PictureButton::make(QWidget *parent, const QString &name, const QString &caption,
                                   const QString &pictureFile, const QSize &size, const QColor &fallback)
{
    auto *button = new PictureButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->resize(size);
    button->setHandCursor(true);
    button->setFallback(caption, fallback);
    button->tryLoadPicture(ImagesPath() + pictureFile);
    return button;
}

void PictureButton::loadPicture(const QString &fileName)
{
    QImageReader reader(fileName);
    // A control with no size yet chooses as if it were 32×32.
    const QSize wanted = size().isEmpty() ? QSize(32, 32) : size();
    // imageCount() can report 0 for formats that do not count their images; max(1, …) still makes
    // one read.
    const int count = std::max(1, reader.imageCount());
    QImage best;
    QString error;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        // A failed read ends the search. Its error text is kept only when nothing has decoded yet,
        // so a file whose later images fail still gives its best earlier one.
        if (image.isNull()) {
            if (best.isNull())
                error = reader.errorString();
            break;
        }
        if (best.isNull() || suitsBetter(image.size(), best.size(), wanted))
            best = image;
    }
    // Thrown before setPixmap(), so the previous picture stays.
    if (best.isNull()) {
        const QString message = QStringLiteral("无法加载图片“%1”：%2")
                                    .arg(QDir::toNativeSeparators(fileName), error);
        throw std::runtime_error(message.toStdString());
    }
    setPixmap(QPixmap::fromImage(best));
}

bool PictureButton::tryLoadPicture(const QString &fileName)
{
    try {
        loadPicture(fileName);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void PictureButton::clearPicture()
{
    setPixmap(QPixmap());
    update();
}

bool PictureButton::hasPicture() const
{
    return !pixmap().isNull();
}

void PictureButton::setHandCursor(bool on)
{
    m_handCursor = on;
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void PictureButton::setFallback(const QString &caption, const QColor &background,
                                const QColor &foreground)
{
    m_fallbackCaption = caption;
    m_fallbackBackground = background;
    m_fallbackForeground = foreground;
    update();
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    m_pressedButton = event->button();
    emit pressed(event->button());
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no recorded press, or of another button than the one pressed, emits nothing.
    if (m_pressedButton == Qt::NoButton || event->button() != m_pressedButton) {
        event->accept();
        return;
    }
    const bool leftClick = m_pressedButton == Qt::LeftButton
                           && rect().contains(event->position().toPoint());
    // Cleared before emitting, so no member is written after a slot of released() has deleted the
    // control; the QPointer then keeps clicked() from being emitted.
    m_pressedButton = Qt::NoButton;
    QPointer<PictureButton> alive(this);
    emit released();
    if (alive && leftClick)
        emit clicked();
    event->accept();
}

void PictureButton::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    emit entered();
}

void PictureButton::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    emit left();
}

void PictureButton::paintEvent(QPaintEvent *event)
{
    if (hasPicture() || m_fallbackCaption.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that the antialiased 1-pixel border lies inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = std::min<qreal>(6.0, height() / 4.0);
    painter.setPen(m_fallbackBackground.darker(140));
    painter.setBrush(m_fallbackBackground);
    painter.drawRoundedRect(box, radius, radius);

    QFont captionFont = font();
    // At most 60% of the height and at least 8 pixels: a height of 30 gives 18. A smaller positive
    // pixel size from the widget font is kept; a point-sized font reports -1 and is replaced.
    const int fitting = std::max(8, int(height() * 0.6));
    if (captionFont.pixelSize() <= 0 || captionFont.pixelSize() > fitting)
        captionFont.setPixelSize(fitting);
    captionFont.setBold(true);
    painter.setFont(captionFont);
    painter.setPen(m_fallbackForeground);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_fallbackCaption);
}

QLabel *decorationPicture(QWidget *parent, const QString &name, const QString &file)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setScaledContents(true);
    // A file that cannot be read gives a null pixmap and an empty label.
    label->setPixmap(QPixmap(ImagesPath() + file));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}
