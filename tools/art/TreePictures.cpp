// The 16 x 16 icons of the three trees: closed book (chapter), open book
// (opened chapter), page (section) and pencil (the selected node).
#include "art/Icons.h"
#include "art/Paint.h"
#include "art/Pictures.h"

#include <QtMath>

using namespace art;

namespace {

QImage closedBook()
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    prepare(p);
    // Page block showing under the cover, then the cover with its spine and label.
    p.setPen(QPen(QColor(0x4A, 0x86, 0xC8), 1));
    p.setBrush(Qt::white);
    // Drawn first so that the cover drawn next hides its top; only the strip below y 12.5 stays
    // visible.
    p.drawRoundedRect(QRectF(3.5, 10.5, 10, 4), 1, 1);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(5, 12, 8, 1), QColor(0xBB, 0xDE, 0xFB));
    p.setPen(QPen(palette::deepBlue, 1));
    p.setBrush(vertical(1.5, 12.5, palette::sky, palette::blue));
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 11), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    // A darker translucent band down the left side of the cover forms the spine.
    p.fillRect(QRectF(3, 2, 2, 10), QColor(0x0D, 0x47, 0xA1, 110));
    p.fillRect(QRectF(7, 4, 5, 2), QColor(255, 255, 255, 230));
    p.fillRect(QRectF(7, 7, 3, 1), QColor(255, 255, 255, 160));
    p.end();
    return img;
}

QImage openBook()
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::deepBlue);
    // A dark block behind the pages reads as the cover under the open book.
    p.drawRoundedRect(QRectF(0.5, 4, 15, 10.5), 1.2, 1.2);
    p.save();
    p.translate(-0.25, -0.9);
    // The book path and the lines below use a 24-unit grid with x 12 as the middle. 16.5 / 24 =
    // 0.6875 shrinks 24 units to 16.5 pixels, and the translate nudges the drawing up and left to
    // fit the 16-pixel box.
    p.scale(16.5 / 24.0, 16.5 / 24.0);
    p.setPen(QPen(palette::blue, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(iconArea(Icon::OpenBook));
    p.drawLine(QPointF(12, 6.5), QPointF(12, 20));
    p.setPen(QPen(QColor(0x90, 0xCA, 0xF9), 1.2));
    // Two text lines on each page, mirrored about x 12.
    p.drawLine(QPointF(5.5, 10), QPointF(9.5, 10.5));
    p.drawLine(QPointF(5.5, 13.5), QPointF(9.5, 14));
    p.drawLine(QPointF(18.5, 10), QPointF(14.5, 10.5));
    p.drawLine(QPointF(18.5, 13.5), QPointF(14.5, 14));
    p.restore();
    p.end();
    return img;
}

QImage page()
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    prepare(p);
    QPainterPath sheet;
    // The outline runs round the page, with the top-right corner cut from (9.5, 1.5) to (12.5,
    // 4.5).
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(9.5, 1.5);
    sheet.lineTo(12.5, 4.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(3.5, 14.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x4A, 0x86, 0xC8), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(vertical(1.5, 14.5, Qt::white, QColor(0xEE, 0xF5, 0xFD)));
    p.drawPath(sheet);
    QPainterPath fold;
    // The fold is an open path; drawPath still fills it as the closed triangle, which gives the
    // turned-down corner.
    fold.moveTo(9.5, 1.5);
    fold.lineTo(9.5, 4.5);
    fold.lineTo(12.5, 4.5);
    p.setBrush(QColor(0xBB, 0xDE, 0xFB));
    p.drawPath(fold);
    p.setPen(Qt::NoPen);
    // Four text lines; the last one is 4 pixels long instead of 6.
    for (int y : {6, 8, 10, 12})
        p.fillRect(QRect(5, y, y == 12 ? 4 : 6, 1), QColor(0x64, 0xB5, 0xF6));
    p.end();
    return img;
}

QImage pencil()
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    prepare(p);
    const QPointF tip(1.8, 14.2);
    // d and n are unit vectors at 45 degrees, so at(along, across) works in pencil coordinates:
    // at(15, 0) is the eraser end, at about (12.4, 3.6).
    const QPointF d(1 / M_SQRT2, -1 / M_SQRT2); // towards the eraser
    const QPointF n(1 / M_SQRT2, 1 / M_SQRT2);  // across the pencil
    // Half the pencil's width, so the body is 4.6 pixels across.
    const qreal half = 2.3;
    auto at = [&](qreal along, qreal across) { return tip + along * d + across * n; };

    QPolygonF body({at(4, -half), at(12, -half), at(12, half), at(4, half)});
    QPolygonF eraser({at(12, -half), at(15, -half), at(15, half), at(12, half)});
    QPolygonF wood({tip, at(4, -half), at(4, half)});
    QPolygonF lead({tip, at(1.6, -half * 0.4), at(1.6, half * 0.4)});

    const QPen outline(QColor(0x8A, 0x55, 0x00), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);
    p.setBrush(QColor(0xFF, 0xE0, 0xB2));
    // Wood comes first, then the body and eraser over it, and the lead last, on top of the wood's
    // point.
    p.drawPolygon(wood);
    p.setBrush(QColor(0xFF, 0xB3, 0x00));
    p.drawPolygon(body);
    p.setBrush(palette::blue);
    p.setPen(QPen(palette::deepBlue, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(eraser);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x37, 0x47, 0x4F));
    p.drawPolygon(lead);
    p.setPen(QPen(QColor(255, 255, 255, 120), 0.8));
    p.drawLine(at(4.5, -0.6), at(11.5, -0.6));
    p.end();
    return img;
}

} // namespace

// Tree0 to Tree3 follow the node kinds in this order, and windowPreview shows them in the same
// order.
void addTreePictures(PictureSet &out)
{
    out.push_back({QStringLiteral("Tree0.png"), closedBook()});
    out.push_back({QStringLiteral("Tree1.png"), openBook()});
    out.push_back({QStringLiteral("Tree2.png"), page()});
    out.push_back({QStringLiteral("Tree3.png"), pencil()});
}
