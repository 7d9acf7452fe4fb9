#include "shell/MessageBoxForm.h"

#include "shell/PictureButton.h"
#include "shell/UiFont.h"
#include "shell/WindowDrag.h"
#include "shell/WindowPlacement.h"
#include "store/ProgramFolder.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>
#include <vector>

TFrmMessageBox *FrmMessageBox = nullptr;

namespace {

constexpr int BoxWidth = 477;
constexpr int BoxHeight = 292;
constexpr int ButtonTop = 222;
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 35;

struct ModeLayout
{
    const char *title;    // UTF-8
    const char *picture;  // base name of the .ico/.png pair in Images/
    int yesReturn;
    int yesLeft;          // -1: hidden
    int noLeft;
    int cancelLeft;
    bool closeButton;
};

// Three buttons of 120 pixels sit 10 pixels apart, right-aligned like the
// two-button modes, so that none covers another.
const ModeLayout Modes[] = {
    {"提示", "MInfo", 1, 330, -1, -1, true},
    {"警告", "MWarning", 1, 330, -1, -1, true},
    {"错误", "MError", 1, 330, -1, -1, true},
    {"确认", "MQuestion", 1, 200, -1, 330, true},
    {"确认", "MQuestion", 6, 200, 330, -1, false},
    {"确认", "MQuestion", 6, 70, 200, 330, true},
};

const ModeLayout *modeLayout(int mode)
{
    if (mode < 0 || mode >= int(std::size(Modes)))
        return nullptr;
    return &Modes[mode];
}

QString imageFile(const QString &name)
{
    return ImagesPath() + name;
}

// Loads a picture if it is there; a missing or broken file leaves the control
// as it was.
void loadIfPresent(PictureButton *control, const QString &name)
{
    control->tryLoadPicture(imageFile(name));
}

// A one-pixel outline drawn over everything, so the box stands out from the
// light windows behind it.
class BoxOutline : public QWidget
{
public:
    explicit BoxOutline(QWidget *box)
        : QWidget(box)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(box->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QColor(0x12, 0x3c, 0x7c));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

void fillBackground(QWidget *widget, const QBrush &brush)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, brush);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLinearGradient verticalGradient(int height, const QColor &top, const QColor &bottom)
{
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// The message: plain text, word-wrapped (a word longer than a line is broken
// anywhere), vertically centred, set smaller when it would not fit. The label reaches down into the bottom band
// with the buttons; the text is kept above that band (the lowest
// `reservedBottom` pixels), centred in what is left, and off the box's right
// edge. What does not fit is
// cut off after the last whole line, so the start of the message is always
// readable.
class MessageTextLabel : public QLabel
{
public:
    static constexpr int TopMargin = 6;
    static constexpr int RightMargin = 8;
    static constexpr int BottomMargin = 4;

    explicit MessageTextLabel(QWidget *parent)
        : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    void setReservedBottom(int pixels) { m_reservedBottom = pixels; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A message that does not fit at the box's size is set smaller, down
        // to a floor; only then is the rest cut off.
        const qreal visible = height() - m_reservedBottom;
        const qreal usable = visible - TopMargin - BottomMargin;
        QFont shownFont = font();
        std::vector<QTextLine> lines;
        qreal textHeight = 0;
        QTextLayout layout;
        for (int size = font().pixelSize();; --size) {
            shownFont.setPixelSize(size);
            layoutText(layout, shownFont, &lines, &textHeight);
            if (textHeight <= usable || size <= TFrmMessageBox::SmallestTextPixels)
                break;
        }

        // Centred in the part of the label that is not covered by the band.
        const qreal top = std::max<qreal>(TopMargin, (visible - textHeight) / 2);
        const qreal usableBottom = visible - BottomMargin;

        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        for (const QTextLine &line : lines) {
            if (top + line.position().y() + line.height() > usableBottom + 0.5)
                break;
            line.draw(&painter, QPointF(0, top));
        }
    }

    void layoutText(QTextLayout &layout, const QFont &font, std::vector<QTextLine> *lines, qreal *height) const
    {
        layout.clearLayout();
        layout.setText(TFrmMessageBox::shownText(text()));
        layout.setFont(font);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        lines->clear();
        *height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width() - RightMargin);
            line.setPosition(QPointF(0, *height));
            *height += line.height();
            lines->push_back(line);
        }
        layout.endLayout();
    }

private:
    int m_reservedBottom = 0;
};

} // namespace

