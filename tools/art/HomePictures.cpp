// The home view: background with its cards, the illustration on the left, the
// countdown captions, information lines, slogan, start button and the five
// buttons of the right column.
#include "art/Icons.h"
#include "art/Paint.h"
#include "art/Pictures.h"

using namespace art;

namespace {

// Places of the home view's parts (design size 1012 x 522).
const QRectF kLeftPanel(25, 30, 190, 440);
// Paints the home view's pictures. Each one has its own canvas size, but all are placed against
// the 1012 x 522 design through the constants here, and addHomePictures appends them under their
// file names. background draws shadows for both the left panel and the card but fills only the
// card; the left panel's body comes from leftIllustration, which subtracts kLeftImage to turn
// design coordinates into its own. Rows with several parts (captions, slogan, start button, info
// lines) measure text with textWidth and place each part from the running x. kCard spans x = 230
// to 970 and y = 30 to 470.
const QRectF kCard(230, 30, 740, 440);
// Subtracting this from kLeftPanel gives (0, 5, 190, 440), so the panel sits 5 px down inside the
// 470 px high illustration.
const QPointF kLeftImage(25, 25);
// A 230 px wide picture at x = 740 ends at 970, the card's right edge. That is why rightPanel
// rounds only its right corners.
const QPointF kRightImage(740, 30);
// The shadows, the card, the left panel and the right panel's rounded corners all share this one
// radius, so their corners line up.
constexpr qreal kCardRadius = 14;

QImage background()
{
    const int w = 1012, h = 522;
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    p.fillRect(img.rect(), vertical(0, h, QColor(0xEF, 0xF6, 0xFD), QColor(0xE1, 0xEC, 0xF8)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(QPointF(1000, 0), 170, 120);
    p.setBrush(QColor(0x21, 0xAF, 0xF3, 14));
    p.drawEllipse(QPointF(0, 522), 200, 110);

    // Both shadows are drawn before the card's white fill, so the card covers the inner part of
    // its own shadow.
    softShadow(p, roundedRect(kLeftPanel, kCardRadius), 6, 3, 40);
    softShadow(p, roundedRect(kCard, kCardRadius), 6, 3, 40);
    p.setBrush(Qt::white);
    p.drawRoundedRect(kCard, kCardRadius, kCardRadius);

    // The footer is centred at x = 506, below the card, which ends at y = 470.
    text(p, w / 2.0, 496, QStringLiteral("Lumora · 职称考试辅导系统"), sans(12), QColor(0x7A, 0x8E, 0xA6));
    p.end();
    return img;
}

// A book lying flat, seen from its spine.
void flatBook(QPainter &p, const QRectF &r, const QColor &cover, const QColor &band)
{
    p.setPen(Qt::NoPen);
    // The cover is slightly lighter at the top and darker at the bottom. Two 5 px bands sit 10 px
    // in from each end, and a 36 x 5 white label is centred on the book.
    p.setBrush(vertical(r.top(), r.bottom(), cover.lighter(104), cover.darker(106)));
    p.drawRoundedRect(r, 3, 3);
    p.setBrush(band);
    p.drawRect(QRectF(r.left() + 10, r.top(), 5, r.height()));
    p.drawRect(QRectF(r.right() - 15, r.top(), 5, r.height()));
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRoundedRect(QRectF(r.center().x() - 18, r.center().y() - 2.5, 36, 5), 2.5, 2.5);
}

QImage leftIllustration()
{
    QImage img = canvas(190, 470);
    QPainter p(&img);
    prepare(p);
    // Gives (0, 5, 190, 440) in this image's coordinates, so all the drawing below uses x = 0 to
    // 190.
    const QRectF panel = kLeftPanel.translated(-kLeftImage);

    QLinearGradient g(panel.topLeft(), panel.bottomRight());
    g.setColorAt(0, palette::sky);
    g.setColorAt(0.55, palette::blue);
    g.setColorAt(1, palette::deepBlue);
    const QPainterPath shape = roundedRect(panel, kCardRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);

    // The clip trims circles that reach past the panel, such as the one at (10, 300) with radius
    // 70, which extends to x = -60, down to the rounded shape. Clipping is switched off again
    // before the text and books are drawn.
    p.setClipPath(shape);
    p.setBrush(QColor(255, 255, 255, 22));
    p.drawEllipse(QPointF(175, 20), 90, 90);
    p.drawEllipse(QPointF(10, 300), 70, 70);
    p.setBrush(QColor(255, 255, 255, 14));
    p.drawEllipse(QPointF(95, 450), 140, 70);
    p.setClipping(false);

    // x = 95 is the horizontal centre of the 190 px panel.
    text(p, 95, 62, QStringLiteral("科学备考"), sans(28, true), Qt::white);
    text(p, 95, 104, QStringLiteral("一次通关"), sans(28, true), Qt::white);
    // The 40 px accent bar starts at 75, so it is centred on the same x = 95.
    p.fillRect(QRectF(75, 134, 40, 3), QColor(0xFF, 0xCA, 0x28));
    text(p, 95, 160, QStringLiteral("系统学习 高效提分"), sans(13), QColor(255, 255, 255, 220));

    // Stacked books with a graduation cap on top.
    flatBook(p, QRectF(30, 392, 130, 24), QColor(0xFF, 0xFF, 0xFF), QColor(0xBB, 0xDE, 0xFB));
    // Books are stacked bottom first: y = 392 to 416, then 368 to 392, then 344 to 368. The lines
    // drawn next mark the two seams at y = 368 and y = 392.
    flatBook(p, QRectF(40, 368, 114, 24), QColor(0xFF, 0xC1, 0x07), QColor(0xFF, 0xE0, 0x82));
    flatBook(p, QRectF(34, 344, 122, 24), QColor(0xE3, 0xF2, 0xFD), QColor(0x90, 0xCA, 0xF9));
    p.setPen(QPen(QColor(0x15, 0x65, 0xC0, 70), 1));
    p.drawLine(QPointF(40, 368), QPointF(150, 368));
    p.drawLine(QPointF(42, 392), QPointF(156, 392));

    p.save();
    p.translate(41, 262);
    // The cap grid is scaled by 4.5, so it is 108 px wide from x = 41, and the tassel at grid x =
    // 22 falls at 140 px. The band is painted before the cap so the cap covers it.
    p.scale(108.0 / 24.0, 108.0 / 24.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0D, 0x3C, 0x78));
    p.drawPath(capBand());
    p.setBrush(QColor(0x1A, 0x4D, 0x8F));
    p.drawPath(iconArea(Icon::Cap));
    p.setBrush(QColor(255, 255, 255, 50));
    // The highlight is the cap shape intersected with its top 9 grid units, about 40 px, which
    // lightens only the upper part.
    p.drawPath(QPainterPath(iconArea(Icon::Cap)).intersected(roundedRect(QRectF(0, 0, 24, 9), 0)));
    p.setPen(QPen(QColor(0xFF, 0xCA, 0x28), 0.45, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 9), QPointF(22, 9));
    p.drawLine(QPointF(22, 9), QPointF(22, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xCA, 0x28));
    p.drawEllipse(QPointF(22, 14.6), 0.8, 0.8);
    p.drawEllipse(QPointF(12, 9), 0.6, 0.6);
    p.restore();

    p.setBrush(QColor(255, 255, 255, 200));
    // The sparks are drawn in panel pixels after the cap's scale has been restored.
    for (const QPointF &c : {QPointF(38, 222), QPointF(156, 246), QPointF(150, 196)})
        p.drawPath(spark(c, 6, 1.6));
    p.end();
    return img;
}

QImage rightPanel()
{
    QImage img = canvas(230, 440);
    QPainter p(&img);
    prepare(p);
    // The left edge and left corners stay square because this panel butts against the inside of
    // the card. arcTo rounds the top-right corner from 90° to 0° and the bottom-right corner from
    // 0° to -90°.
    const qreal r = kCardRadius;
    QPainterPath shape;
    shape.moveTo(0, 0);
    shape.lineTo(230 - r, 0);
    shape.arcTo(QRectF(230 - 2 * r, 0, 2 * r, 2 * r), 90, -90);
    shape.lineTo(230, 440 - r);
    shape.arcTo(QRectF(230 - 2 * r, 440 - 2 * r, 2 * r, 2 * r), 0, -90);
    shape.lineTo(0, 440);
    shape.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(0, 440, QColor(0xF5, 0xFA, 0xFF), QColor(0xE8, 0xF2, 0xFC)));
    p.drawPath(shape);
    // The 1 px line on the left edge separates the panel from the white card.
    p.fillRect(QRectF(0, 0, 1, 440), QColor(0xDD, 0xE9, 0xF5));

    for (qreal y : {75.0, 152.0, 230.0, 308.0}) {
        // Each separator is transparent at both ends and solid only at its midpoint, across x = 18
        // to 212.
        QLinearGradient g = horizontal(18, 212, QColor(0xC9, 0xDC, 0xEF, 0), QColor(0xC9, 0xDC, 0xEF, 0));
        g.setColorAt(0.5, QColor(0xC9, 0xDC, 0xEF));
        p.fillRect(QRectF(18, y, 194, 1), g);
    }

    // The wordmark's y = 406 is the centre of the 20 px emblem placed at y = 396.
    drawEmblem(p, QRectF(70, 396, 20, 20), QColor(0xD0, 0xE5, 0xF8), QColor(0xBF, 0xDB, 0xF5), Qt::white);
    text(p, 96, 406, QStringLiteral("Lumora"), sans(15, true), QColor(0xA9, 0xC6, 0xE4), Qt::AlignLeft);
    p.end();
    return img;
}

QImage sideButton(Icon icon, const QString &title, const QString &subtitle)
{
    QImage img = canvas(206, 35);
    QPainter p(&img);
    prepare(p);
    // The half-pixel offset puts the 1 px border on pixel centres, so the 206 x 35 canvas holds
    // all of it.
    const QRectF body(0.5, 0.5, 205, 34);
    p.setPen(QPen(QColor(0xCB, 0xE0, 0xF4), 1));
    p.setBrush(vertical(0, 35, Qt::white, QColor(0xF4, 0xF9, 0xFF)));
    p.drawRoundedRect(body, 8, 8);

    p.setPen(Qt::NoPen);
    p.setBrush(vertical(4, 31, palette::sky, palette::blue));
    p.drawEllipse(QPointF(18.5, 17.5), 13, 13);
    // The 16 px icon box, starting at (10.5, 9.5), has its centre at (18.5, 17.5), the same as the
    // circle's.
    drawIcon(p, icon, QRectF(10.5, 9.5, 16, 16), {Qt::white, 2.0});

    text(p, 39, 11, title, sans(13, true), QColor(0x1A, 0x3A, 0x5C), Qt::AlignLeft);
    text(p, 39, 25.5, subtitle, sans(11), palette::slate, Qt::AlignLeft);

    p.setPen(QPen(QColor(0x9D, 0xC2, 0xE6), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The chevron points right at x = 197, on the button's vertical centre of 17.5.
    p.drawPolyline(QPolygonF({{193.5, 14}, {197, 17.5}, {193.5, 21}}));
    p.end();
    return img;
}

QImage daysBefore()
{
    QImage img = canvas(150, 34);
    QPainter p(&img);
    prepare(p);
    const QString caption = QStringLiteral("距离考试还有");
    const QFont font = sans(18);
    const qreal right = 146;
    // The caption ends at x = 146 whatever its width. The calendar starts 26 px before the
    // caption's measured left edge, which is a 20 px icon plus a 6 px gap.
    const qreal left = right - textWidth(caption, font);
    drawIcon(p, Icon::Calendar, QRectF(left - 26, 4, 20, 20), {palette::blue, 1.8, withAlpha(palette::sky, 40)});
    text(p, right, 14, caption, font, palette::ink, Qt::AlignRight);
    p.end();
    return img;
}

QImage daysAfter()
{
    QImage img = canvas(40, 34);
    QPainter p(&img);
    prepare(p);
    // This suffix picture holds only the day word, left-aligned at x = 3.
    text(p, 3, 14, QStringLiteral("天"), sans(18), palette::ink, Qt::AlignLeft);
    p.end();
    return img;
}

QImage divider()
{
    QImage img = canvas(485, 1);
    QPainter p(&img);
    // The line is 60-alpha at both ends and fully opaque from 15 % to 85 %, that is x ≈ 73 to 412.
    QLinearGradient g = horizontal(0, 485, QColor(0xCF, 0xE0, 0xF1, 60), QColor(0xCF, 0xE0, 0xF1, 60));
    g.setColorAt(0.15, QColor(0xCF, 0xE0, 0xF1));
    g.setColorAt(0.85, QColor(0xCF, 0xE0, 0xF1));
    p.fillRect(img.rect(), g);
    p.end();
    return img;
}

QImage infoLines()
{
    QImage img = canvas(340, 80);
    QPainter p(&img);
    prepare(p);
    const struct {
        Icon icon;
        QString label;
        QString line;
        qreal y;
    } rows[] = {
        {Icon::Globe, QStringLiteral("官方网站："), QStringLiteral("了解最新考试动态与政策"), 18},
        {Icon::Headset, QStringLiteral("在线客服："), QStringLiteral("一对一解答使用中的问题"), 58},
    };
    const QFont bold = sans(15, true);
    const QFont plain = sans(15);
    for (const auto &row : rows) {
        // Each icon box is centred on the row's y. The body text starts right after the bold
        // label's measured width, so labels of any length do not overlap it.
        drawIcon(p, row.icon, QRectF(0, row.y - 9, 18, 18), {palette::blue, 1.9, withAlpha(palette::sky, 40)});
        text(p, 25, row.y, row.label, bold, palette::deepBlue, Qt::AlignLeft);
        text(p, 25 + textWidth(row.label, bold), row.y, row.line, plain, palette::slate, Qt::AlignLeft);
    }
    p.end();
    return img;
}

QImage detailsButton()
{
    QImage img = canvas(82, 26);
    QPainter p(&img);
    prepare(p);
    p.setPen(QPen(QColor(0x64, 0xB5, 0xF6), 1));
    p.setBrush(vertical(0, 26, QColor(0xF5, 0xFA, 0xFF), QColor(0xE3, 0xF1, 0xFD)));
    // The radius 12.5 is half of the 25 px height, which gives fully round ends.
    p.drawRoundedRect(QRectF(0.5, 0.5, 81, 25), 12.5, 12.5);
    text(p, 41, 13, QStringLiteral("查看详情"), sans(13), palette::deepBlue);
    p.end();
    return img;
}

QImage slogan()
{
    QImage img = canvas(485, 56);
    QPainter p(&img);
    prepare(p);
    // A pill in the lower part, leaving air above it for the lines over it.
    const QRectF pill(0.5, 10.5, 484, 42);
    p.setPen(QPen(QColor(0xDC, 0xEA, 0xF7), 1));
    p.setBrush(vertical(pill.top(), pill.bottom(), QColor(0xF6, 0xFA, 0xFF), QColor(0xEC, 0xF5, 0xFE)));
    // The radius is half the pill height, which gives fully round ends.
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    const struct {
        Icon icon;
        QString caption;
    } items[] = {
        {Icon::Pencil, QStringLiteral("章节练习")},
        {Icon::MonitorPerson, QStringLiteral("模拟考试")},
        {Icon::Warning, QStringLiteral("错题回顾")},
        {Icon::NoteEdit, QStringLiteral("学习笔记")},
    };
    const QFont font = sans(16);
    const qreal iconSize = 19, gap = 6, separator = 30;
    qreal total = 0;
    for (const auto &item : items)
        total += iconSize + gap + textWidth(item.caption, font);
    // Four items have three separators. With four 64 px captions, for example, the total is 4 ×
    // (19 + 6 + 64) + 90 = 446, so x starts at (485 - 446) / 2 = 19.5.
    total += separator * 3;
    qreal x = (485 - total) / 2;
    const qreal cy = pill.center().y();
    bool first = true;
    for (const auto &item : items) {
        if (!first) {
            // The dot is centred in the 30 px gap before x moves past it.
            text(p, x + separator / 2, cy, QStringLiteral("·"), sans(20, true), QColor(0x90, 0xCA, 0xF9));
            x += separator;
        }
        first = false;
        drawIcon(p, item.icon, QRectF(x, cy - iconSize / 2, iconSize, iconSize),
                 {palette::blue, 1.9, withAlpha(palette::sky, 40)});
        x += iconSize + gap;
        text(p, x, cy, item.caption, font, QColor(0x1F, 0x4E, 0x7E), Qt::AlignLeft);
        x += textWidth(item.caption, font);
    }
    p.end();
    return img;
}

QImage startButton()
{
    QImage img = canvas(261, 68);
    QPainter p(&img);
    prepare(p);
    // The body is inset 8 and 5 px inside the 261 x 68 canvas to leave room for the soft shadow
    // around it.
    const QRectF body(8, 5, 245, 54);
    const QPainterPath shape = roundedRect(body, 27);
    softShadow(p, shape, 5, 3, 70);
    QLinearGradient g = horizontal(body.left(), body.right(), palette::sky, palette::blue);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);
    p.setBrush(vertical(body.top(), body.center().y(), QColor(255, 255, 255, 70), QColor(255, 255, 255, 10)));
    // The gloss is the button shape intersected with its upper half, so it follows the rounded top
    // corners.
    p.drawPath(shape.intersected(roundedRect(QRectF(body.left(), body.top(), body.width(), body.height() / 2), 0)));

    const QFont font = sans(24, true);
    const QString caption = QStringLiteral("开始学习");
    const qreal badge = 30, gap = 10;
    const qreal total = badge + gap + textWidth(caption, font);
    // The badge, the gap and the caption are centred as one group on the body's centre, x = 130.5.
    const qreal x = body.center().x() - total / 2;
    const qreal cy = body.center().y();
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(QPointF(x + badge / 2, cy), badge / 2, badge / 2);
    QPainterPath play;
    // The triangle spans from 4 px left to 7 px right of the badge centre, so it sits slightly
    // right of centre.
    play.moveTo(x + badge / 2 - 4, cy - 7);
    play.lineTo(x + badge / 2 + 7, cy);
    play.lineTo(x + badge / 2 - 4, cy + 7);
    play.closeSubpath();
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(play);
    text(p, x + badge + gap, cy, caption, font, Qt::white, Qt::AlignLeft);
    p.end();
    return img;
}

// The statistics link under the start button: a pale pill with a small bar
// chart and its trend line, the caption and what it shows.
QImage statsLink()
{
    QImage img = canvas(240, 44);
    QPainter p(&img);
    prepare(p);
    const QRectF pill(0.5, 2.5, 239, 39);
    p.setPen(QPen(QColor(0xCB, 0xE0, 0xF4), 1));
    p.setBrush(vertical(pill.top(), pill.bottom(), Qt::white, QColor(0xF0, 0xF7, 0xFF)));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    // The badge: bars rising, a line over them.
    const QPointF c(24, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(c.y() - 14, c.y() + 14, palette::sky, palette::blue));
    p.drawEllipse(c, 14, 14);
    p.setBrush(Qt::white);
    // The bars stand on y = 29 and start at x = 16, 20.4, 24.8 and 29.2, each 3 px wide. The last
    // one ends at 32.2, just inside the circle of radius 14.
    const qreal base = c.y() + 7;
    const qreal heights[] = {6, 10, 8, 13};
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(c.x() - 8 + i * 4.4, base - heights[i], 3, heights[i]), 1, 1);
    p.setPen(QPen(QColor(0xFF, 0xCA, 0x28), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The trend line runs from (16, 21) up to (32, 13), above the bar tops.
    p.drawPolyline(QPolygonF({{c.x() - 8, c.y() - 1}, {c.x() - 3, c.y() - 5}, {c.x() + 1, c.y() - 2}, {c.x() + 8, c.y() - 9}}));

    text(p, 46, 16, QStringLiteral("学习统计"), sans(15, true), QColor(0x1A, 0x3A, 0x5C), Qt::AlignLeft);
    text(p, 46, 32, QStringLiteral("每日答题 · 正确率 · 错题重练"), sans(11), palette::slate, Qt::AlignLeft);

    p.setPen(QPen(QColor(0x9D, 0xC2, 0xE6), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // This chevron matches the side buttons' chevron and is centred on the pill's y = 22.
    p.drawPolyline(QPolygonF({{221.5, 18.5}, {225, 22}, {221.5, 25.5}}));
    p.end();
    return img;
}

} // namespace

void addHomePictures(PictureSet &out)
{
    // Each picture is appended in a fixed order under its fixed file name.
    out.push_back({QStringLiteral("HomeBg.png"), background()});
    out.push_back({QStringLiteral("Home_Left.png"), leftIllustration()});
    out.push_back({QStringLiteral("Home_Right.png"), rightPanel()});
    out.push_back({QStringLiteral("Home_DaysBefore.png"), daysBefore()});
    out.push_back({QStringLiteral("Home_DaysAfter.png"), daysAfter()});
    out.push_back({QStringLiteral("Home_Line.png"), divider()});
    out.push_back({QStringLiteral("Home_Info.png"), infoLines()});
    out.push_back({QStringLiteral("Home_Details.png"), detailsButton()});
    out.push_back({QStringLiteral("Home_Slogan.png"), slogan()});
    out.push_back({QStringLiteral("Home_Start.png"), startButton()});
    out.push_back({QStringLiteral("Home_Stats.png"), statsLink()});
    // The five right-column buttons share one layout and differ only in icon, title and subtitle.
    out.push_back({QStringLiteral("Home_OnlineBank.png"),
                   sideButton(Icon::Globe, QStringLiteral("在线题库"), QStringLiteral("只要有网络无需安装即可备考"))});
    out.push_back({QStringLiteral("Home_Phone.png"),
                   sideButton(Icon::Phone, QStringLiteral("手机版"), QStringLiteral("只要有智能手机随时随地答题"))});
    out.push_back({QStringLiteral("Home_StudyNotes.png"),
                   sideButton(Icon::NoteEdit, QStringLiteral("学习笔记"), QStringLiteral("温故而知新才可以为师"))});
    out.push_back({QStringLiteral("Home_Backup.png"),
                   sideButton(Icon::Upload, QStringLiteral("数据备份"), QStringLiteral("在这里备份我的题库资料"))});
    out.push_back({QStringLiteral("Home_Restore.png"),
                   sideButton(Icon::Download, QStringLiteral("数据还原"), QStringLiteral("将题库还原到我的电脑中"))});
}
