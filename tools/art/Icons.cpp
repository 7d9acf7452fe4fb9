/*
 * Describes each icon as painter paths on a 24-unit grid with y growing downward. iconLines gives
 * the strokes and iconArea gives a closed region under them for an optional tint. drawIcon scales
 * the grid to the box, fills the area first and then strokes the lines over it. Small local
 * builders such as rounded rects, circles, polylines, the star, the book pages and the tray are
 * shared between the two functions, so a tint can follow the same outline. spark and capBand are
 * separate shapes that callers place on their own.
 */
#include "art/Icons.h"

#include <QtMath>

namespace art {

namespace {

QPainterPath rounded(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

QPainterPath circle(qreal cx, qreal cy, qreal r)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

// A dot drawn by the round pen: a circle too small to show as a ring.
QPainterPath dot(qreal cx, qreal cy) { return circle(cx, cy, 0.15); }

// The first point starts a subpath and each later point draws a straight segment to it. With
// `closed`, the last point joins back to the first. An empty list gives an empty path.
QPainterPath polyline(std::initializer_list<QPointF> points, bool closed = false)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath starShape()
{
    QPainterPath path;
    const QPointF c(12, 12.8);
    // Ten points alternate between the outer radius 9.6 and the inner radius 4.3, in 36-degree
    // steps starting from -90 degrees. With y pointing down, i = 0 is the top tip at (12, 3.2).
    for (int i = 0; i < 10; ++i) {
        const qreal radius = (i % 2 == 0) ? 9.6 : 4.3;
        const qreal angle = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF pt(c.x() + radius * qCos(angle), c.y() + radius * qSin(angle));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// An arc of the circle around (12,12) with an arrow head at its end.
void arcWithArrow(QPainterPath &path, qreal startDeg, qreal sweepDeg)
{
    const qreal r = 7.6;
    const QRectF box(12 - r, 12 - r, 2 * r, 2 * r);
    // arcMoveTo jumps to the arc's start without drawing, so a second arc on the same path does
    // not connect to the first arrow.
    path.arcMoveTo(box, startDeg);
    path.arcTo(box, startDeg, sweepDeg);
    const qreal end = qDegreesToRadians(startDeg + sweepDeg);
    // Qt arc angles run counter-clockwise on screen while y points down, hence the minus on the
    // sine. For Refresh's first arc, end = 165 degrees and the tip is about (4.66, 10.03).
    const QPointF tip(12 + r * qCos(end), 12 - r * qSin(end));
    // Direction of travel for a counter-clockwise sweep on screen.
    const QPointF dir(-qSin(end), -qCos(end));
    const qreal size = 3.6;
    for (qreal turn : {35.0, -35.0}) {
        const qreal a = qDegreesToRadians(turn);
        // Rotates the direction of travel by +35 and -35 degrees and steps 3.6 back from the tip.
        // Each barb is its own subpath ending at the tip.
        const QPointF back(dir.x() * qCos(a) - dir.y() * qSin(a), dir.x() * qSin(a) + dir.y() * qCos(a));
        path.moveTo(tip - size * back);
        path.lineTo(tip);
    }
}

QPainterPath bookPages()
{
    QPainterPath path;
    // Two pages meet at the spine x = 12, with the top edge dipping toward it. The path is closed,
    // so it serves both as the outline and as the tint area.
    path.moveTo(12, 6.5);
    path.cubicTo(10, 5, 7, 4.5, 3, 5);
    path.lineTo(3, 18.5);
    path.cubicTo(7, 18, 10, 18.5, 12, 20);
    path.cubicTo(14, 18.5, 17, 18, 21, 18.5);
    path.lineTo(21, 5);
    path.cubicTo(17, 4.5, 14, 5, 12, 6.5);
    path.closeSubpath();
    return path;
}

// An open U shape that is only stroked. Its tint in iconArea is a separate rounded rect over the
// same span.
QPainterPath tray()
{
    QPainterPath path;
    path.moveTo(4, 14.5);
    path.lineTo(4, 18.5);
    path.quadTo(4, 20.5, 6, 20.5);
    path.lineTo(18, 20.5);
    path.quadTo(20, 20.5, 20, 18.5);
    path.lineTo(20, 14.5);
    return path;
}

} // namespace

QPainterPath iconLines(Icon icon)
{
    QPainterPath path;
    // Each case appends independent subpaths with addPath, so the pieces are stroked separately
    // and never joined. A value with no case gives an empty path.
    switch (icon) {
    case Icon::Home:
        path.addPath(polyline({{3, 11}, {12, 3.5}, {21, 11}}));
        path.addPath(polyline({{5.5, 9.2}, {5.5, 20.5}, {18.5, 20.5}, {18.5, 9.2}}));
        path.addPath(polyline({{10, 20.5}, {10, 14.5}, {14, 14.5}, {14, 20.5}}));
        break;
    case Icon::OpenBook: {
        path.addPath(bookPages());
        path.addPath(polyline({{12, 6.5}, {12, 20}}));
        // Two curved text lines are drawn on each page. Each right curve mirrors its left one
        // about x = 12 (5.6 and 18.4, 7.7 and 16.3, 9.5 and 14.5).
        for (qreal y : {9.4, 12.8}) {
            QPainterPath left;
            left.moveTo(5.6, y);
            left.quadTo(7.7, y - 0.2, 9.5, y + 0.7);
            path.addPath(left);
            QPainterPath right;
            right.moveTo(18.4, y);
            right.quadTo(16.3, y - 0.2, 14.5, y + 0.7);
            path.addPath(right);
        }
        break;
    }
    case Icon::Clipboard: {
        // The board outline is left open on top between x = 8.5 and 15.5, where the clip drawn
        // below sits.
        QPainterPath board;
        board.moveTo(8.5, 4.5);
        board.lineTo(6.5, 4.5);
        board.quadTo(4.5, 4.5, 4.5, 6.5);
        board.lineTo(4.5, 19.5);
        board.quadTo(4.5, 21.5, 6.5, 21.5);
        board.lineTo(17.5, 21.5);
        board.quadTo(19.5, 21.5, 19.5, 19.5);
        board.lineTo(19.5, 6.5);
        board.quadTo(19.5, 4.5, 17.5, 4.5);
        board.lineTo(15.5, 4.5);
        path.addPath(board);
        path.addPath(rounded(8.5, 2.5, 7, 4, 1.2));
        path.addPath(polyline({{8.5, 11}, {15.5, 11}}));
        path.addPath(polyline({{8.5, 14.5}, {15.5, 14.5}}));
        path.addPath(polyline({{8.5, 18}, {12.5, 18}}));
        break;
    }
    case Icon::Star:
        path.addPath(starShape());
        break;
    case Icon::MonitorPerson: {
        path.addPath(rounded(2.5, 3.5, 19, 13, 1.8));
        path.addPath(polyline({{12, 16.5}, {12, 20.3}}));
        path.addPath(polyline({{8, 20.5}, {16, 20.5}}));
        path.addPath(circle(12, 8.1, 2.1));
        QPainterPath shoulders;
        shoulders.moveTo(7.9, 14.1);
        shoulders.cubicTo(8.4, 11.4, 15.6, 11.4, 16.1, 14.1);
        path.addPath(shoulders);
        break;
    }
    case Icon::Magnifier: {
        path.addPath(circle(10.5, 10.5, 6.5));
        // The handle starts just outside the lens rim: 10.5 + 6.5 * cos 45 is about 15.1.
        path.addPath(polyline({{15.3, 15.3}, {20.5, 20.5}}));
        QPainterPath shine;
        const QRectF inner(10.5 - 3.8, 10.5 - 3.8, 7.6, 7.6);
        // A 70-degree arc from 100 to 170 degrees on a radius of 3.8 places the shine in the
        // upper-left of the lens.
        shine.arcMoveTo(inner, 100);
        shine.arcTo(inner, 100, 70);
        path.addPath(shine);
        break;
    }
    case Icon::Warning: {
        QPainterPath triangle;
        triangle.moveTo(10.3, 4.3);
        triangle.quadTo(12, 1.6, 13.7, 4.3);
        triangle.lineTo(21.1, 17.2);
        triangle.quadTo(22.6, 20, 19.4, 20);
        triangle.lineTo(4.6, 20);
        triangle.quadTo(1.4, 20, 2.9, 17.2);
        triangle.closeSubpath();
        path.addPath(triangle);
        path.addPath(polyline({{12, 8.8}, {12, 13.4}}));
        // dot relies on the round pen to turn a tiny circle into a filled spot.
        path.addPath(dot(12, 16.6));
        break;
    }
    case Icon::Refresh:
        // Two 140-degree arcs start half a turn apart (25 to 165 and 205 to 345), leaving two
        // 40-degree gaps, each with an arrow at its end.
        arcWithArrow(path, 25, 140);
        arcWithArrow(path, 205, 140);
        break;
    case Icon::Globe: {
        path.addPath(circle(12, 12, 9));
        QPainterPath meridian;
        // An ellipse 4 wide and as tall as the outline (radius 9) draws the central meridian.
        meridian.addEllipse(QPointF(12, 12), 4, 9);
        path.addPath(meridian);
        path.addPath(polyline({{3, 12}, {21, 12}}));
        QPainterPath north;
        north.moveTo(4.6, 7.4);
        north.quadTo(12, 9.6, 19.4, 7.4);
        path.addPath(north);
        QPainterPath south;
        south.moveTo(4.6, 16.6);
        south.quadTo(12, 14.4, 19.4, 16.6);
        path.addPath(south);
        break;
    }
    case Icon::Phone:
        path.addPath(rounded(6.5, 2.5, 11, 19, 2.2));
        path.addPath(polyline({{10.5, 5.5}, {13.5, 5.5}}));
        path.addPath(dot(12, 18.2));
        break;
    case Icon::NoteEdit: {
        QPainterPath paper;
        paper.moveTo(11, 4.5);
        paper.lineTo(6, 4.5);
        paper.quadTo(4, 4.5, 4, 6.5);
        paper.lineTo(4, 18.5);
        paper.quadTo(4, 20.5, 6, 20.5);
        paper.lineTo(17.5, 20.5);
        paper.quadTo(19.5, 20.5, 19.5, 18.5);
        paper.lineTo(19.5, 13.5);
        path.addPath(paper);
        // The paper outline stops at (11, 4.5) and (19.5, 13.5), leaving its top-right corner
        // open. The closed pen polygon crosses that gap with its tip at (9, 15.5).
        path.addPath(polyline({{17.7, 3.3}, {20.7, 6.3}, {12.5, 14.5}, {9, 15.5}, {10, 12}}, true));
        break;
    }
    case Icon::Upload:
        path.addPath(tray());
        // The shaft runs from the tray up to y = 3.5, where the arrow head points up. Download
        // reverses this.
        path.addPath(polyline({{12, 15.5}, {12, 3.5}}));
        path.addPath(polyline({{7.5, 8}, {12, 3.5}, {16.5, 8}}));
        break;
    case Icon::Download:
        path.addPath(tray());
        path.addPath(polyline({{12, 3.5}, {12, 15.5}}));
        path.addPath(polyline({{7.5, 11}, {12, 15.5}, {16.5, 11}}));
        break;
    case Icon::Calendar:
        // A body rect with a header rule at y = 10, two binding rings that cross its top edge, and
        // five date dots.
        path.addPath(rounded(3.5, 5, 17, 15.5, 2));
        path.addPath(polyline({{3.5, 10}, {20.5, 10}}));
        path.addPath(polyline({{8, 3}, {8, 7}}));
        path.addPath(polyline({{16, 3}, {16, 7}}));
        path.addPath(dot(8, 14));
        path.addPath(dot(12, 14));
        path.addPath(dot(16, 14));
        path.addPath(dot(8, 17.3));
        path.addPath(dot(12, 17.3));
        break;
    case Icon::Headset: {
        QPainterPath band;
        band.moveTo(4.5, 13);
        band.lineTo(4.5, 12);
        band.cubicTo(4.5, 7.5, 8, 4, 12, 4);
        band.cubicTo(16, 4, 19.5, 7.5, 19.5, 12);
        band.lineTo(19.5, 13);
        path.addPath(band);
        path.addPath(rounded(3.5, 12.5, 4, 6, 1.5));
        path.addPath(rounded(16.5, 12.5, 4, 6, 1.5));
        QPainterPath mic;
        mic.moveTo(18.5, 18.5);
        mic.quadTo(18.5, 20.7, 15, 20.7);
        mic.lineTo(13.5, 20.7);
        path.addPath(mic);
        break;
    }
    case Icon::Pencil:
        path.addPath(polyline({{16.5, 3.5}, {20.5, 7.5}, {8.5, 19.5}, {3.5, 20.5}, {4.5, 15.5}}, true));
        path.addPath(polyline({{14.5, 5.5}, {18.5, 9.5}}));
        break;
    case Icon::Play:
        path.addPath(polyline({{9, 6.5}, {18, 12}, {9, 17.5}}, true));
        break;
    case Icon::Cap:
        // The board is a closed rhombus. The skirt below it and the tassel line from the right
        // corner (22, 9) are separate open subpaths.
        path.addPath(polyline({{12, 4.5}, {22, 9}, {12, 13.5}, {2, 9}}, true));
        {
            QPainterPath skirt;
            skirt.moveTo(6.5, 11.2);
            skirt.lineTo(6.5, 16);
            skirt.cubicTo(6.5, 18.8, 17.5, 18.8, 17.5, 16);
            skirt.lineTo(17.5, 11.2);
            path.addPath(skirt);
        }
        path.addPath(polyline({{22, 9}, {22, 14.5}}));
        break;
    }
    return path;
}

// Tint regions are sometimes smaller than the outline. Calendar tints only its 17 x 5 header,
// Upload and Download only the tray, and Headset only the union of the two ear cups. A value with
// no case gives an empty path.
QPainterPath iconArea(Icon icon)
{
    switch (icon) {
    case Icon::Home:
        // The area's peak at y = 4 sits under the roof stroke at 3.5, and its sides follow the
        // walls rather than the eaves.
        return polyline({{5.5, 9.2}, {12, 4}, {18.5, 9.2}, {18.5, 20.5}, {5.5, 20.5}}, true);
    case Icon::OpenBook:
        return bookPages();
    case Icon::Clipboard:
        return rounded(4.5, 4.5, 15, 17, 2);
    case Icon::Star:
        return starShape();
    case Icon::MonitorPerson:
        return rounded(2.5, 3.5, 19, 13, 1.8);
    case Icon::Magnifier:
        return circle(10.5, 10.5, 6.5);
    case Icon::Warning:
        // A plain triangle is used in place of the rounded outline traced in iconLines.
        return polyline({{12, 3}, {21.8, 20}, {2.2, 20}}, true);
    case Icon::Refresh:
        return circle(12, 12, 7.6);
    case Icon::Globe:
        return circle(12, 12, 9);
    case Icon::Phone:
        return rounded(6.5, 2.5, 11, 19, 2.2);
    case Icon::NoteEdit:
        return rounded(4, 4.5, 15.5, 16, 2);
    case Icon::Upload:
    case Icon::Download:
        return rounded(4, 14.5, 16, 6, 2);
    case Icon::Calendar:
        return rounded(3.5, 5, 17, 5, 2);
    case Icon::Headset:
        return rounded(3.5, 12.5, 4, 6, 1.5).united(rounded(16.5, 12.5, 4, 6, 1.5));
    case Icon::Pencil:
        return polyline({{16.5, 3.5}, {20.5, 7.5}, {8.5, 19.5}, {3.5, 20.5}, {4.5, 15.5}}, true);
    case Icon::Play:
        return polyline({{9, 6.5}, {18, 12}, {9, 17.5}}, true);
    case Icon::Cap:
        return polyline({{12, 4.5}, {22, 9}, {12, 13.5}, {2, 9}}, true);
    }
    return {};
}

// Eight points alternate between outer and inner radii in 45-degree steps, starting straight above
// `c`. With outer 4 and inner 1 at the origin, the first points are (0, -4), (0.71, -0.71) and (4,
// 0).
QPainterPath spark(const QPointF &c, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        const qreal r = (i % 2 == 0) ? outer : inner;
        const qreal a = qDegreesToRadians(-90.0 + 45.0 * i);
        const QPointF pt(c.x() + r * qCos(a), c.y() + r * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// A closed version of the cap's skirt. Its top dips to (12, 13.7), just under the board's lower
// corner at (12, 13.5), so it can be filled beneath the board.
QPainterPath capBand()
{
    QPainterPath band;
    band.moveTo(6.5, 11.2);
    band.lineTo(12, 13.7);
    band.lineTo(17.5, 11.2);
    band.lineTo(17.5, 16);
    band.cubicTo(17.5, 18.8, 6.5, 18.8, 6.5, 16);
    band.closeSubpath();
    return band;
}

void drawIcon(QPainter &p, Icon icon, const QRectF &box, const IconStyle &style)
{
    // save and restore hand the caller back its transform, pen and brush.
    p.save();
    p.translate(box.topLeft());
    // Both axes are scaled by the box width, so its height is ignored. A 48-wide box gives a scale
    // of 2, and the default 1.7 line width becomes 3.4 pixels.
    p.scale(box.width() / 24.0, box.width() / 24.0);
    // The area is filled before the lines so that the strokes cover its edge. A NoBrush fill skips
    // this step.
    if (style.fill.style() != Qt::NoBrush) {
        p.setPen(Qt::NoPen);
        p.setBrush(style.fill);
        p.drawPath(iconArea(icon));
    }
    // The brush is cleared so that open line paths are not filled.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(style.stroke, style.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(iconLines(icon));
    p.restore();
}

} // namespace art