TFrmMessageBox::TFrmMessageBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmMessageBox"));
    setFixedSize(BoxWidth, BoxHeight);
    setFont(uiFont(19));
    buildComponents();

    m_fade = new QPropertyAnimation(this, "fadeLevel", this);
    m_fade->setDuration(FadeMilliseconds);
}

TFrmMessageBox::~TFrmMessageBox()
{
    if (FrmMessageBox == this)
        FrmMessageBox = nullptr;
}

void TFrmMessageBox::buildComponents()
{
    const auto picture = [this](const char *name, const QRect &geometry) {
        auto *control = new PictureButton(this);
        control->setObjectName(QLatin1String(name));
        control->setGeometry(geometry);
        return control;
    };

    // Bands first: everything else lies on top of them.
    rbg1 = picture("rbg1", QRect(0, 0, BoxWidth, 33));
    fillBackground(rbg1, verticalGradient(33, QColor(0x3c, 0x7d, 0xd9), QColor(0x1d, 0x4f, 0xa3)));
    rbg2 = picture("rbg2", QRect(0, 33, BoxWidth, BoxHeight - 33 - 98));
    fillBackground(rbg2, QColor(0xf4, 0xf7, 0xfb));
    rbg3 = picture("rbg3", QRect(0, BoxHeight - 98, BoxWidth, 98));
    fillBackground(rbg3, verticalGradient(98, Qt::black, palette().color(QPalette::Highlight)));

    imgCapLogo = picture("imgCapLogo", QRect(6, 0, 33, 33));
    imgCapLogo->setAttribute(Qt::WA_TransparentForMouseEvents);

    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setFont(uiFont(19, true));
    lblCaption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblCaption->move(45, 4);

    imgClose = picture("imgClose", QRect(449, 0, 27, 22));
    imgClose->setHandCursor(true);
    imgClose->setFallback(QStringLiteral("×"), QColor(0xd9, 0x4a, 0x3d));

    imgWorkCap = picture("imgWorkCap", QRect(19, 93, 64, 64));

    auto *text = new MessageTextLabel(this);
    text->setObjectName(QStringLiteral("lblText"));
    text->setGeometry(97, 33, 375, 204);
    text->setReservedBottom(text->geometry().bottom() + 1 - rbg3->y());
    text->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    lblText = text;

    const auto button = [&picture](const char *name, int left, const QString &caption, const QColor &colour) {
        PictureButton *control = picture(name, QRect(left, 239, ButtonWidth, ButtonHeight));
        control->setHandCursor(true);
        control->setFallback(caption, colour);
        return control;
    };
    imgYes = button("imgYes", 45, QStringLiteral("确定"), QColor(0x2f, 0x6f, 0xd6));
    imgNo = button("imgNo", 197, QStringLiteral("否"), QColor(0x6b, 0x77, 0x8c));
    imgCancel = button("imgCancel", 337, QStringLiteral("取消"), QColor(0x6b, 0x77, 0x8c));
    for (PictureButton *control : {imgYes, imgNo, imgCancel})
        control->setAccessibleName(control->fallbackCaption());
    imgClose->setAccessibleName(QStringLiteral("关闭"));

    for (PictureButton *control : {imgYes, imgNo, imgCancel, imgClose}) {
        connect(control, &PictureButton::pressed, this, [this, control] { pressButton(control); });
        connect(control, &PictureButton::released, this, [this, control] { releaseButton(control); });
    }
    connect(imgYes, &PictureButton::clicked, this, [this] { finishWith(YesReturn); });
    connect(imgNo, &PictureButton::clicked, this, [this] { finishWith(ResultNo); });
    connect(imgCancel, &PictureButton::clicked, this, [this] { finishWith(ResultCancel); });
    connect(imgClose, &PictureButton::clicked, this, [this] { finishWith(ResultCancel); });
    rbg1->installEventFilter(this);

    m_outline = new BoxOutline(this);
    m_outline->raise();
}

