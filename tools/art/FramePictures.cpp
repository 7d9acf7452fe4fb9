// Splash screen, main title bar with its logo, and the three title-bar buttons.
#include "art/Icons.h"
#include "art/Paint.h"
#include "art/Pictures.h"

using namespace art;

namespace {

// Paints the frame pictures (splash screen, title band, logo and title-bar buttons) into separate
// images, and addFramePictures appends each one with its file name to a PictureSet. Every picture
// function follows the same pattern: it creates a canvas, opens a QPainter on it, draws, and ends
// the painter before returning the image. drawEmblem is the shared mark used by both the splash
// and the logo. Each title-bar button combines one of four glyphs with one of three states, so
// each named button produces three files, and the maximise and restore pictures also get extra
// names.
QImage splash()
{
    const int w = 521, h = 283;
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);

    // The gradient runs from the top-left corner (0, 0) to the bottom-right corner (521, 283), so
    // the brightest sky colour lands at the bottom right.
    QLinearGradient bg(0, 0, w, h);
    bg.setColorAt(0, QColor(0x12, 0x5C, 0xB8));
    bg.setColorAt(0.6, palette::blue);
    bg.setColorAt(1, palette::sky);
    p.fillRect(img.rect(), bg);

    // Soft light circles and a few waves along the bottom.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 16));
    p.drawEllipse(QPointF(455, 40), 150, 150);
    p.setBrush(QColor(255, 255, 255, 12));
    p.drawEllipse(QPointF(520, 250), 120, 120);
    p.drawEllipse(QPointF(-30, -40), 110, 110);
    // Each wave moves 9 px lower (y = 222, 231, 240, 249) and its first control point rises 4 px
    // less per step. Its alpha fades 26, 22, 18, 14. The paths start at x = -10 and end at x =
    // 540, beyond the 521 px width, so no wave ends inside the picture.
    for (int i = 0; i < 4; ++i) {
        QPainterPath wave;
        const qreal y = 222 + 9 * i;
        wave.moveTo(-10, y + 12);
        wave.cubicTo(130, y - 28 + 4 * i, 330, y + 38, 540, y - 6);
        p.setPen(QPen(QColor(255, 255, 255, 26 - 4 * i), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }

    // Illustration: an open book under a graduation cap, with sparks.
    const QRectF bookBox(345, 100, 136, 136);
    drawIcon(p, Icon::OpenBook, bookBox,
             {QColor(0xBB, 0xDE, 0xFB), 1.2, QColor(255, 255, 255, 235)});
    const QRectF capBox(371, 36, 84, 84);
    // The cap is drawn in its icon's 24-unit grid, scaled by 84 / 24 = 3.5. The tassel at grid x =
    // 22 therefore lands at 371 + 77 = 448 px. The save/restore pair keeps this scale away from
    // the sparks drawn afterwards in canvas pixels.
    p.save();
    p.translate(capBox.topLeft());
    p.scale(capBox.width() / 24.0, capBox.width() / 24.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 245));
    p.drawPath(iconArea(Icon::Cap));
    p.setBrush(QColor(0xD6, 0xEC, 0xFD));
    p.drawPath(capBand());
    p.setPen(QPen(QColor(255, 255, 255, 245), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 9), QPointF(22, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xCA, 0x28));
    p.drawEllipse(QPointF(22, 14.6), 0.9, 0.9);
    p.restore();
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawPath(spark({338, 78}, 9, 2.4));
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawPath(spark({492, 92}, 6, 1.6));
    p.drawPath(spark({480, 206}, 5, 1.4));

    // Brand and tagline.
    drawEmblem(p, QRectF(40, 70, 46, 46), QColor(255, 255, 255), QColor(0xE3, 0xF2, 0xFD), palette::blue);
    text(p, 100, 93, QStringLiteral("Lumora"), sans(40, true), Qt::white, Qt::AlignLeft);
    text(p, 41, 150, QStringLiteral("职称考试辅导系统"), sans(25, true), Qt::white, Qt::AlignLeft);
    p.fillRect(QRectF(42, 176, 250, 1), horizontal(42, 292, QColor(255, 255, 255, 140), QColor(255, 255, 255, 0)));
    text(p, 42, 196, QStringLiteral("章节练习 · 模拟考试 · 错题回顾"), sans(13), QColor(255, 255, 255, 215),
         Qt::AlignLeft);

    // No alignment is passed here, unlike the left-aligned lines above, and x is the canvas
    // centre, 260.5.
    text(p, w / 2.0, 263, QStringLiteral("正在加载题库…"), sans(12), QColor(255, 255, 255, 225));
    p.end();
    return img;
}

QImage titleBar()
{
    // The title bar is only the shared band, stretched over 1033 x 34.
    QImage img = canvas(1033, 34);
    QPainter p(&img);
    titleBand(p, img.rect());
    p.end();
    return img;
}

QImage logo()
{
    QImage img = canvas(183, 23);
    QPainter p(&img);
    prepare(p);
    drawEmblem(p, QRectF(1, 1, 21, 21), QColor(255, 255, 255), QColor(0xD7, 0xEC, 0xFD), palette::blue);
    // y = 11.5 is the vertical centre of the 21 px emblem placed at y = 1 (1 + 21 / 2), so the
    // wordmark lines up with the mark.
    text(p, 29, 11.5, QStringLiteral("Lumora"), sans(17, true), Qt::white, Qt::AlignLeft);
    p.end();
    return img;
}

// Restore is used only for max2.png. The three named buttons use the other three glyphs.
enum class Glyph { Minimise, Maximise, Restore, Close };
enum class ButtonState { Normal, Hover, Pressed };

// Coordinates are in the 27 x 22 button space, and offset shifts the whole glyph. The save/restore
// pair keeps the antialiasing changes from reaching the caller's painter.
void drawGlyph(QPainter &p, Glyph glyph, const QPointF &offset)
{
    p.save();
    p.translate(offset);
    const QColor white(255, 255, 255);
    switch (glyph) {
    case Glyph::Minimise:
        p.fillRect(QRectF(9, 14, 9, 1.5), white);
        break;
    case Glyph::Maximise:
        // With antialiasing off, a 1 px pen on QRect(9, 6, 9, 9) covers 10 pixels, x = 9 to 18.
        // That is why the thick top edge filled below is 10 wide.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(white, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(9, 6, 9, 9));
        p.fillRect(QRect(9, 6, 10, 2), white);
        break;
    case Glyph::Restore:
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(white, 1));
        p.setBrush(Qt::NoBrush);
        // The back window is only a polyline along its top and right sides, so it never crosses
        // the front window drawn below it. Each window gets a 2 px filled top edge.
        p.drawPolyline(QPolygon({{11, 7}, {11, 5}, {18, 5}, {18, 11}, {16, 11}}));
        p.fillRect(QRect(11, 5, 8, 2), white);
        p.drawRect(QRect(8, 8, 8, 7));
        p.fillRect(QRect(8, 8, 9, 2), white);
        break;
    case Glyph::Close:
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 6), QPointF(18, 15));
        p.drawLine(QPointF(18, 6), QPointF(9, 15));
        break;
    }
    p.restore();
}

