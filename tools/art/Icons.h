#pragma once
#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

// Flat line icons, drawn on a 24 x 24 grid and scaled into any box.
namespace art {

enum class Icon {
    Home,
    OpenBook,
    Clipboard,
    Star,
    MonitorPerson,
    Magnifier,
    Warning,
    Refresh,
    Globe,
    Phone,
    NoteEdit,
    Upload,
    Download,
    Calendar,
    Headset,
    Pencil,
    Play,
    Cap,
};

struct IconStyle {
    QBrush stroke;     // brush of the lines; gradients are in grid units (0..24)
    qreal width = 1.7; // line width in grid units
    QBrush fill = Qt::NoBrush; // tint inside the closed shapes
};

QPainterPath iconLines(Icon icon);
QPainterPath iconArea(Icon icon);

// A four-pointed spark centred on `c`, in the caller's units.
QPainterPath spark(const QPointF &c, qreal outer, qreal inner);
// The band of the graduation cap under its board, on the icon grid.
QPainterPath capBand();

// Draws `icon` into the square `box` (its width sets the scale).
void drawIcon(QPainter &p, Icon icon, const QRectF &box, const IconStyle &style);

} // namespace art
