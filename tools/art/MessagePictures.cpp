// The message box: title band, body, bottom band, the four buttons, the close
// cross and the four round badges of its modes (also as icons).
#include "art/Paint.h"
#include "art/Pictures.h"

using namespace art;

namespace {

// All three bands share this width so they stack into one box.
constexpr int kWidth = 477;

QImage band(int height, const QColor &top, const QColor &bottom)
{
    QImage img = canvas(kWidth, height);
    QPainter p(&img);
    p.fillRect(img.rect(), vertical(0, height, top, bottom));
    p.end();
    return img;
}

QImage title()
{
    QImage img = canvas(kWidth, 33);
    QPainter p(&img);
    titleBand(p, img.rect());
    p.end();
    return img;
}

QImage body()
{
    // The body runs from white at the top to a pale blue at its 161-pixel bottom.
    QImage img = band(161, Qt::white, QColor(0xEC, 0xF5, 0xFE));
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x21, 0xAF, 0xF3, 12));
    // The ellipse is centred on the bottom-right corner (477, 161), so only its upper-left quarter
    // shows, as a faint tint at alpha 12.
    p.drawEllipse(QPointF(kWidth, 161), 120, 70);
    p.end();
    return img;
}

QImage bottom()
{
    QImage img = band(98, QColor(0xF4, 0xF7, 0xFA), QColor(0xE8, 0xED, 0xF3));
    QPainter p(&img);
    // The top two rows are a 1-pixel darker divider followed by a near-white highlight.
    p.fillRect(QRect(0, 0, kWidth, 1), QColor(0xD9, 0xE1, 0xEA));
    p.fillRect(QRect(0, 1, kWidth, 1), QColor(255, 255, 255, 200));
    p.end();
    return img;
}

QImage button(const QString &caption, bool primary)
{
    QImage img = canvas(120, 35);
    QPainter p(&img);
    prepare(p);
    // The rect is inset half a pixel, so the 1-pixel border lands on whole pixels inside the 120 x
    // 35 canvas.
    const QRectF r(0.5, 0.5, 119, 34);
    if (primary) {
        p.setPen(QPen(QColor(0x19, 0x76, 0xD2), 1));
        p.setBrush(vertical(0, 35, QColor(0x35, 0xA4, 0xF2), palette::blue));
    } else {
        p.setPen(QPen(QColor(0xC2, 0xCF, 0xDC), 1));
        p.setBrush(vertical(0, 35, Qt::white, QColor(0xF0, 0xF4, 0xF8)));
    }
    p.drawRoundedRect(r, 6, 6);
    // A top highlight line: white at alpha 70 on the blue primary button, opaque on the light one.
    p.setPen(QPen(QColor(255, 255, 255, primary ? 70 : 255), 1));
    p.drawLine(QPointF(6, 1.5), QPointF(114, 1.5));
    // The caption is centred at (60, 17.5), the middle of the button, and is bold only on the
    // primary button.
    text(p, 60, 17.5, caption, sans(15, primary), primary ? QColor(Qt::white) : palette::ink);
    p.end();
    return img;
}

enum class Mode { Info, Warning, Error, Question };