// A 27 x 22 title-bar button. The normal picture is transparent so the band
// shows through; hover and pressed fill the whole button.
QImage titleButton(Glyph glyph, ButtonState state)
{
    QImage img = canvas(27, 22);
    QPainter p(&img);
    prepare(p);
    // Close buttons use red gradients and every other glyph uses blue. The Normal state paints no
    // background at all.
    const bool close = glyph == Glyph::Close;
    if (state == ButtonState::Hover) {
        p.fillRect(img.rect(), close ? vertical(0, 22, QColor(0xEF, 0x53, 0x50), QColor(0xE5, 0x39, 0x35))
                                     : vertical(0, 22, QColor(0x5A, 0xB0, 0xF0), QColor(0x3C, 0x98, 0xE6)));
    } else if (state == ButtonState::Pressed) {
        p.fillRect(img.rect(), close ? vertical(0, 22, QColor(0xC6, 0x28, 0x28), QColor(0xB7, 0x1C, 0x1C))
                                     : vertical(0, 22, QColor(0x10, 0x4F, 0x9C), QColor(0x0D, 0x47, 0xA1)));
    }
    // Pressed moves the glyph 1 px down so the button looks pushed in.
    drawGlyph(p, glyph, state == ButtonState::Pressed ? QPointF(0, 1) : QPointF(0, 0));
    p.end();
    return img;
}

} // namespace

