#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>

// Drawing helpers shared by every group of pictures: the colour scheme, the two
// type faces, transparent canvases, soft shadows and text placed by its visual
// centre rather than by the font's line box.
namespace art {

namespace palette {
inline const QColor blue{0x1E, 0x88, 0xE5};
inline const QColor sky{0x21, 0xAF, 0xF3};
inline const QColor deepBlue{0x15, 0x65, 0xC0};
inline const QColor navy{0x0D, 0x47, 0xA1};
inline const QColor paleBlue{0xE3, 0xF2, 0xFD};
inline const QColor mistBlue{0xF3, 0xF8, 0xFD};
inline const QColor ink{0x23, 0x33, 0x45};
inline const QColor slate{0x5F, 0x6E, 0x7F};
inline const QColor line{0xD8, 0xE5, 0xF2};
inline const QColor red{0xE5, 0x39, 0x35};
inline const QColor amber{0xFF, 0xA0, 0x00};
inline const QColor indigo{0x39, 0x49, 0xAB};
} // namespace palette

inline const QString kSansFamily = QStringLiteral("Noto Sans CJK SC");
inline const QString kSerifFamily = QStringLiteral("Noto Serif CJK SC");

QFont sans(int pixelSize, bool bold = false);
QFont serif(int pixelSize, bool bold = false);

// Families that are missing from the font database; empty when all are there.
QStringList missingFamilies();

// A fully transparent ARGB canvas.
QImage canvas(int width, int height);
// Sets the render hints every picture uses.
void prepare(QPainter &p);

QLinearGradient vertical(qreal top, qreal bottom, const QColor &from, const QColor &to);
QLinearGradient horizontal(qreal left, qreal right, const QColor &from, const QColor &to);

QColor withAlpha(QColor c, int alpha);

// A soft drop shadow under `shape`: layered translucent copies, offset down.
void softShadow(QPainter &p, const QPainterPath &shape, qreal spread, qreal offsetY, int alpha);

QPainterPath roundedRect(const QRectF &r, qreal radius);

// Text placed by the centre of its glyphs: for Chinese text the centre of the
// ideographic square, for Latin text the middle of the capital height.
// Horizontal placement follows `align` (left, centre or right of `x`).
// Returns the ink rectangle; text reaching outside the picture is reported.
QRectF text(QPainter &p, qreal x, qreal centreY, const QString &s, const QFont &font,
            const QBrush &brush, Qt::Alignment align = Qt::AlignHCenter);
qreal textWidth(const QString &s, const QFont &font);

// The same, filled as a path: for large lettering with a gradient or outline.
QPainterPath textPath(qreal x, qreal centreY, const QString &s, const QFont &font,
                      Qt::Alignment align = Qt::AlignHCenter);

// The blue band of the title bars (main window and message box).
void titleBand(QPainter &p, const QRectF &r);

// Problems found while drawing (text outside its picture and the like).
QStringList &problems();

} // namespace art
