// The examination screens: the background of the login and level screens with
// their banner, notice boards, particulars card and photo; the examination
// window's title bar, header, question area, bottom bar, answer sheet and its
// picture buttons; the score report's logo and button.
#include "art/Icons.h"
#include "art/Paint.h"
#include "art/Pictures.h"

#include <functional>

using namespace art;

namespace {

const QColor kCream{0xFF, 0xFB, 0xF0};
// Top colour of the answer sheet background's gradient.
const QColor kSheetBlue{0xEA, 0xF3, 0xFC};

QImage screenBackground()
{
    const int w = 1366, h = 768;
    // RGB32 has no alpha channel, so the first gradient fill must cover every pixel; it spans the
    // whole rect from y 0 to h.
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    prepare(p);
    p.fillRect(img.rect(), vertical(0, h, QColor(0xDD, 0xEC, 0xFA), QColor(0xF6, 0xFA, 0xFE)));
    // A wide band of light behind the content and a few soft circles.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    // The translucent ellipse is centred at x 683 with a radius of 620, so it spans x 63 to 1303
    // and leaves the corners untouched.
    p.drawEllipse(QPointF(w / 2.0, 260), 620, 300);
    p.setBrush(QColor(0x21, 0xAF, 0xF3, 18));
    // These circles are centred near the bottom-left and top-right corners, so only part of each
    // falls on the canvas.
    p.drawEllipse(QPointF(80, 700), 260, 260);
    p.drawEllipse(QPointF(1300, 90), 220, 220);
    // A thin blue band along the top, like an official page.
    p.fillRect(QRectF(0, 0, w, 6), horizontal(0, w, palette::deepBlue, palette::sky));
    // Five waves start at y 640 and step down 14 px, so the last starts at 696. Their alpha falls
    // 30, 25, 20, 15, 10, so each lower wave is fainter.
    for (int i = 0; i < 5; ++i) {
        QPainterPath wave;
        const qreal y = 640 + 14 * i;
        // Each wave starts and ends 10 px outside the image, so its stroke ends never show at the
        // edges.
        wave.moveTo(-10, y + 20);
        wave.cubicTo(380, y - 40, 900, y + 60, w + 10, y - 10);
        p.setPen(QPen(withAlpha(palette::blue, 30 - 5 * i), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
    p.end();
    return img;
}

// A white card with a soft shadow and rounded corners, `inset` from the edges.
QPainterPath card(QPainter &p, const QRectF &r, qreal radius)
{
    // The shape is returned so callers can clip later fills to the card's rounded outline.
    const QPainterPath shape = roundedRect(r, radius);
    // The shadow is painted before the card, so the card's fill covers the shadow's inner part.
    softShadow(p, shape, 6, 3, 40);
    p.setPen(QPen(QColor(0xC9, 0xDB, 0xEE), 1));
    p.setBrush(Qt::white);
    p.drawPath(shape);
    return shape;
}

// The upper banner of the login screen (760 x 270 at 40 px from the top): the
// title sits on it at 92, the admission-number field at 216 and the buttons at
// 263 of the screen, the field's frame is drawn here.
QImage loginBanner()
{
    QImage img = canvas(760, 270);
    QPainter p(&img);
    prepare(p);
    // The body is inset 8 px at the sides and 6 px at the top, which leaves the edge margin of the
    // 760 x 270 canvas for the card's shadow.
    const QRectF body(8, 6, 744, 256);
    const QPainterPath shape = card(p, body, 10);
    p.save();
    // Clipping to the card keeps the 38 px header strip inside the rounded top corners; restore
    // removes the clip before the text is drawn.
    p.setClipPath(shape);
    // The gradient runs over 0 to 760, the full canvas width, not only the body's 744 px.
    p.fillRect(QRectF(body.left(), body.top(), body.width(), 38), horizontal(0, 760, palette::deepBlue, palette::sky));
    p.restore();
    drawEmblem(p, QRectF(22, 12, 26, 26), Qt::white, QColor(0xE3, 0xF2, 0xFD), palette::blue);
    text(p, 58, 25, QStringLiteral("Lumora 计算机模拟考试系统"), sans(15, true), Qt::white, Qt::AlignLeft);
    text(p, 738, 25, QStringLiteral("考生登录"), sans(14), QColor(255, 255, 255, 230), Qt::AlignRight);
    // Under the title (at 52 to 96 of the banner): a rule and the subtitle.
    p.fillRect(QRectF(230, 106, 300, 1), horizontal(230, 530, withAlpha(palette::blue, 0), withAlpha(palette::blue, 150)));
    // x 380 is half of the canvas width of 760.
    text(p, 380, 124, QStringLiteral("请输入准考证号，点击“登录考场”进入考试"), sans(13), palette::slate);
    // The frame of the field (the field is at 380, 176 of the banner, 200 x 28).
    p.setPen(QPen(QColor(0x90, 0xB4, 0xD8), 1.2));
    p.setBrush(Qt::white);
    // Frame edges compared with the 200 x 28 field at 380, 176: left 375.5 and right 584.5 leave
    // 4.5 px on each side; top 172.5 and bottom 207.5 leave 3.5 px above and below.
    p.drawRoundedRect(QRectF(375.5, 172.5, 209, 35), 4, 4);
    drawIcon(p, Icon::MonitorPerson, QRectF(268, 176, 26, 26), {palette::blue, 1.6, withAlpha(palette::sky, 40)});
    p.end();
    return img;
}

// A notice board below the login form, 369 x 210.
QImage noticeBoard(const QString &title, Icon icon, const QStringList &lines)
{
    QImage img = canvas(369, 210);
    QPainter p(&img);
    prepare(p);
    const QRectF body(6, 4, 357, 198);
    const QPainterPath shape = card(p, body, 8);
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRectF(body.left(), body.top(), body.width(), 36), vertical(4, 40, palette::paleBlue, QColor(0xD4, 0xE8, 0xFA)));
    p.restore();
    drawIcon(p, icon, QRectF(18, 10, 24, 24), {palette::deepBlue, 1.7, Qt::NoBrush});
    text(p, 50, 22, title, sans(16, true), palette::navy, Qt::AlignLeft);
    // Bullets start at y 60 and step 34, so four lines land at 60, 94, 128 and 162, all above the
    // body's bottom at 202; a fifth line would sit at 196.
    qreal y = 60;
    for (const QString &line : lines) {
        p.setPen(Qt::NoPen);
        p.setBrush(palette::sky);
        p.drawEllipse(QPointF(24, y), 3, 3);
        text(p, 36, y, line, sans(13), palette::ink, Qt::AlignLeft);
        y += 34;
    }
    p.end();
    return img;
}

// The card behind the particulars of the level screen, 420 x 310.
QImage particularsCard()
{
    QImage img = canvas(420, 310);
    QPainter p(&img);
    prepare(p);
    card(p, QRectF(4, 3, 412, 305), 6);
    p.setPen(QPen(QColor(0xE6, 0xEE, 0xF6), 1));
    for (int i = 1; i < 11; ++i) {
        // Rule i lies at 18 + 26.5 i: i = 1 gives 44.5 and i = 10 gives 283, so ten rules separate
        // the rows inside the 305 px card.
        const qreal y = 4 + 14 + i * 26.5;
        p.drawLine(QPointF(18, y), QPointF(402, y));
    }
    // A 4 px accent strip runs along the card's left edge, from y 14 to 294.
    p.fillRect(QRectF(4, 14, 4, 280), palette::sky);
    p.end();
    return img;
}

QImage photoColumnHead()
{
    QImage img = canvas(202, 50);
    QPainter p(&img);
    prepare(p);
    p.fillRect(img.rect(), vertical(0, 50, palette::blue, palette::deepBlue));
    // The last row, y 49, gets a 1 px line under the gradient.
    p.fillRect(QRectF(0, 49, 202, 1), palette::navy);
    p.end();
    return img;
}

QImage identityPhoto()
{
    QImage img = canvas(202, 260);
    QPainter p(&img);
    prepare(p);
    p.fillRect(img.rect(), Qt::white);
    p.setPen(QPen(QColor(0xC9, 0xDB, 0xEE), 1));
    // The rectangle starts at y -1, so its top edge falls outside the canvas and only the left,
    // right and bottom borders show; the bottom edge lies at 259.5.
    p.drawRect(QRectF(0.5, -1, 201, 260.5));
    // The photo: a grey-blue silhouette on a light field.
    const QRectF photo(41, 22, 120, 150);
    p.fillRect(photo, vertical(photo.top(), photo.bottom(), QColor(0xE3, 0xEE, 0xF9), QColor(0xC8, 0xDC, 0xF0)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8F, 0xA9, 0xC4));
    // The head is centred at x 101, the middle of the photo (41 + 120 / 2).
    p.drawEllipse(QPointF(101, 78), 25, 29);
    QPainterPath shoulders;
    shoulders.moveTo(51, 172);
    // The shoulders run from x 51 to 151 at the photo's bottom, 172, symmetric about x 101.
    shoulders.cubicTo(55, 122, 147, 122, 151, 172);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.setPen(QPen(QColor(0xB0, 0xC6, 0xDE), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1 px border on whole pixels just inside the photo.
    p.drawRect(photo.adjusted(0.5, 0.5, -0.5, -0.5));
    text(p, 101, 196, QStringLiteral("考生照片"), sans(14), palette::slate);
    text(p, 101, 224, QStringLiteral("请核对本人信息"), sans(12), palette::slate);
    p.end();
    return img;
}

// A picture button of the level screen, 115 x 51.
QImage screenButton(const QString &caption, Icon icon, bool primary)
{
    QImage img = canvas(115, 51);
    QPainter p(&img);
    prepare(p);
    const QRectF body(3, 3, 109, 42);
    const QPainterPath shape = roundedRect(body, 7);
    softShadow(p, shape, 3, 2, 50);
    if (primary) {
        p.setPen(QPen(QColor(0x15, 0x65, 0xC0), 1));
        p.setBrush(vertical(body.top(), body.bottom(), QColor(0x4F, 0xB3, 0xF6), palette::blue));
    } else {
        p.setPen(QPen(QColor(0xA9, 0xBE, 0xD4), 1));
        p.setBrush(vertical(body.top(), body.bottom(), Qt::white, QColor(0xE8, 0xF0, 0xF8)));
    }
    p.drawPath(shape);
    const QColor ink = primary ? QColor(Qt::white) : palette::deepBlue;
    const QFont font = sans(16, true);
    const qreal iconSize = 18, gap = 6;
    // Icon, gap and caption are centred as one group. For example, a caption 40 px wide gives
    // total 64, and x = 57.5 - 32 = 25.5, where 57.5 is the body's centre (3 + 109 / 2).
    const qreal total = iconSize + gap + textWidth(caption, font);
    const qreal x = body.center().x() - total / 2;
    drawIcon(p, icon, QRectF(x, body.center().y() - iconSize / 2, iconSize, iconSize), {ink, 2.0, Qt::NoBrush});
    text(p, x + iconSize + gap, body.center().y(), caption, font, ink, Qt::AlignLeft);
    p.end();
    return img;
}

// ------------------------------------------------------------ the examination window

// The 27 px title bar, stretched to the window's width.
QImage examTitleBar()
{
    QImage img = canvas(1070, 27);
    QPainter p(&img);
    // titleBand draws the whole 1070 x 27 band; the caller stretches it to the window's width.
    titleBand(p, img.rect());
    p.end();
    return img;
}

QImage examClose()
{
    QImage img = canvas(27, 25);
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(2, 23, QColor(0xEF, 0x53, 0x50), QColor(0xD3, 0x2F, 0x2F)));
    p.drawRoundedRect(QRectF(2, 2, 23, 21), 4, 4);
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    // The two strokes cross at 13.5, 12.5, the centre of the 27 x 25 image.
    p.drawLine(QPointF(9, 8), QPointF(18, 17));
    p.drawLine(QPointF(18, 8), QPointF(9, 17));
    p.end();
    return img;
}

// The header band (88 px): cream, stretched to the width of the question side.
QImage examHeader()
{
    // The fills below cover every pixel of this opaque image, so no transparent canvas is needed.
    QImage img(851, 88, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), vertical(0, 88, QColor(0xFF, 0xFD, 0xF6), QColor(0xFB, 0xF3, 0xDE)));
    // A 2 px line fills rows 86 and 87 along the bottom of the band.
    p.fillRect(QRectF(0, 86, 851, 2), QColor(0xE8, 0xD9, 0xB0));
    p.end();
    return img;
}

// The mark at the right end of the header, 230 x 88.
QImage examHeaderMark()
{
    QImage img = canvas(230, 88);
    QPainter p(&img);
    prepare(p);
    // The 40 px emblem at y 24 has its centre at 44, half of the image height of 88.
    drawEmblem(p, QRectF(14, 24, 40, 40), palette::sky, palette::blue, Qt::white);
    text(p, 64, 34, QStringLiteral("卫生专业技术资格考试"), sans(15, true), palette::navy, Qt::AlignLeft);
    text(p, 64, 58, QStringLiteral("计算机模拟考试"), sans(13), QColor(0x8A, 0x6D, 0x2E), Qt::AlignLeft);
    p.end();
    return img;
}

QImage examAvatar()
{
    QImage img = canvas(58, 70);
    QPainter p(&img);
    prepare(p);
    p.fillRect(img.rect(), vertical(0, 70, QColor(0xE3, 0xEE, 0xF9), QColor(0xC8, 0xDC, 0xF0)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8F, 0xA9, 0xC4));
    // The head sits at x 29, the middle of the 58 px width, and the shoulders from 8 to 50 are
    // symmetric about it.
    p.drawEllipse(QPointF(29, 27), 11, 13);
    QPainterPath shoulders;
    shoulders.moveTo(8, 70);
    shoulders.cubicTo(10, 44, 48, 44, 50, 70);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.setPen(QPen(QColor(0xB0, 0xC6, 0xDE), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel offsets put the 1 px border on the outermost pixel row and column.
    p.drawRect(QRectF(0.5, 0.5, 57, 69));
    p.end();
    return img;
}

// The question area behind the view: light blue-grey, stretched.
QImage examQuestionArea()
{
    QImage img(851, 464, QImage::Format_RGB32);
    QPainter p(&img);
    // The image is opaque and the gradient covers all of it.
    p.fillRect(img.rect(), vertical(0, 464, QColor(0xEE, 0xF3, 0xF8), QColor(0xE4, 0xEC, 0xF4)));
    p.end();
    return img;
}

// The bottom bar (175 px), stretched.
QImage examBottomBar()
{
    QImage img(851, 175, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), vertical(0, 175, QColor(0xF7, 0xFA, 0xFD), QColor(0xE3, 0xEC, 0xF5)));
    // A 1 px line with a white 1 px line under it form the top edge of the bar.
    p.fillRect(QRectF(0, 0, 851, 1), QColor(0xC4, 0xD4, 0xE4));
    p.fillRect(QRectF(0, 1, 851, 1), Qt::white);
    p.end();
    return img;
}

// The answer sheet's background, stretched to the sheet's height.
QImage examSheetBackground()
{
    QImage img(219, 800, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), vertical(0, 800, kSheetBlue, QColor(0xF7, 0xFA, 0xFD)));
    // A 1 px line runs down the full 800 px height at the left edge.
    p.fillRect(QRectF(0, 0, 1, 800), QColor(0xC4, 0xD4, 0xE4));
    p.end();
    return img;
}

enum class Arrow { Left, Right };

// A white mark of 16 x 16 units drawn into a box.
using Mark = std::function<void(QPainter &p, const QRectF &box)>;

Mark chevron(Arrow arrow)
{
    return [arrow](QPainter &p, const QRectF &box) {
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const qreal cy = box.center().y();
        // For Right, the arms start at box.left() + 4 and meet at the tip at + 11; Left swaps the
        // two. The arms reach 6 above and below cy, so the chevron takes 7 x 12 of the 16 px box.
        const qreal a = arrow == Arrow::Right ? box.left() + 4 : box.left() + 11;
        const qreal b = arrow == Arrow::Right ? box.left() + 11 : box.left() + 4;
        p.drawPolyline(QPolygonF({{a, cy - 6}, {b, cy}, {a, cy + 6}}));
    };
}

Mark keypad()
{
    return [](QPainter &p, const QRectF &box) {
        // The pad is 18 px tall from box.top() - 1, so it overhangs the 16 px box by 1 px above
        // and 1 px below.
        const QRectF pad(box.left() + 1, box.top() - 1, 14, 18);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(pad, 2, 2);
        // A strip at the top of the pad, then a 2 x 2 grid of keys at x offsets 3 and 8 and y
        // offsets 9 and 13.
        p.fillRect(QRectF(pad.left() + 3, pad.top() + 3, 8, 3.5), Qt::white);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                p.fillRect(QRectF(pad.left() + 3 + c * 5, pad.top() + 9 + r * 4, 3, 2.5), Qt::white);
    };
}

Mark iconMark(Icon icon)
{
    return [icon](QPainter &p, const QRectF &box) { drawIcon(p, icon, box, {QColor(Qt::white), 2.0, Qt::NoBrush}); };
}

// A 113 x 45 picture button of the bottom bar: the mark before the caption,
// or after it when `markAfter`.
QImage barButton(const QString &caption, const QColor &top, const QColor &bottom, const Mark &mark, bool markAfter = false)
{
    QImage img = canvas(113, 45);
    QPainter p(&img);
    prepare(p);
    const QRectF body(2, 2, 109, 39);
    const QPainterPath shape = roundedRect(body, 6);
    softShadow(p, shape, 2, 2, 45);
    // The outline is the bottom colour darkened to 125%, so each button's border follows its own
    // gradient.
    p.setPen(QPen(bottom.darker(125), 1));
    p.setBrush(vertical(body.top(), body.bottom(), top, bottom));
    p.drawPath(shape);
    p.setPen(QPen(QColor(255, 255, 255, 80), 1));
    // A faint 1 px highlight runs 1.5 px below the body's top edge.
    p.drawLine(QPointF(8, 3.5), QPointF(105, 3.5));

    const QFont font = sans(16, true);
    const qreal size = 16, gap = 6;
    const qreal width = textWidth(caption, font);
    // The total width is the same whichever side the mark is on, so both layouts stay centred. For
    // example, on the body's centre 56.5, a 48 px caption gives total 70 and x = 21.5; with
    // markAfter, the mark sits at 21.5 + 48 + 6 = 75.5.
    const qreal x = body.center().x() - (size + gap + width) / 2;
    const qreal cy = body.center().y();
    if (markAfter) {
        text(p, x, cy, caption, font, Qt::white, Qt::AlignLeft);
        mark(p, QRectF(x + width + gap, cy - size / 2, size, size));
    } else {
        mark(p, QRectF(x, cy - size / 2, size, size));
        text(p, x + size + gap, cy, caption, font, Qt::white, Qt::AlignLeft);
    }
    p.end();
    return img;
}

QImage reportLogo()
{
    QImage img = canvas(28, 28);
    QPainter p(&img);
    prepare(p);
    drawEmblem(p, QRectF(1, 1, 26, 26), Qt::white, QColor(0xE3, 0xF2, 0xFD), palette::blue);
    p.end();
    return img;
}

QImage reportButton()
{
    QImage img = canvas(225, 33);
    QPainter p(&img);
    prepare(p);
    const QRectF body(1, 1, 223, 31);
    p.setPen(QPen(QColor(0x19, 0x76, 0xD2), 1));
    p.setBrush(vertical(body.top(), body.bottom(), QColor(0x35, 0xA4, 0xF2), palette::blue));
    p.drawRoundedRect(body, 5, 5);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.drawLine(QPointF(6, 2.5), QPointF(219, 2.5));
    const QFont font = sans(15, true);
    const QString caption = QStringLiteral("查看试卷答题情况");
    const qreal total = 16 + 6 + textWidth(caption, font);
    // 112.5 is the body's centre (1 + 223 / 2) and 16.5 its vertical centre (1 + 31 / 2), so the
    // 16 px icon spans y 8.5 to 24.5.
    const qreal x = 112.5 - total / 2;
    drawIcon(p, Icon::Clipboard, QRectF(x, 16.5 - 8, 16, 16), {QColor(Qt::white), 2.0, Qt::NoBrush});
    // x + 22 is the icon's 16 px plus the 6 px gap already counted in total.
    text(p, x + 22, 16.5, caption, font, Qt::white, Qt::AlignLeft);
    p.end();
    return img;
}

} // namespace

// Each entry pairs a file name with its image. Only the opaque screen background gets a .jpg name;
// every other picture is named .png.
void addExamPictures(PictureSet &out)
{
    out.push_back({QStringLiteral("ExamScreenBg.jpg"), screenBackground()});
    out.push_back({QStringLiteral("ExamLoginBanner.png"), loginBanner()});
    out.push_back({QStringLiteral("ExamLoginNotice.png"),
                   noticeBoard(QStringLiteral("考生须知"), Icon::Clipboard,
                               {QStringLiteral("核对准考证号后登录考场，按提示选择职称。"),
                                QStringLiteral("考试时间120分钟，时间到系统自动交卷。"),
                                QStringLiteral("每部分须全部作答后方可进入下一部分。"),
                                QStringLiteral("交卷后可查看各题型得分与答题情况。")})});
    out.push_back({QStringLiteral("ExamLoginRules.png"),
                   noticeBoard(QStringLiteral("考场规则"), Icon::Warning,
                               {QStringLiteral("保持安静，独立完成作答。"),
                                QStringLiteral("计算可使用屏幕下方的计算器。"),
                                QStringLiteral("点击答题卡上的题号可直接跳转。"),
                                QStringLiteral("作答过程中请勿关闭考试窗口。")})});
    out.push_back({QStringLiteral("ExamTypeCard.png"), particularsCard()});
    out.push_back({QStringLiteral("ExamTypeHead.png"), photoColumnHead()});
    out.push_back({QStringLiteral("ExamPhoto.png"), identityPhoto()});
    out.push_back({QStringLiteral("ExamBack.png"), screenButton(QStringLiteral("返回"), Icon::Home, false)});
    out.push_back({QStringLiteral("ExamStart.png"), screenButton(QStringLiteral("开始考试"), Icon::Play, true)});

    out.push_back({QStringLiteral("ExamTitleBar.png"), examTitleBar()});
    out.push_back({QStringLiteral("ExamClose.png"), examClose()});
    out.push_back({QStringLiteral("ExamHeader.png"), examHeader()});
    out.push_back({QStringLiteral("ExamHeaderMark.png"), examHeaderMark()});
    out.push_back({QStringLiteral("ExamAvatar.png"), examAvatar()});
    out.push_back({QStringLiteral("ExamQuestionArea.png"), examQuestionArea()});
    out.push_back({QStringLiteral("ExamBottomBar.png"), examBottomBar()});
    out.push_back({QStringLiteral("ExamSheetBg.png"), examSheetBackground()});
    // Previous and Next share this top colour and the same bottom colour, so the two navigation
    // buttons have one gradient.
    const QColor light(0x64, 0xB5, 0xF6);
    out.push_back({QStringLiteral("ExamPrev.png"), barButton(QStringLiteral("上一题"), light, palette::blue, chevron(Arrow::Left))});
    // markAfter puts the right chevron after the caption, while Previous keeps its chevron before.
    out.push_back({QStringLiteral("ExamNext.png"),
                   barButton(QStringLiteral("下一题"), light, palette::blue, chevron(Arrow::Right), true)});
    out.push_back({QStringLiteral("ExamCalculator.png"),
                   barButton(QStringLiteral("计算器"), QColor(0x4D, 0xB6, 0xAC), QColor(0x00, 0x89, 0x7B), keypad())});
    out.push_back({QStringLiteral("ExamHandIn.png"), barButton(QStringLiteral("交卷"), QColor(0xFF, 0x8A, 0x65),
                                                               QColor(0xE6, 0x4A, 0x19), iconMark(Icon::Upload))});
    out.push_back({QStringLiteral("ExamReportLogo.png"), reportLogo()});
    out.push_back({QStringLiteral("ExamReportButton.png"), reportButton()});
}
