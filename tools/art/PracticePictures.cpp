// The practice window's own pictures: the background of the progress panel.
#include "art/Paint.h"
#include "art/Pictures.h"

using namespace art;

namespace {

// 220 pixels wide, tall enough for long chapters; stretched by the panel. A
// light band under the counters and the legend, then a quiet field for the
// numbered buttons.
QImage progressPanel()
{
    const int w = 220, h = 900;
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    p.fillRect(img.rect(), vertical(0, h, QColor(0xF4, 0xF8, 0xFD), QColor(0xE8, 0xF1, 0xFA)));
    const QRectF head(4.5, 4.5, w - 9, 96);
    p.setPen(QPen(palette::line, 1));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(head, 6, 6);
    p.setPen(QPen(withAlpha(palette::blue, 60), 1));
    p.drawLine(QPointF(12, 70.5), QPointF(w - 12, 70.5));
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(palette::blue, 18));
    p.drawRect(QRectF(0, 104, w, 2));
    p.end();
    return img;
}

} // namespace

void addPracticePictures(PictureSet &out)
{
    out.push_back({QStringLiteral("ProgressPanel.png"), progressPanel()});
}
