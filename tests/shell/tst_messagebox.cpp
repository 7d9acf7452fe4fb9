/*
 * Tests TFrmMessageBox, a fixed 477×292 frameless dialog whose mode tag decides its title, buttons
 * and return values. Among the things checked are its components and layout, answering by click or
 * by Enter/Return, a fade-out close that ignores a second answer, dragging by the title band, and
 * pictures taken from the program folder's Images, with drawn captions when they are missing. Text
 * layout, screen centring and the global FrmMessageBox that tracks the box shown last are covered
 * too. Each test gets a fresh TempProgramFolder, and showBox sets the mode and text before showing
 * a box and waiting for it to be exposed.
 */
#include "support/IconFile.h"
#include "shell/MessageBoxForm.h"
#include "shell/WindowDrag.h"
#include "shell/PictureButton.h"
#include "store/ProgramFolder.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <memory>

// Counts the window moves asked for instead of handing them to the window system.
class MoveCounter
{
public:
    // Swaps the window-move hook for a counter that returns true, so drags can be counted without
    // the window system moving anything; the destructor clears the hook so later tests do not use
    // a dead object.
    MoveCounter()
    {
        setWindowMoveStarter([this](QWindow *) {
            ++moves;
            return true;
        });
    }
    ~MoveCounter() { setWindowMoveStarter({}); }
    int moves = 0;
};

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyComponentIsThere();
    void layoutPerMode_data();
    void layoutPerMode();
    void answers_data();
    void answers();
    void escapeAndOtherKeysDoNothing();
    void buttonsAreNamedByTheirCaptions_data();
    void buttonsAreNamedByTheirCaptions();
    void pressShiftsPictureOnePixel();
    void dragsByTitleBandWithLeftButtonOnly();
    void missingPicturesShowCaptions_data();
    void missingPicturesShowCaptions();
    void modePicturesShareOneGuard_data();
    void modePicturesShareOneGuard();
    void textIsCentredWrappedAndCut_data();
    void textIsCentredWrappedAndCut();
    void centredOnScreen();
    void globalFollowsTheBoxShownLast();
    void screenshots();

private:
    // Returns an owned box; destroying it is what clears FrmMessageBox in
    // globalFollowsTheBoxShownLast.
    std::unique_ptr<TFrmMessageBox> showBox(int mode, const QString &text = QStringLiteral("内容"));

    std::unique_ptr<TempProgramFolder> m_folder;
};

namespace {
// The eleven components the form must hold; missingPicturesShowCaptions also scans them and skips
// those that are not PictureButtons.
const char *const ComponentNames[] = {"rbg1",  "imgCapLogo", "lblCaption", "imgClose", "rbg2",     "imgWorkCap",
                                      "lblText", "rbg3",     "imgYes",     "imgNo",    "imgCancel"};

// Returns null when no PictureButton has that name, for example lblText.
PictureButton *pictureOf(QWidget *box, const char *name)
{
    return box->findChild<PictureButton *>(QLatin1String(name));
}

// QImage::save picks the format from the file suffix and returns false on failure, which the
// callers verify.
bool writePicture(const QString &fileName, const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(fileName);
}

// Rows of the label's picture that hold ink (text pixels).
QPair<int, int> inkRows(const QImage &image, int *rightmost = nullptr)
{
    // Pixels with alpha above 128 count as ink. All three values stay -1 when none are found,
    // which the caller reports as no text drawn.
    int top = -1;
    int bottom = -1;
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                right = std::max(right, x);
            }
        }
    }
    if (rightmost)
        *rightmost = right;
    return {top, bottom};
}
} // namespace

void TestMessageBox::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    // A folder that could not be made would leave every later picture and log check meaningless.
    QVERIFY(m_folder->isValid());
}

void TestMessageBox::cleanup()
{
    m_folder.reset();
}

std::unique_ptr<TFrmMessageBox> TestMessageBox::showBox(int mode, const QString &text)
{
    auto box = std::make_unique<TFrmMessageBox>();
    // Tag and text are set before show, because the box lays itself out for its mode when shown.
    box->setTag(mode);
    box->ViewCaption = text;
    box->show();
    // A box that is not exposed only warns; the checks that follow still run and fail on their own
    // terms.
    if (!QTest::qWaitForWindowExposed(box.get()))
        qWarning("message box was not exposed");
    return box;
}