void drawEmblem(QPainter &p, const QRectF &box, const QColor &plateTop, const QColor &plateBottom,
                const QColor &glyph)
{
    // The plate's corner radius is 26 % of the box width, about 12 px for the 46 px splash emblem.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(box.top(), box.bottom(), plateTop, plateBottom));
    p.drawRoundedRect(box, box.width() * 0.26, box.width() * 0.26);

    // The book on a 24-unit grid inside the plate, the spark above its spine.
    p.translate(box.topLeft());
    // Both axes are scaled from the box width, so callers pass square boxes. Together, the
    // transforms map grid point (12, 10.7) to the plate centre (12, 12) and shrink the book to 72
    // % around that point.
    p.scale(box.width() / 24.0, box.width() / 24.0);
    p.translate(12, 12);
    p.scale(0.72, 0.72);
    p.translate(-12, -10.7);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(glyph, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The book is moved 3 units down, and a spine from y = 9.5 to 23 is added at x = 12 before the
    // path is stroked.
    QPainterPath book = iconArea(Icon::OpenBook).translated(0, 3);
    book.moveTo(12, 9.5);
    book.lineTo(12, 23);
    p.drawPath(book);
    p.setPen(Qt::NoPen);
    p.setBrush(glyph);
    p.drawPath(spark({12, 2.8}, 4.4, 1.3));
    p.restore();
}

QImage closeButtonGlyph()
{
    // This gives the same image as imgClose_1.png.
    return titleButton(Glyph::Close, ButtonState::Normal);
}

void addFramePictures(PictureSet &out)
{
    // Pictures are appended in a fixed order under fixed file names.
    out.push_back({QStringLiteral("Splash.jpg"), splash()});
    out.push_back({QStringLiteral("TitleBar.png"), titleBar()});
    out.push_back({QStringLiteral("Logo.png"), logo()});

    const struct {
        const char *name;
        Glyph glyph;
    } buttons[] = {{"imgMin", Glyph::Minimise}, {"imgMax", Glyph::Maximise}, {"imgClose", Glyph::Close}};
    for (const auto &b : buttons) {
        const QString name = QString::fromLatin1(b.name);
        // Suffix _1 is the transparent normal picture, saved as png. Suffixes _2 and _3 are the
        // filled hover and pressed pictures, saved as jpg.
        out.push_back({name + QStringLiteral("_1.png"), titleButton(b.glyph, ButtonState::Normal)});
        out.push_back({name + QStringLiteral("_2.jpg"), titleButton(b.glyph, ButtonState::Hover)});
        out.push_back({name + QStringLiteral("_3.jpg"), titleButton(b.glyph, ButtonState::Pressed)});
    }
    // max1.png shows the maximise glyph and max2.png shows the restore glyph, both in the normal
    // state.
    out.push_back({QStringLiteral("max1.png"), titleButton(Glyph::Maximise, ButtonState::Normal)});
    // The practice window asks for the restored picture by this name.
    out.push_back({QStringLiteral("Max1.png"), titleButton(Glyph::Maximise, ButtonState::Normal)});
    out.push_back({QStringLiteral("max2.png"), titleButton(Glyph::Restore, ButtonState::Normal)});
}
