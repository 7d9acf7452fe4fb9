/*
 * Shared painting tools: fonts by family and pixel size, transparent canvases, gradients, layered
 * shadows and text positioned by the centre of its glyphs. text and textPath use the same
 * placement: leftFor picks the left edge from the alignment, and baselineBelowCentre turns a
 * wanted centre line into a baseline. text also appends to the process-wide problems() list
 * whenever its ink leaves the device, so the list gathers reports from every picture drawn.
 */
#include "art/Paint.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>

namespace art {

namespace {

QFont makeFont(const QString &family, int pixelSize, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferVerticalHinting);
    return f;
}

bool hasIdeographs(const QString &s)
{
    for (QChar c : s) {
        // Any code point from 0x2E80 upward counts, so a single such character switches the whole
        // string to the ideograph reference.
        if (c.unicode() >= 0x2E80)
            return true;
    }
    return false;
}

// Offset from the vertical centre of the glyphs down to the baseline.
qreal baselineBelowCentre(const QString &s, const QFont &font)
{
    const QFontMetricsF fm(font);
    const QString reference = hasIdeographs(s) ? QStringLiteral("中") : QStringLiteral("H");
    const QRectF ink = fm.tightBoundingRect(reference);
    // Ink above the baseline has negative y. For an H whose ink spans -11 to 0, the result is 5.5,
    // so the baseline lands 5.5 below the wanted centre.
    return -(ink.top() + ink.bottom()) / 2.0;
}

qreal leftFor(qreal x, qreal width, Qt::Alignment align)
{
    // Right is checked before left. With neither flag set, as with the AlignHCenter default, the
    // text is centred on `x`.
    if (align & Qt::AlignRight)
        return x - width;
    if (align & Qt::AlignLeft)
        return x;
    return x - width / 2.0;
}

} // namespace

QFont sans(int pixelSize, bool bold) { return makeFont(kSansFamily, pixelSize, bold); }
QFont serif(int pixelSize, bool bold) { return makeFont(kSerifFamily, pixelSize, bold); }

QStringList missingFamilies()
{
    QStringList missing;
    const QStringList known = QFontDatabase::families();
    for (const QString &family : {kSansFamily, kSerifFamily}) {
        if (!known.contains(family))
            missing << family;
    }
    return missing;
}

QImage canvas(int width, int height)
{
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QLinearGradient vertical(qreal top, qreal bottom, const QColor &from, const QColor &to)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

QLinearGradient horizontal(qreal left, qreal right, const QColor &from, const QColor &to)
{
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

void softShadow(QPainter &p, const QPainterPath &shape, qreal spread, qreal offsetY, int alpha)
{
    // One layer is made per whole unit of spread, with at least one. A spread of 3 gives 3 layers
    // at alpha 45 / 3 = 15 each.
    const int layers = qMax(1, int(spread));
    p.save();
    p.setPen(Qt::NoPen);
    QPainterPathStroker stroker;
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath moved = shape.translated(0, offsetY);
    // The widest halo is drawn first. A stroke of width 2i reaches i beyond the outline, and the
    // union fills the inside, so overlapping layers darken toward the shape.
    for (int i = layers; i >= 1; --i) {
        stroker.setWidth(2.0 * i);
        const QPainterPath halo = stroker.createStroke(moved).united(moved);
        // qMax keeps each layer visible when the alpha is smaller than the layer count.
        p.setBrush(QColor(20, 60, 110, qMax(1, alpha / layers)));
        p.drawPath(halo);
    }
    p.restore();
}

QPainterPath roundedRect(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

qreal textWidth(const QString &s, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(s);
}

QRectF text(QPainter &p, qreal x, qreal centreY, const QString &s, const QFont &font,
            const QBrush &brush, Qt::Alignment align)
{
    const QFontMetricsF fm(font);
    const QPointF origin(leftFor(x, fm.horizontalAdvance(s), align),
                         centreY + baselineBelowCentre(s, font));
    p.save();
    p.setFont(font);
    p.setPen(QPen(brush, 1));
    p.drawText(origin, s);
    p.restore();

    const QRectF ink = fm.tightBoundingRect(s).translated(origin);
    // The ink rect is mapped through the current transform, so scaled painters are checked in
    // device pixels.
    const QRectF onDevice = p.transform().mapRect(ink);
    const QRectF device(0, 0, p.device()->width(), p.device()->height());
    // Any overhang only adds a message. The text stays drawn.
    if (!device.contains(onDevice)) {
        problems() << QStringLiteral("text \"%1\" reaches outside its %2x%3 picture")
                          .arg(s)
                          .arg(p.device()->width())
                          .arg(p.device()->height());
    }
    return ink;
}

QPainterPath textPath(qreal x, qreal centreY, const QString &s, const QFont &font, Qt::Alignment align)
{
    const QFontMetricsF fm(font);
    QPainterPath path;
    path.addText(QPointF(leftFor(x, fm.horizontalAdvance(s), align), centreY + baselineBelowCentre(s, font)),
                 font, s);
    return path;
}

QStringList &problems()
{
    // A function-local static, so every caller shares one list for the whole run.
    static QStringList list;
    return list;
}

void titleBand(QPainter &p, const QRectF &r)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.fillRect(r, vertical(r.top(), r.bottom(), QColor(0x2C, 0x8C, 0xE4), QColor(0x14, 0x62, 0xBC)));
    // The glow is transparent at the left and reaches alpha 110 at the right, with a weak stop of
    // 20 at 55 percent across.
    QLinearGradient glow = horizontal(r.left(), r.right(), withAlpha(palette::sky, 0), withAlpha(palette::sky, 110));
    glow.setColorAt(0.55, withAlpha(palette::sky, 20));
    p.fillRect(r, glow);
    // A light top edge and a dark bottom edge, each 1 pixel, frame the band.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), QColor(255, 255, 255, 60));
    p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), QColor(0x0E, 0x4E, 0x9A));
    p.restore();
}

} // namespace art