void TestMessageBox::everyComponentIsThere()
{
    TFrmMessageBox box;
    // Geometry worked: lblText spans y 33..237 while rbg3 starts at 194 (194+98 = 292, the box
    // bottom), so the label overlaps the button band, and the text test measures against the
    // band's top.
    QCOMPARE(box.size(), QSize(477, 292));
    QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    for (const char *name : ComponentNames)
        QVERIFY2(box.findChild<QWidget *>(QLatin1String(name)), name);

    QCOMPARE(box.findChild<QWidget *>(QStringLiteral("rbg1"))->geometry(), QRect(0, 0, 477, 33));
    QCOMPARE(box.findChild<QWidget *>(QStringLiteral("rbg3"))->geometry(), QRect(0, 194, 477, 98));
    QCOMPARE(box.findChild<QWidget *>(QStringLiteral("imgClose"))->geometry(), QRect(449, 0, 27, 22));
    QCOMPARE(box.findChild<QWidget *>(QStringLiteral("imgWorkCap"))->geometry(), QRect(19, 93, 64, 64));
    QCOMPARE(box.findChild<QWidget *>(QStringLiteral("lblText"))->geometry(), QRect(97, 33, 375, 204));
    QCOMPARE(box.font().pixelSize(), 19);
}

void TestMessageBox::layoutPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("yesReturn");
    // Buttons given -1 must be hidden; other values are their x positions.
    QTest::addColumn<int>("yesLeft");     // -1: hidden
    QTest::addColumn<int>("noLeft");
    QTest::addColumn<int>("cancelLeft");
    QTest::addColumn<bool>("closeButton");

    QTest::newRow("0 information") << 0 << QStringLiteral("提示") << 1 << 330 << -1 << -1 << true;
    QTest::newRow("1 warning") << 1 << QStringLiteral("警告") << 1 << 330 << -1 << -1 << true;
    QTest::newRow("2 error") << 2 << QStringLiteral("错误") << 1 << 330 << -1 << -1 << true;
    QTest::newRow("3 ok/cancel") << 3 << QStringLiteral("确认") << 1 << 200 << -1 << 330 << true;
    // Mode 4 is the only one without a close button, and, with mode 5, the only one whose Yes
    // returns 6.
    QTest::newRow("4 yes/no") << 4 << QStringLiteral("确认") << 6 << 200 << 330 << -1 << false;
    QTest::newRow("5 yes/no/cancel") << 5 << QStringLiteral("确认") << 6 << 70 << 200 << 330 << true;
}

void TestMessageBox::layoutPerMode()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(int, yesReturn);
    QFETCH(int, yesLeft);
    QFETCH(int, noLeft);
    QFETCH(int, cancelLeft);
    QFETCH(bool, closeButton);

    auto box = showBox(mode);
    QCOMPARE(box->YesReturn, yesReturn);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("lblCaption"))->text(), title);

    const QList<QPair<const char *, int>> buttons = {{"imgYes", yesLeft}, {"imgNo", noLeft}, {"imgCancel", cancelLeft}};
    QList<QRect> shown;
    for (const auto &[name, left] : buttons) {
        PictureButton *button = pictureOf(box.get(), name);
        QCOMPARE(button->isVisible(), left >= 0);
        if (left >= 0) {
            // Buttons are 120 wide at x 70, 200 and 330, so neighbours keep a 10 px gap (70+120 =
            // 190 < 200), and the rightmost ends at 450, inside the 477 width.
            QCOMPARE(button->geometry(), QRect(left, 222, 120, 35));
            shown << button->geometry();
        }
    }
    // No button covers another, and all lie inside the box.
    for (int i = 0; i < shown.size(); ++i) {
        QVERIFY(box->rect().contains(shown[i]));
        for (int j = i + 1; j < shown.size(); ++j)
            QVERIFY(!shown[i].intersects(shown[j]));
    }
    PictureButton *close = pictureOf(box.get(), "imgClose");
    QCOMPARE(close->isVisible(), closeButton);
    // A hidden close button must also be disabled.
    QCOMPARE(close->isEnabled(), closeButton);
}