bool TFrmMessageBox::eventFilter(QObject *watched, QEvent *event)
{
    // The title band moves the box with the left button, never from the second
    // press of a double-click.
    if (watched == rbg1 && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        startWindowDrag(this, static_cast<QMouseEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

QString TFrmMessageBox::shownText(const QString &text)
{
    // CR LF, a lone LF and a lone CR each break the line.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return shown;
}

QString TFrmMessageBox::titleForMode(int mode)
{
    const ModeLayout *layout = modeLayout(mode);
    return layout ? QString::fromUtf8(layout->title) : QString();
}

QPoint TFrmMessageBox::centredPosition(const QRect &screen, const QSize &box)
{
    return centredIn(screen, box);
}

void TFrmMessageBox::applyMode()
{
    lblText->setText(ViewCaption);

    const ModeLayout *layout = modeLayout(m_tag);
    if (!layout)
        return; // an unknown mode keeps the designed layout

    YesReturn = layout->yesReturn;
    const auto place = [](PictureButton *control, int left) {
        control->setVisible(left >= 0);
        if (left >= 0)
            control->move(left, ButtonTop);
    };
    place(imgYes, layout->yesLeft);
    place(imgNo, layout->noLeft);
    place(imgCancel, layout->cancelLeft);
    imgClose->setVisible(layout->closeButton);
    imgClose->setEnabled(layout->closeButton);

    const QString title = QString::fromUtf8(layout->title);
    lblCaption->setText(title);
    lblCaption->adjustSize();
    setWindowTitle(title);

    const bool yesNo = layout->yesReturn == ResultYes;
    imgYes->setFallback(yesNo ? QStringLiteral("是") : QStringLiteral("确定"), QColor(0x2f, 0x6f, 0xd6));
    // Screen readers announce the picture buttons by their captions.
    imgYes->setAccessibleName(imgYes->fallbackCaption());

    loadSkin();
    // One guard for the pair: when the small picture fails, the large one is
    // not tried either.
    try {
        const QString base = QString::fromLatin1(layout->picture);
        imgCapLogo->loadPicture(imageFile(base + QStringLiteral(".ico")));
        imgWorkCap->loadPicture(imageFile(base + QStringLiteral(".png")));
    } catch (const std::exception &) {
    }
}

void TFrmMessageBox::loadSkin()
{
    loadIfPresent(rbg1, QStringLiteral("MsgTitle.png"));
    loadIfPresent(rbg2, QStringLiteral("MsgBody.png"));
    loadIfPresent(rbg3, QStringLiteral("MsgBottom.png"));
    loadIfPresent(imgClose, QStringLiteral("MsgClose.png"));
    loadIfPresent(imgYes, YesReturn == ResultYes ? QStringLiteral("MsgYes.png") : QStringLiteral("MsgOK.png"));
    loadIfPresent(imgNo, QStringLiteral("MsgNo.png"));
    loadIfPresent(imgCancel, QStringLiteral("MsgCancel.png"));
}

void TFrmMessageBox::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        FrmMessageBox = this;
        m_closing = false;
        applyMode();

        QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
        if (target)
            move(centredPosition(target->geometry(), size()));

        m_fade->stop();
        setFadeLevel(0.0);
        m_fade->setStartValue(0.0);
        m_fade->setEndValue(1.0);
        m_fade->start();
    }
    QDialog::showEvent(event);
}

void TFrmMessageBox::keyPressEvent(QKeyEvent *event)
{
    // Enter answers like the first button; no other key does anything (Escape
    // in particular does not close the box).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        finishWith(YesReturn);
    event->accept();
}

void TFrmMessageBox::pressButton(PictureButton *button)
{
    button->move(button->pos() + QPoint(1, 1));
}

void TFrmMessageBox::releaseButton(PictureButton *button)
{
    button->move(button->pos() - QPoint(1, 1));
}

void TFrmMessageBox::finishWith(int result)
{
    done(result);
}

void TFrmMessageBox::reject()
{
    done(ResultCancel);
}

void TFrmMessageBox::done(int result)
{
    if (m_closing)
        return; // already fading out with its result
    if (!isVisible()) {
        QDialog::done(result);
        return;
    }
    m_closing = true;
    setResult(result);
    m_fade->stop();
    m_fade->setStartValue(m_fadeLevel);
    m_fade->setEndValue(0.0);
    connect(
        m_fade, &QPropertyAnimation::finished, this,
        [this, result] {
            QDialog::done(result);
            setFadeLevel(1.0);
        },
        Qt::SingleShotConnection);
    m_fade->start();
}

void TFrmMessageBox::setFadeLevel(qreal level)
{
    m_fadeLevel = level;
    // Only some window systems blend windows; the others (the headless one
    // among them) would warn on every step.
    static const bool blends = QGuiApplication::platformName() == QLatin1String("xcb")
                               || QGuiApplication::platformName() == QLatin1String("windows")
                               || QGuiApplication::platformName() == QLatin1String("cocoa");
    if (blends)
        setWindowOpacity(level);
}

bool TFrmMessageBox::isFading() const
{
    return m_fade->state() == QAbstractAnimation::Running;
}
