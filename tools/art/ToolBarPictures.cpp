// The picture toolbar: its background and the eight buttons in their normal,
// hover and pressed states.
#include "art/Icons.h"
#include "art/Paint.h"
#include "art/Pictures.h"

using namespace art;

namespace {

// Height shared by the background and every button, so all of them use one gradient span.
constexpr int kHeight = 113;

// The toolbar's background; the buttons repeat it so they sit on it seamlessly.
void toolBand(QPainter &p, const QRectF &r)
{
    // The gradient always spans 0 to kHeight whatever r is, so each button and the wide background
    // give the same colour on the same row and join without a seam.
    QLinearGradient g = vertical(0, kHeight, QColor(0xFF, 0xFF, 0xFF), QColor(0xE2, 0xEF, 0xFB));
    g.setColorAt(0.45, QColor(0xF7, 0xFB, 0xFF));
    p.fillRect(r, g);
    // A one-pixel line along the bottom row, at y 112.
    p.fillRect(QRectF(r.left(), kHeight - 1, r.width(), 1), QColor(0xC3, 0xDA, 0xEF));
}

enum class State { Normal, Hover, Pressed };

// name is the stem of the file names, caption the text under the icon, and width the picture width
// in pixels.
struct ToolButton {
    const char *name;
    const char *caption;
    Icon icon;
    int width;
};

QImage toolButton(const ToolButton &b, State state)
{
    const int w = b.width;
    QImage img = canvas(w, kHeight);
    QPainter p(&img);
    prepare(p);
    toolBand(p, img.rect());

    // The highlight tile leaves about 5 pixels of background on each side; for a 111-wide button
    // it is 100 x 101.
    const QRectF tile(5.5, 5.5, w - 11, kHeight - 12);
    QColor captionColour = palette::ink;
    // Alpha of the sky colour passed to drawIcon: 34 normal, 60 hover, 70 pressed.
    int tint = 34;
    if (state == State::Hover) {
        softShadow(p, roundedRect(tile, 10), 3, 1, 30);
        p.setPen(QPen(QColor(0x8E, 0xC8, 0xF4), 1));
        p.setBrush(vertical(tile.top(), tile.bottom(), QColor(0xF4, 0xFA, 0xFF), QColor(0xD3, 0xE9, 0xFC)));
        p.drawRoundedRect(tile, 10, 10);
        captionColour = palette::deepBlue;
        tint = 60;
    } else if (state == State::Pressed) {
        p.setPen(QPen(QColor(0x5C, 0xAD, 0xEC), 1));
        p.setBrush(vertical(tile.top(), tile.bottom(), QColor(0xC2, 0xDE, 0xF8), QColor(0xD6, 0xEA, 0xFC)));
        p.drawRoundedRect(tile, 10, 10);
        p.setPen(QPen(QColor(0x1E, 0x70, 0xC0, 40), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(tile.adjusted(1.5, 1.5, -1.5, -1.5), 9, 9);
        captionColour = palette::navy;
        tint = 70;
    }

    // Pressed moves the icon and caption one pixel right and down, so the button looks pushed in.
    const qreal shift = state == State::Pressed ? 1 : 0;
    const qreal iconSize = 48;
    // Centred horizontally: (111 − 48) / 2 = 31.5 for most buttons.
    const QRectF iconBox((w - iconSize) / 2 + shift, 15 + shift, iconSize, iconSize);
    QLinearGradient stroke(0, 2, 0, 22);
    const bool dark = state == State::Pressed;
    stroke.setColorAt(0, dark ? palette::deepBlue : palette::sky);
    stroke.setColorAt(1, dark ? palette::navy : palette::deepBlue);
    drawIcon(p, b.icon, iconBox, {stroke, 1.6, withAlpha(palette::sky, tint)});

    text(p, w / 2.0 + shift, 87 + shift, QString::fromUtf8(b.caption), sans(15),
         captionColour);
    p.end();
    return img;
}

} // namespace

void addToolBarPictures(PictureSet &out)
{
    QImage bg = canvas(1033, kHeight);
    {
        // The scope ends the painter before bg is copied into the set.
        QPainter p(&bg);
        toolBand(p, bg.rect());
    }
    out.push_back({QStringLiteral("ToolBarBg.png"), bg});

    const ToolButton buttons[] = {
        {"Img_HomePage", "首页", Icon::Home, 110},
        {"Img_KaoSTK", "考试题库", Icon::OpenBook, 111},
        {"Img_KaoSTG", "考试大纲", Icon::Clipboard, 111},
        {"Img_MySC", "我的收藏", Icon::Star, 111},
        {"ImgPeopleMachine", "人机对话", Icon::MonitorPerson, 111},
        {"Img_ProblemSearch", "试题查询", Icon::Magnifier, 111},
        {"Img_ErrorProblem", "错题题库", Icon::Warning, 111},
        {"Img_SoftUpdate", "软件升级", Icon::Refresh, 111},
    };
    // Three pictures per button, _1 normal, _2 hover and _3 pressed. They are saved as JPEG, so
    // encode flattens them onto white. Eight buttons give 24 files, plus the background.
    for (const ToolButton &b : buttons) {
        const QString name = QString::fromLatin1(b.name);
        out.push_back({name + QStringLiteral("_1.jpg"), toolButton(b, State::Normal)});
        out.push_back({name + QStringLiteral("_2.jpg"), toolButton(b, State::Hover)});
        out.push_back({name + QStringLiteral("_3.jpg"), toolButton(b, State::Pressed)});
    }
}