void TestMessageBox::answers_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("action"); // a component to click, or "Enter"/"Return"
    QTest::addColumn<int>("expected");

    QTest::newRow("info OK") << 0 << QStringLiteral("imgYes") << 1;
    QTest::newRow("info Enter") << 0 << QStringLiteral("Enter") << 1;
    // The close button answers 2 in every mode, and Enter and Return both act as the Yes/OK
    // button.
    QTest::newRow("info close") << 0 << QStringLiteral("imgClose") << 2;
    QTest::newRow("warning OK") << 1 << QStringLiteral("imgYes") << 1;
    QTest::newRow("error Return") << 2 << QStringLiteral("Return") << 1;
    QTest::newRow("ok/cancel OK") << 3 << QStringLiteral("imgYes") << 1;
    QTest::newRow("ok/cancel Enter") << 3 << QStringLiteral("Return") << 1;
    QTest::newRow("ok/cancel Cancel") << 3 << QStringLiteral("imgCancel") << 2;
    QTest::newRow("ok/cancel close") << 3 << QStringLiteral("imgClose") << 2;
    QTest::newRow("yes/no Yes") << 4 << QStringLiteral("imgYes") << 6;
    QTest::newRow("yes/no Enter") << 4 << QStringLiteral("Enter") << 6;
    QTest::newRow("yes/no No") << 4 << QStringLiteral("imgNo") << 7;
    QTest::newRow("yes/no/cancel Yes") << 5 << QStringLiteral("imgYes") << 6;
    QTest::newRow("yes/no/cancel No") << 5 << QStringLiteral("imgNo") << 7;
    QTest::newRow("yes/no/cancel Cancel") << 5 << QStringLiteral("imgCancel") << 2;
    QTest::newRow("yes/no/cancel close") << 5 << QStringLiteral("imgClose") << 2;
}

void TestMessageBox::answers()
{
    QFETCH(int, mode);
    QFETCH(QString, action);
    QFETCH(int, expected);

    auto box = showBox(mode);
    // Counts finished so the test can prove the box ended exactly once.
    QSignalSpy finished(box.get(), &QDialog::finished);
    if (action == QLatin1String("Enter"))
        QTest::keyClick(box.get(), Qt::Key_Enter);
    else if (action == QLatin1String("Return"))
        QTest::keyClick(box.get(), Qt::Key_Return);
    else
        QTest::mouseClick(pictureOf(box.get(), action.toLatin1().constData()), Qt::LeftButton);

    // The box fades out before it goes; a second answer while it fades is ignored.
    QVERIFY(box->isVisible());
    // After an answer the box stays visible while it fades. The extra Yes click sent next must not
    // change the answer or emit finished a second time.
    QVERIFY(box->isClosing());
    QTest::mouseClick(pictureOf(box.get(), "imgYes"), Qt::LeftButton);

    // QTRY_VERIFY polls until the fade ends and the box hides.
    QTRY_VERIFY(!box->isVisible());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), expected);
    QCOMPARE(box->result(), expected);
}

void TestMessageBox::escapeAndOtherKeysDoNothing()
{
    auto box = showBox(3);
    QSignalSpy finished(box.get(), &QDialog::finished);
    // Mode 3 has a Cancel button, yet Escape must not choose it, and Space, N and Y are no
    // shortcuts either.
    QTest::keyClick(box.get(), Qt::Key_Escape);
    QTest::keyClick(box.get(), Qt::Key_Space);
    QTest::keyClick(box.get(), Qt::Key_N);
    QTest::keyClick(box.get(), Qt::Key_Y);
    // A closing box starts fading out at once: nothing to wait for.
    QVERIFY(box->isVisible());
    QVERIFY(!box->isClosing());
    QCOMPARE(finished.count(), 0);
}

void TestMessageBox::pressShiftsPictureOnePixel()
{
    auto box = showBox(5);
    for (const char *name : {"imgYes", "imgNo", "imgCancel", "imgClose"}) {
        PictureButton *button = pictureOf(box.get(), name);
        const QPoint home = button->pos();
        // A press moves the picture by (1,1); releasing at (-60,-60), outside the button, moves it
        // back without a click, so the box never starts closing.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(button->pos(), home + QPoint(1, 1));
        // Released away from the button: it moves back and nothing is chosen.
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-60, -60));
        QCOMPARE(button->pos(), home);
    }
    QVERIFY(!box->isClosing());
    QVERIFY(box->isVisible());
}

