/*
 * Builds two proof images for checking the art by eye, both from the files already written to a
 * folder rather than from the pictures in memory. contactSheet lays every picture in wrapped rows
 * over a checkerboard, with its file name underneath, and tile enlarges the small ones.
 * windowPreview paints the main window and a message box at fixed coordinates out of named files.
 * A file that is missing or unreadable loads as a null image.
 */
#include "art/ProofSheet.h"

#include "art/Paint.h"

#include <QFileInfo>

using namespace art;

namespace {

// The name is resolved against the folder; QImage picks the decoder from the file and is null when
// the file cannot be read.
QImage load(const QDir &folder, const QString &name)
{
    return QImage(folder.absoluteFilePath(name));
}

// Fills r with 8-pixel grey squares so that any transparent pixels of the picture drawn over it
// stand out.
void checkerboard(QPainter &p, const QRectF &r)
{
    p.save();
    // The clip trims the last row and column of cells where r is not a multiple of 8, and
    // save/restore removes it again for the drawing that follows.
    p.setClipRect(r);
    const int cell = 8;
    for (int y = int(r.top()); y < r.bottom(); y += cell) {
        for (int x = int(r.left()); x < r.right(); x += cell) {
            // Parity comes from offsets inside r, so every rect starts with a light cell at its
            // top-left wherever it sits on the sheet.
            const bool dark = ((x - int(r.left())) / cell + (y - int(r.top())) / cell) % 2;
            p.fillRect(QRect(x, y, cell, cell), dark ? QColor(0xC8, 0xC8, 0xC8) : QColor(0xE8, 0xE8, 0xE8));
        }
    }
    p.restore();
}

// One cell of the contact sheet: the picture, and a zoomed copy of small ones.
QImage tile(const QImage &picture)
{
    // Both sides must be at most 32; a 32 x 48 picture is returned unchanged.
    const bool small = picture.width() <= 32 && picture.height() <= 32;
    if (!small)
        return picture;
    // Fast transformation repeats pixels instead of blending them, so the zoom shows each source
    // pixel as a sharp 4 x 4 block.
    const QImage zoomed = picture.scaled(picture.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Original and zoom sit side by side with an 8-pixel gap: a 16 x 16 icon becomes 16 + 8 + 64 =
    // 88 wide and 64 tall.
    QImage both = canvas(picture.width() + 8 + zoomed.width(), zoomed.height());
    QPainter p(&both);
    p.drawImage(0, 0, picture);
    p.drawImage(picture.width() + 8, 0, zoomed);
    p.end();
    return both;
}

} // namespace

QImage contactSheet(const PictureSet &pictures, const QDir &folder)
{
    // The sheet width is fixed, and its height follows from the layout pass below.
    const int width = 1100, pad = 14, labelHeight = 18;
    struct Placed {
        QString name;
        QImage image;
        QPoint at;
    };
    std::vector<Placed> placed;
    int x = pad, y = pad, rowHeight = 0;
    for (const Picture &picture : pictures) {
        const QImage image = tile(load(folder, picture.fileName));
        // Wraps when the tile would pass the right margin at 1086, except at the start of a row,
        // so a tile wider than the sheet still gets a row of its own and overhangs.
        if (x + image.width() > width - pad && x > pad) {
            x = pad;
            // The next row starts below the tallest tile of this row, plus its label band and
            // padding.
            y += rowHeight + labelHeight + pad;
            rowHeight = 0;
        }
        placed.push_back({picture.fileName, image, QPoint(x, y)});
        // Each slot is at least 120 wide so a name under a narrow tile does not run into the next
        // one: an 88-wide tile at x 14 puts the next tile at 14 + 120 + 14 = 148.
        x += qMax(image.width(), 120) + pad;
        rowHeight = qMax(rowHeight, image.height());
    }
    // Computed after the loop because the height of the last row is known only then.
    const int height = y + rowHeight + labelHeight + pad;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x40, 0x48, 0x52));
    QPainter p(&sheet);
    prepare(p);
    for (const Placed &item : placed) {
        const QRect r(item.at, item.image.size());
        checkerboard(p, r);
        p.drawImage(item.at, item.image);
        p.setFont(sans(11));
        p.setPen(Qt::white);
        // The baseline sits 13 pixels below the tile, inside the 18-pixel label band.
        p.drawText(QPointF(item.at.x(), item.at.y() + item.image.height() + 13), item.name);
    }
    p.end();
    return sheet;
}

