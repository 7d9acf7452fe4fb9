// The backup and restore dialogs: their backgrounds (body, the bottom band
// under the buttons and a badge with the direction of the copy) and the
// folder picture of the browse button.
#include "art/Icons.h"
#include "art/Paint.h"
#include "art/Pictures.h"

using namespace art;

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 200;
constexpr int kBandTop = 146;

QImage background(Icon icon, const QString &caption)
{
    QImage img = canvas(kWidth, kHeight);
    QPainter p(&img);
    prepare(p);
    p.fillRect(QRectF(0, 0, kWidth, kBandTop), vertical(0, kBandTop, Qt::white, QColor(0xEE, 0xF5, 0xFC)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x21, 0xAF, 0xF3, 12));
    p.drawEllipse(QPointF(kWidth, 0), 130, 70);

    // The bottom band, as under the message box's buttons.
    p.fillRect(QRectF(0, kBandTop, kWidth, kHeight - kBandTop),
               vertical(kBandTop, kHeight, QColor(0xF4, 0xF7, 0xFA), QColor(0xE8, 0xED, 0xF3)));
    p.fillRect(QRectF(0, kBandTop, kWidth, 1), QColor(0xD9, 0xE1, 0xEA));
    p.fillRect(QRectF(0, kBandTop + 1, kWidth, 1), QColor(255, 255, 255, 200));

    // A round badge with the direction of the copy and a short line on it.
    const QRectF badge(18, 157, 26, 26);
    softShadow(p, roundedRect(badge, 13), 2, 1, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(badge.top(), badge.bottom(), palette::sky, palette::deepBlue));
    p.drawEllipse(badge);
    drawIcon(p, icon, badge.adjusted(5, 5, -5, -5), IconStyle{QBrush(Qt::white), 2.0});
    text(p, 52, badge.center().y(), caption, sans(12), palette::slate, Qt::AlignLeft);
    p.end();
    return img;
}

// A folder, 18 x 16: the back with its tab, and the front leaf.
QImage folderPicture()
{
    QImage img = canvas(18, 16);
    QPainter p(&img);
    prepare(p);
    QPainterPath back;
    back.moveTo(1.5, 3);
    back.lineTo(6.5, 3);
    back.lineTo(8, 4.5);
    back.lineTo(16.5, 4.5);
    back.lineTo(16.5, 14);
    back.lineTo(1.5, 14);
    back.closeSubpath();
    p.setPen(QPen(QColor(0xC7, 0x8A, 0x00), 1));
    p.setBrush(vertical(3, 14, QColor(0xFF, 0xD5, 0x4F), QColor(0xFF, 0xB3, 0x00)));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(1.5, 14);
    front.lineTo(3.5, 7);
    front.lineTo(17.5, 7);
    front.lineTo(16.5, 14);
    front.closeSubpath();
    p.setBrush(vertical(7, 14, QColor(0xFF, 0xE0, 0x82), QColor(0xFF, 0xC1, 0x07)));
    p.drawPath(front);
    p.end();
    return img;
}

} // namespace

void addDataPictures(PictureSet &out)
{
    out.push_back({QStringLiteral("DataBak_Bg.png"), background(Icon::Upload, QStringLiteral("备份文件加密保存"))});
    out.push_back({QStringLiteral("DataHuiF_Bg.png"), background(Icon::Download, QStringLiteral("还原前自动校验备份"))});
    out.push_back({QStringLiteral("DataBrowse.png"), folderPicture()});
}