void TestMessageBox::buttonsAreNamedByTheirCaptions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("names");   // the shown buttons, left to right, then the close button
    QTest::newRow("inform") << 0 << QStringList{"确定", "关闭"};
    QTest::newRow("OK / Cancel") << 3 << QStringList{"确定", "取消", "关闭"};
    QTest::newRow("Yes / No") << 4 << QStringList{"是", "否"};
    QTest::newRow("Yes / No / Cancel") << 5 << QStringList{"是", "否", "取消", "关闭"};
}

void TestMessageBox::buttonsAreNamedByTheirCaptions()
{
    QFETCH(int, mode);
    QFETCH(QStringList, names);
    const auto box = showBox(mode);
    QStringList shown;
    // Names are gathered only from visible buttons, so a hidden close button in mode 4 leaves just
    // two names.
    for (const char *name : {"imgYes", "imgNo", "imgCancel", "imgClose"}) {
        PictureButton *button = pictureOf(box.get(), name);
        if (button->isVisible())
            shown << button->accessibleName();
    }
    QCOMPARE(shown, names);
}

void TestMessageBox::dragsByTitleBandWithLeftButtonOnly()
{
    MoveCounter counter;
    TFrmMessageBox box;
    box.setTag(0);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QWidget *band = box.findChild<QWidget *>(QStringLiteral("rbg1"));

    // Right and middle presses on the band start no move; only a left press counts.
    QTest::mousePress(band, Qt::RightButton, {}, QPoint(200, 15));
    QTest::mouseRelease(band, Qt::RightButton, {}, QPoint(200, 15));
    QTest::mousePress(band, Qt::MiddleButton, {}, QPoint(200, 15));
    QTest::mouseRelease(band, Qt::MiddleButton, {}, QPoint(200, 15));
    QCOMPARE(counter.moves, 0);

    QTest::mousePress(band, Qt::LeftButton, {}, QPoint(200, 15));
    QTest::mouseRelease(band, Qt::LeftButton, {}, QPoint(200, 15));
    QCOMPARE(counter.moves, 1);

    // A quick double-click: its second press starts no second move.
    QTest::mouseDClick(band, Qt::LeftButton, {}, QPoint(200, 15));
    QCOMPARE(counter.moves, 1);

    // The title text and the small picture lie on the band and let the mouse
    // through to it.
    QCOMPARE(box.childAt(QPoint(60, 15)), band);
    QCOMPARE(box.childAt(QPoint(20, 15)), band);
    QVERIFY(box.isVisible());
}

void TestMessageBox::missingPicturesShowCaptions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("yesCaption");
    QTest::newRow("info") << 0 << QStringLiteral("确定");
    QTest::newRow("ok/cancel") << 3 << QStringLiteral("确定");
    QTest::newRow("yes/no") << 4 << QStringLiteral("是");
    QTest::newRow("yes/no/cancel") << 5 << QStringLiteral("是");
}

void TestMessageBox::missingPicturesShowCaptions()
{
    QFETCH(int, mode);
    QFETCH(QString, yesCaption);
    // The Images folder is empty: the box still shows, with drawn captions.
    auto box = showBox(mode);
    for (const char *name : ComponentNames) {
        if (auto *picture = pictureOf(box.get(), name))
            QVERIFY2(!picture->hasPicture(), name);
    }
    // Yes reads differently by mode, No and Cancel are fixed, and only non-empty text is required
    // for the close button.
    QCOMPARE(pictureOf(box.get(), "imgYes")->fallbackCaption(), yesCaption);
    QCOMPARE(pictureOf(box.get(), "imgNo")->fallbackCaption(), QStringLiteral("否"));
    QCOMPARE(pictureOf(box.get(), "imgCancel")->fallbackCaption(), QStringLiteral("取消"));
    QVERIFY(!pictureOf(box.get(), "imgClose")->fallbackCaption().isEmpty());
}

