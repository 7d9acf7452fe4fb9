// The study-record dialogs: the backgrounds of the note dialog, of the
// error-report dialog (with the captions of its ten reasons, which the dialog's
// check boxes cover) and of the question search.
#include "art/Paint.h"
#include "art/Pictures.h"

using namespace art;

namespace {

constexpr int kDialogWidth = 997;
constexpr int kDialogHeight = 514;
// The question panel at the top of both question dialogs.
const QRectF kQuestionPanel(8, 8, 980, 287);

// Places of the error-report dialog's controls (src/records/FeedbackForm.cpp):
// the reasons' boxes in two columns, the free text beside them.
constexpr int kLeftColumn = 21;
constexpr int kRightColumn = 259;
constexpr int kFirstRow = 321;
constexpr int kRowStep = 24;
constexpr int kBoxHeight = 20;
const QRectF kReasonsCard(8, 298, 482, 142);
const QRectF kMemo(498, 318, 489, 113);

void dialogGround(QPainter &p, int width, int height)
{
    p.fillRect(QRectF(0, 0, width, height), vertical(0, height, QColor(0xF3, 0xF8, 0xFD), QColor(0xE3, 0xEE, 0xF9)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x21, 0xAF, 0xF3, 12));
    p.drawEllipse(QPointF(width, height), 260, 120);
}

// A white card with a thin blue border and a soft shadow.
void card(QPainter &p, const QRectF &r)
{
    softShadow(p, roundedRect(r, 6), 4, 2, 30);
    p.setPen(QPen(QColor(0xC9, 0xDB, 0xEC), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// A small heading with a blue marker in front.
void heading(QPainter &p, qreal x, qreal centreY, const QString &caption)
{
    p.setPen(Qt::NoPen);
    p.setBrush(palette::blue);
    p.drawRoundedRect(QRectF(x, centreY - 7, 3, 14), 1.5, 1.5);
    text(p, x + 9, centreY, caption, sans(13, true), palette::ink, Qt::AlignLeft);
}

QImage notesBackground()
{
    QImage img = canvas(kDialogWidth, kDialogHeight);
    QPainter p(&img);
    prepare(p);
    dialogGround(p, kDialogWidth, kDialogHeight);
    card(p, kQuestionPanel.adjusted(-2, -2, 2, 2));
    // The note box (8, 301, 979 x 165) sits on a card of its own.
    card(p, QRectF(6, 299, 983, 169));
    text(p, 12, 490, QStringLiteral("笔记只保存在本机，随题库一起备份。"), sans(12), palette::slate, Qt::AlignLeft);
    p.end();
    return img;
}

QImage feedbackBackground()
{
    QImage img = canvas(kDialogWidth, kDialogHeight);
    QPainter p(&img);
    prepare(p);
    dialogGround(p, kDialogWidth, kDialogHeight);
    card(p, kQuestionPanel.adjusted(-2, -2, 2, 2));

    card(p, kReasonsCard);
    heading(p, kLeftColumn - 4, 308, QStringLiteral("其他错误反馈"));
    const char *reasons[] = {"试题图片不显示",   "试题不在考试大纲范围内", "试题不属于本学科", "试题过于陈旧",
                             "试题有错别字",     "解题思路与题干不符",     "解题思路图片不显示", "解题思路与答案相互矛盾",
                             "解题思路有错别字", "试题与其他试题重复"};
    for (int i = 0; i < 10; ++i) {
        const qreal x = (i < 5 ? kLeftColumn : kRightColumn) + 22;
        const qreal y = kFirstRow + (i % 5) * kRowStep + kBoxHeight / 2.0;
        text(p, x, y, QString::fromUtf8(reasons[i]), sans(13), palette::ink, Qt::AlignLeft);
    }

    card(p, QRectF(kMemo.left() - 4, kReasonsCard.top(), kMemo.width() + 6, kReasonsCard.height()));
    heading(p, kMemo.left(), 308, QStringLiteral("错误的附加说明"));
    p.setPen(QPen(QColor(0xDD, 0xE7, 0xF1), 1));
    p.drawLine(QPointF(kMemo.left(), kMemo.top() - 1.5), QPointF(kMemo.right(), kMemo.top() - 1.5));

    text(p, kLeftColumn - 4, 457,
         QStringLiteral("感谢您对我们的支持和帮助, 您反馈的问题我们将尽快处理, 并进行定期更新, 更新完成之后, 您所反馈的问题将修改正确。"),
         sans(12), palette::slate, Qt::AlignLeft);
    p.end();
    return img;
}

QImage searchBackground()
{
    const int w = 450, h = 244;
    QImage img = canvas(w, h);
    QPainter p(&img);
    prepare(p);
    dialogGround(p, w, h);
    p.setPen(QPen(QColor(0x9C, 0xBE, 0xDF), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    // A faint magnifier in the lower right corner.
    p.setPen(QPen(QColor(0x1E, 0x88, 0xE5, 26), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QPointF(392, 186), 24, 24);
    p.drawLine(QPointF(410, 204), QPointF(430, 224));
    p.end();
    return img;
}

} // namespace

void addRecordPictures(PictureSet &out)
{
    out.push_back({QStringLiteral("NotesBg.png"), notesBackground()});
    out.push_back({QStringLiteral("FeedbackBg.png"), feedbackBackground()});
    out.push_back({QStringLiteral("SearchBg.png"), searchBackground()});
}
