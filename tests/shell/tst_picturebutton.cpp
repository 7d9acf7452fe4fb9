/*
 * Tests PictureButton with Qt Test. A failed loadPicture throws a std::runtime_error that names
 * the file, and leaves the earlier pixmap unchanged. An icon file holding several images yields
 * the entry sized for the control. Any mouse button emits pressed and released, but only a left
 * press and release inside emits clicked. setFallback paints a background and a caption when no
 * picture is loaded. Each test builds its own button, and the loading tests write their files
 * through TempProgramFolder::file.
 */
#include "support/IconFile.h"
#include "shell/PictureButton.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

class TestPictureButton : public QObject
{
    Q_OBJECT

private slots:
    void failedLoadKeepsPicture_data();
    void failedLoadKeepsPicture();
    void iconFilePicksSizeForControl_data();
    void iconFilePicksSizeForControl();
    void mouseSignals();
    void pressInsideReleaseOutsideIsNoClick();
    void fallbackCaptionDrawnWithoutPicture();
};

namespace {
// Builds a solid ARGB32 image of one colour, so a saved PNG or icon entry has known pixels and can
// be checked by its size or by comparing images.
QImage filled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}
} // namespace

void TestPictureButton::failedLoadKeepsPicture_data()
{
    QTest::addColumn<QString>("badFile");
    QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
    QTest::newRow("missing") << QStringLiteral("max1.png") << QByteArray();
    QTest::newRow("not a picture") << QStringLiteral("max2.png") << QByteArray("this is text, not a PNG");
}

// The data rows cover both ways a load can fail: no file at all, and a file whose bytes are not a
// PNG. A good picture is loaded first so the test can show the failure leaves it in place.
void TestPictureButton::failedLoadKeepsPicture()
{
    QFETCH(QString, badFile);
    QFETCH(QByteArray, content);
    TempProgramFolder folder;
    const QString good = folder.file(QStringLiteral("Images/good.png"));
    QVERIFY(filled(QSize(10, 10), Qt::red).save(good));
    const QString bad = folder.file(QStringLiteral("Images/") + badFile);
    // For the "missing" row the content is empty, so nothing is written and bad names a path that
    // does not exist.
    if (!content.isEmpty()) {
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    PictureButton button;
    button.resize(10, 10);
    button.loadPicture(good);
    QVERIFY(button.hasPicture());
    const QImage before = button.pixmap().toImage();

    // If loadPicture returns normally, QFAIL ends the row. The catch then requires the message to
    // contain the bad file name.
    try {
        button.loadPicture(bad);
        QFAIL("loading a bad file did not throw");
    } catch (const std::runtime_error &error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(badFile), error.what());
    }
    // Comparing the images, and not only hasPicture, catches a load that clears or partly
    // overwrites the old pixmap.
    QVERIFY(button.hasPicture());
    QCOMPARE(button.pixmap().toImage(), before);
}

// The icon written below holds 16, 32 and 48 pixel images. A 33x33 control is bigger than 32, so
// it gets 48, the smallest entry that covers it. A 16x16 control matches exactly. A 64x64 control
// exceeds every entry, so it falls back to the largest, 48.
void TestPictureButton::iconFilePicksSizeForControl_data()
{
    QTest::addColumn<QSize>("control");
    QTest::addColumn<int>("expectedWidth");
    QTest::newRow("33x33 takes the smallest that covers it") << QSize(33, 33) << 48;
    QTest::newRow("16x16 takes its own size") << QSize(16, 16) << 16;
    QTest::newRow("64x64 takes the largest there is") << QSize(64, 64) << 48;
}

void TestPictureButton::iconFilePicksSizeForControl()
{
    QFETCH(QSize, control);
    QFETCH(int, expectedWidth);
    TempProgramFolder folder;
    const QString icon = folder.file(QStringLiteral("Images/MInfo.ico"));
    QVERIFY(writeIconFile(icon, {filled(QSize(16, 16), Qt::red), filled(QSize(32, 32), Qt::green),
                                 filled(QSize(48, 48), Qt::blue)}));
    PictureButton button;
    button.resize(control);
    button.loadPicture(icon);
    // Only the width is checked because every icon entry is square.
    QCOMPARE(button.pixmap().width(), expectedWidth);
}

void TestPictureButton::mouseSignals()
{
    PictureButton button;
    button.resize(120, 35);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy pressed(&button, &PictureButton::pressed);
    QSignalSpy released(&button, &PictureButton::released);
    QSignalSpy clicked(&button, &PictureButton::clicked);

    // mouseClick sends a press and a release at the widget centre. The left click must give one
    // pressed carrying Qt::LeftButton, one released and one clicked.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(released.count(), 1);
    QCOMPARE(clicked.count(), 1);

    QTest::mouseClick(&button, Qt::RightButton);
    QCOMPARE(pressed.count(), 2);
    QCOMPARE(pressed.at(1).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(released.count(), 2);
    QCOMPARE(clicked.count(), 1); // only the left button clicks
}

void TestPictureButton::pressInsideReleaseOutsideIsNoClick()
{
    QWidget window;
    window.resize(300, 100);
    // The button is a child of a larger window so that the release point can lie outside the
    // button. Button point (200,60) is window point (210,70), still inside the 300x100 window.
    auto *button = new PictureButton(&window);
    button->setGeometry(10, 10, 120, 35);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy released(button, &PictureButton::released);
    QSignalSpy clicked(button, &PictureButton::clicked);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 60));
    // The release is still reported, but a press inside followed by a release outside gives no
    // click.
    QCOMPARE(released.count(), 1);
    QCOMPARE(clicked.count(), 0);
}

void TestPictureButton::fallbackCaptionDrawnWithoutPicture()
{
    PictureButton button;
    button.resize(120, 35);
    const QColor background(0x2f, 0x6f, 0xd6);

    // Without a caption an empty control draws nothing of its own.
    QImage blank = button.grab().toImage();
    // Pixel (5,17) sits at the left edge at mid-height, away from the caption. It shows the
    // background alone, and before setFallback it must not already have that colour.
    QVERIFY(blank.pixelColor(5, 17) != background);

    button.setFallback(QStringLiteral("确定"), background, Qt::white);
    const QImage drawn = button.grab().toImage();
    QCOMPARE(drawn.pixelColor(5, 17), background);
    // The caption is drawn in the middle: some pixels there are light.
    bool light = false;
    // Scans x 40 to 79 and y 8 to 27, the middle of the 120x35 button, for any pixel with
    // lightness above 200, which the white caption on the darker background produces. The loops
    // stop at the first such pixel.
    for (int x = 40; x < 80 && !light; ++x)
        for (int y = 8; y < 28 && !light; ++y)
            light = drawn.pixelColor(x, y).lightness() > 200;
    QVERIFY(light);
}

QTEST_MAIN(TestPictureButton)
#include "tst_picturebutton.moc"