// A round badge with a white sign, drawn on a 64-unit grid scaled to `size`.
QImage badge(Mode mode, int size)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    prepare(p);
    // All coordinates below are on the 64 grid, so at size 32 everything is drawn at half scale.
    p.scale(size / 64.0, size / 64.0);

    QColor light, dark;
    switch (mode) {
    case Mode::Info:
        light = palette::sky;
        dark = palette::blue;
        break;
    case Mode::Warning:
        light = QColor(0xFF, 0xC8, 0x2E);
        dark = QColor(0xFB, 0x8C, 0x00);
        break;
    case Mode::Error:
        light = QColor(0xF2, 0x62, 0x5E);
        dark = QColor(0xD3, 0x2F, 0x2F);
        break;
    case Mode::Question:
        light = QColor(0x6F, 0x8B, 0xF0);
        dark = palette::indigo;
        break;
    }
    // The centre sits one unit above the middle. The disc's bottom at 58, plus the shadow's offset
    // of 2 and spread of 3, reaches 63 and stays inside 64.
    const QPointF c(32, 31);
    const qreal r = 27;
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    // Only sizes of 48 and up get a shadow, so the 64-pixel badge has one and the 32-pixel one
    // does not.
    if (size >= 48)
        softShadow(p, disc, 3, 2, 45);
    // A diagonal gradient runs from the disc's top-left bounding corner (light) to its
    // bottom-right corner (dark).
    QLinearGradient g(c.x() - r, c.y() - r, c.x() + r, c.y() + r);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(disc);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r - 2, r - 2);

    const QColor white(255, 255, 255);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    // The 6.4 line width matches the width of the Info and Warning bars.
    const QPen stroke(white, 6.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (mode) {
    case Mode::Info:
        p.drawEllipse(QPointF(32, 18.5), 3.8, 3.8);
        p.drawRoundedRect(QRectF(28.8, 26, 6.4, 20), 3.2, 3.2);
        break;
    case Mode::Warning:
        p.drawRoundedRect(QRectF(28.8, 13.5, 6.4, 23), 3.2, 3.2);
        p.drawEllipse(QPointF(32, 44.5), 3.8, 3.8);
        break;
    case Mode::Error:
        p.setPen(stroke);
        p.drawLine(QPointF(22.5, 21.5), QPointF(41.5, 40.5));
        p.drawLine(QPointF(41.5, 21.5), QPointF(22.5, 40.5));
        break;
    case Mode::Question: {
        QPainterPath hook;
        // The arc starts at 170 degrees on a 16-unit circle centred at (32, 23) and sweeps 215
        // degrees clockwise to -45 degrees, about (37.7, 28.7). The quad then bends down to the
        // stem end at (32, 36.5), above the dot at 44.5.
        hook.arcMoveTo(QRectF(24, 15, 16, 16), 170);
        hook.arcTo(QRectF(24, 15, 16, 16), 170, -215);
        hook.quadTo(QPointF(32, 32), QPointF(32, 36.5));
        p.setPen(stroke);
        p.setBrush(Qt::NoBrush);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawEllipse(QPointF(32, 44.5), 3.8, 3.8);
        break;
    }
    }
    p.end();
    return img;
}

} // namespace

void addMessagePictures(PictureSet &out)
{
    out.push_back({QStringLiteral("MsgTitle.png"), title()});
    out.push_back({QStringLiteral("MsgBody.png"), body()});
    out.push_back({QStringLiteral("MsgBottom.png"), bottom()});
    out.push_back({QStringLiteral("MsgOK.png"), button(QStringLiteral("确定"), true)});
    out.push_back({QStringLiteral("MsgYes.png"), button(QStringLiteral("是"), true)});
    out.push_back({QStringLiteral("MsgNo.png"), button(QStringLiteral("否"), false)});
    out.push_back({QStringLiteral("MsgCancel.png"), button(QStringLiteral("取消"), false)});
    out.push_back({QStringLiteral("MsgClose.png"), closeButtonGlyph()});

    const struct {
        const char *name;
        Mode mode;
    } modes[] = {{"MInfo", Mode::Info}, {"MWarning", Mode::Warning}, {"MError", Mode::Error},
                 {"MQuestion", Mode::Question}};
    // Each mode yields a 64-pixel image under a .png name and a 32-pixel image under a .ico name,
    // both from the same drawing.
    for (const auto &m : modes) {
        const QString name = QString::fromLatin1(m.name);
        out.push_back({name + QStringLiteral(".png"), badge(m.mode, 64)});
        out.push_back({name + QStringLiteral(".ico"), badge(m.mode, 32)});
    }
}