QImage windowPreview(const QDir &folder)
{
    // Heights of the title bar, toolbar, status line and home view; the message box starts 30
    // pixels below the window, at 34 + 113 + 526 + 33 + 30 = 736.
    const int w = 1033, titleH = 34, toolH = 113, statusH = 33, homeH = 526;
    const int msgTop = titleH + toolH + homeH + statusH + 30;
    // Leaves room for the box's title (33), body (161) and bottom (98) plus a 20-pixel margin,
    // 1048 rows in all.
    QImage img(w, msgTop + 33 + 161 + 98 + 20, QImage::Format_RGB32);
    img.fill(QColor(0x50, 0x58, 0x60));
    QPainter p(&img);
    prepare(p);
    // Draws a file at its natural size; the lambda uses the shared painter, so it follows the
    // translate further down.
    auto put = [&](int px, int py, const QString &name) { p.drawImage(px, py, load(folder, name)); };

    // Title bar.
    p.drawImage(QRect(0, 0, w, titleH), load(folder, QStringLiteral("TitleBar.png")));
    put(15, 7, QStringLiteral("Logo.png"));
    QFont label(QStringLiteral("Tahoma"));
    label.setPixelSize(12);
    label.setBold(true);
    p.setFont(label);
    p.setPen(Qt::white);
    p.drawText(QRect(203, 9, 300, 18), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("主管药师（中级）"));
    put(934, 6, QStringLiteral("imgMin_1.png"));
    put(967, 6, QStringLiteral("imgMax_2.jpg"));
    put(998, 6, QStringLiteral("imgClose_2.jpg"));

    // Toolbar: the second button hovered, the fourth pressed.
    p.drawImage(QRect(0, titleH, w, toolH), load(folder, QStringLiteral("ToolBarBg.png")));
    const char *names[] = {"Img_HomePage",      "Img_KaoSTK",       "Img_KaoSTG",     "Img_MySC",
                           "ImgPeopleMachine", "Img_ProblemSearch", "Img_ErrorProblem", "Img_SoftUpdate"};
    int x = 0;
    for (int i = 0; i < 8; ++i) {
        // Index 1 takes the _2 file and index 3 the _3 file, the hover and pressed names written
        // by addToolBarPictures.
        const QString state = i == 1 ? QStringLiteral("_2.jpg") : i == 3 ? QStringLiteral("_3.jpg") : QStringLiteral("_1.jpg");
        const QImage button = load(folder, QString::fromLatin1(names[i]) + state);
        p.drawImage(x, titleH, button);
        // Buttons go edge to edge by their own widths; 110 + 7 x 111 = 887, so the row stops short
        // of 1033 and the stretched background shows to its right.
        x += button.width();
    }

    // Home view, its background stretched over the view area.
    const int top = titleH + toolH;
    p.drawImage(QRect(0, top, w, homeH), load(folder, QStringLiteral("HomeBg.png")));
    p.save();
    // From here to restore, the coordinates are relative to the top-left of the home view.
    p.translate(0, top);
    put(25, 25, QStringLiteral("Home_Left.png"));
    put(740, 30, QStringLiteral("Home_Right.png"));
    put(245, 60, QStringLiteral("Home_DaysBefore.png"));
    put(470, 60, QStringLiteral("Home_DaysAfter.png"));
    put(245, 102, QStringLiteral("Home_Line.png"));
    put(245, 148, QStringLiteral("Home_Line.png"));
    put(245, 180, QStringLiteral("Home_Info.png"));
    put(598, 185, QStringLiteral("Home_Details.png"));
    put(598, 225, QStringLiteral("Home_Details.png"));
    put(245, 255, QStringLiteral("Home_Slogan.png"));
    put(319, 329, QStringLiteral("Home_Start.png"));
    put(330, 408, QStringLiteral("Home_Stats.png"));
    const char *side[] = {"Home_OnlineBank.png", "Home_Phone.png", "Home_StudyNotes.png", "Home_Backup.png",
                          "Home_Restore.png"};
    const int sideTops[] = {49, 126, 204, 282, 360};
    for (int i = 0; i < 5; ++i)
        put(752, sideTops[i], QString::fromLatin1(side[i]));
    QFont days(QStringLiteral("Tahoma"));
    days.setPixelSize(19);
    p.setFont(days);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(QRect(398, 62, 70, 24), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("128"));
    QFont small(QStringLiteral("Tahoma"));
    small.setPixelSize(11);
    p.setFont(small);
    p.drawText(QRect(244, 118, 300, 16), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("在这里设置[考试]天数"));
    p.restore();

    // Status line.
    const int statusTop = top + homeH;
    p.fillRect(QRect(0, statusTop, w, statusH), QColor(0xF0, 0xF0, 0xF0));
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.setFont(small);
    p.drawText(QRect(6, statusTop, 180, statusH), Qt::AlignVCenter, QStringLiteral("正式版试题量：12345"));

    // Message box.
    const int mx = 40;
    put(mx, msgTop, QStringLiteral("MsgTitle.png"));
    // The close button sits 4 pixels in from the right edge of the 477-wide title: 40 + 477 − 27 −
    // 4 = 486.
    put(mx + 477 - 27 - 4, msgTop + 5, QStringLiteral("MsgClose.png"));
    p.setFont(label);
    p.setPen(Qt::white);
    p.drawText(QRect(mx + 12, msgTop, 300, 33), Qt::AlignVCenter, QStringLiteral("提示"));
    put(mx, msgTop + 33, QStringLiteral("MsgBody.png"));
    put(mx, msgTop + 33 + 161, QStringLiteral("MsgBottom.png"));
    put(mx + 30, msgTop + 33 + 48, QStringLiteral("MQuestion.png"));
    QFont msg(QStringLiteral("Tahoma"));
    msg.setPixelSize(14);
    p.setFont(msg);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(QRect(mx + 110, msgTop + 33, 340, 161), Qt::AlignVCenter, QStringLiteral("确定退出系统？"));
    // OK and Cancel sit on either side of the centre of the 477-wide box, 30 pixels into its
    // bottom strip.
    put(mx + 477 / 2 - 130, msgTop + 33 + 161 + 30, QStringLiteral("MsgOK.png"));
    put(mx + 477 / 2 + 10, msgTop + 33 + 161 + 30, QStringLiteral("MsgCancel.png"));
    int bx = mx + 520;
    // To the right of the box the four PNG badges sit in a row, with the matching ICO files below
    // them, each pair in an 80-pixel column.
    for (const char *badge : {"MInfo.png", "MWarning.png", "MError.png", "MQuestion.png"}) {
        put(bx, msgTop + 40, QString::fromLatin1(badge));
        bx += 80;
    }
    bx = mx + 520;
    for (const char *icon : {"MInfo.ico", "MWarning.ico", "MError.ico", "MQuestion.ico"}) {
        put(bx + 16, msgTop + 130, QString::fromLatin1(icon));
        bx += 80;
    }
    put(mx + 520, msgTop + 190, QStringLiteral("MsgYes.png"));
    put(mx + 660, msgTop + 190, QStringLiteral("MsgNo.png"));
    int tx = mx + 520;
    for (const char *tree : {"Tree0.png", "Tree1.png", "Tree2.png", "Tree3.png"}) {
        // Each 16-pixel tree icon sits on a 24-pixel white square, inset by 4 on every side.
        p.fillRect(QRect(tx - 4, msgTop + 240, 24, 24), Qt::white);
        put(tx, msgTop + 244, QString::fromLatin1(tree));
        tx += 30;
    }
    p.end();
    return img;
}