void TestMessageBox::modePicturesShareOneGuard_data()
{
    QTest::addColumn<bool>("smallThere");
    QTest::addColumn<bool>("largeThere");
    QTest::addColumn<bool>("smallShown");
    QTest::addColumn<bool>("largeShown");
    QTest::newRow("both") << true << true << true << true;
    // The small warning icon gates the large one: with it missing, the large picture is not shown
    // even when its file exists.
    QTest::newRow("small missing skips large") << false << true << false << false;
    QTest::newRow("large missing") << true << false << true << false;
}

void TestMessageBox::modePicturesShareOneGuard()
{
    QFETCH(bool, smallThere);
    QFETCH(bool, largeThere);
    QFETCH(bool, smallShown);
    QFETCH(bool, largeShown);
    // The path ends in a slash so that file names can simply be appended.
    const QString images = m_folder->file(QStringLiteral("Images/"));
    if (smallThere) {
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::blue);
        QVERIFY(writeIconFile(images + QStringLiteral("MWarning.ico"), {icon}));
    }
    if (largeThere)
        QVERIFY(writePicture(images + QStringLiteral("MWarning.png"), QSize(64, 64), Qt::yellow));
    // Pictures of the bands and buttons load on their own.
    QVERIFY(writePicture(images + QStringLiteral("MsgOK.png"), QSize(120, 35), Qt::darkGreen));
    QVERIFY(writePicture(images + QStringLiteral("MsgTitle.png"), QSize(477, 33), Qt::darkBlue));

    auto box = showBox(1);
    QCOMPARE(pictureOf(box.get(), "imgCapLogo")->hasPicture(), smallShown);
    QCOMPARE(pictureOf(box.get(), "imgWorkCap")->hasPicture(), largeShown);
    QVERIFY(pictureOf(box.get(), "imgYes")->hasPicture());
    QVERIFY(pictureOf(box.get(), "rbg1")->hasPicture());
    QVERIFY(!pictureOf(box.get(), "rbg2")->hasPicture());
}

void TestMessageBox::textIsCentredWrappedAndCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");

    QTest::newRow("short") << QStringLiteral("确定退出系统？") << true;
    QTest::newRow("wraps") << QStringLiteral("您输入的查询条件不符合,请不要输入特殊字符！").repeated(3) << true;
    QTest::newRow("one long word wraps too")
        << QStringLiteral("/opt/lumora/data/") + QStringLiteral("abcdefghij").repeated(12) << true;
    QTest::newRow("a lone CR breaks the line") << QStringLiteral("第一部分是多选题\r第二部分是案例分析题") << true;
    QTest::newRow("a long rules text is set smaller and shown whole")
        << QStringLiteral("提示：进入此部分后不能修改上一部分已答题目；本部分在答题过程中不能回退。\r案例分析题：请从11个案例中任选8个"
                          "案例作答。每个案例至少有3个提问，每个提问有6~12个备选答案，其中正确答案有1个或几个，每选择一个正确答案"
                          "得1个得分点，每选择一个错误答案扣1个得分点，扣至本提问得分点为0！")
        << true;
    // Thirty repeats are more than the label can hold, so only its start must be visible.
    QTest::newRow("too long") << QStringLiteral("软件需要更新，请稍候再试。").repeated(30) << false;
}

void TestMessageBox::textIsCentredWrappedAndCut()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    auto box = showBox(0, text);
    QLabel *label = box->findChild<QLabel *>(QStringLiteral("lblText"));
    QCOMPARE(label->text(), text);

    int right = -1;
    // The label is grabbed into an image and measured by its ink rather than trusted from its
    // settings.
    const QImage image = label->grab().toImage();
    const auto [top, bottom] = inkRows(image, &right);
    QVERIFY2(top >= 0, "no text drawn");
    // Ink must stop before the last column, so even the long word without spaces is wrapped.
    QVERIFY2(right < label->width() - 1, "text runs past the right edge");

    // Whatever is shown stays above the bottom band with the buttons.
    const int bandInLabel = box->findChild<QWidget *>(QStringLiteral("rbg3"))->y() - label->y();
    QVERIFY2(bottom < bandInLabel, qPrintable(QString::number(bottom)));

    if (fits) {
        // Vertically centred in the part of the label above the band.
        const int middle = (top + bottom) / 2;
        const int lineHeight = QFontMetrics(label->font()).height();
        // Text that fits is centred on the space above the band: its middle must lie within half a
        // line of 161/2 = 80.
        QVERIFY2(qAbs(middle - bandInLabel / 2) <= lineHeight / 2, qPrintable(QString::number(middle)));
        // Over 30 characters, or holding a lone CR, the text must take more than one line.
        if (text.size() > 30 || text.contains(QLatin1Char('\r')))
            QVERIFY2(bottom - top > lineHeight, "long text was not wrapped");
    } else {
        // Too long: the start is shown from the top; the rest is cut off.
        QVERIFY2(top < QFontMetrics(label->font()).height(), qPrintable(QString::number(top)));
    }
}

void TestMessageBox::centredOnScreen()
{
    // Centring uses integer halves: (1920-477)/2 = 721 and (1080-292)/2 = 394. On the third screen
    // the left edge is added: 1920 + (1280-477)/2 = 1920 + 401.
    QCOMPARE(TFrmMessageBox::centredPosition(QRect(0, 0, 1920, 1080), QSize(477, 292)), QPoint(721, 394));
    QCOMPARE(TFrmMessageBox::centredPosition(QRect(0, 0, 1024, 768), QSize(477, 292)), QPoint(273, 238));
    QCOMPARE(TFrmMessageBox::centredPosition(QRect(1920, 0, 1280, 1024), QSize(477, 292)), QPoint(1920 + 401, 366));

    auto box = showBox(0);
    const QRect screen = box->screen()->geometry();
    // A shown box must sit at the position centredPosition gives for its own screen.
    QCOMPARE(box->pos(), TFrmMessageBox::centredPosition(screen, box->size()));
}

void TestMessageBox::globalFollowsTheBoxShownLast()
{
    auto first = showBox(0);
    QCOMPARE(FrmMessageBox, first.get());
    auto second = showBox(3);
    QCOMPARE(FrmMessageBox, second.get());
    // Destroying an older box leaves the global on the newer one, and destroying the last one sets
    // it to null.
    first.reset();
    QCOMPARE(FrmMessageBox, second.get());
    second.reset();
    QCOMPARE(FrmMessageBox, nullptr);
}

// Pictures of every mode for a look by eye: set LUMORA_SHOTS_DIR to a folder.
// With the program's pictures built into LUMORA_DIST_DIR/Images, a second set
// shows the skinned box.
void TestMessageBox::screenshots()
{
    const QString target = qEnvironmentVariable("LUMORA_SHOTS_DIR");
    // Without the variable the test is skipped, so normal runs write no files.
    if (target.isEmpty())
        QSKIP("set LUMORA_SHOTS_DIR to write pictures of the message box");
    QVERIFY(QDir().mkpath(target));

    const QString texts[] = {
        QStringLiteral("考试时间设定成功！"),
        QStringLiteral("没有找到相关的试题，请重新输入查询条件。Please check the search text."),
        QStringLiteral("数据库文件无法打开：file is encrypted or is not a database"),
        QStringLiteral("确定退出系统？"),
        QStringLiteral("是否保存本次考试的答题记录？保存后可在错题集中查看。"),
        QStringLiteral("软件需要更新，是否现在下载新版本？").repeated(10),
    };
    const auto shoot = [&](const QString &prefix) {
        for (int mode = 0; mode <= 5; ++mode) {
            auto box = showBox(mode, texts[mode]);
            // Grabbing before the fade-in ends would save a partly transparent box.
            QTRY_VERIFY(!box->isFading());
            // Files are named prefix-modeN.png, one for each mode from 0 to 5.
            QVERIFY(box->grab().save(QStringLiteral("%1/%2-mode%3.png").arg(target, prefix).arg(mode)));
        }
    };
    shoot(QStringLiteral("plain"));

    const QString dist = qEnvironmentVariable("LUMORA_DIST_DIR");
    if (!dist.isEmpty() && QFile::exists(dist + QStringLiteral("/Images/MsgTitle.png"))) {
        // Points the program folder at the built pictures for the skinned set, then back to the
        // test folder so later tests see their own empty Images.
        setAppPathOverride(dist);
        shoot(QStringLiteral("skinned"));
        setAppPathOverride(m_folder->path());
    }
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
