// The page frame as text: heads against hand-written golden files, the body
// frame and the line breaks of the hand-over.
#include "pages/PageFrame.h"

#include <QFile>
#include <QtTest>

namespace {

// The folder handed to both head builders for the golden comparisons and the document test; the
// golden files hold the heads built for exactly this text.
const QString kGoldenFolder = QStringLiteral("/opt/lumora/");

// Reads a golden file from the test directory fixed at build time and decodes it as UTF-8; a
// missing file gives an empty string, which the callers treat as a failure.
QString readGolden(const QString &name)
{
    QFile file(QStringLiteral(LUMORA_PAGES_TEST_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    // The golden files hold one line; tolerate an editor's final newline.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// Index of the first difference, for a readable failure message.
QString firstDifference(const QString &actual, const QString &expected)
{
    // Walks to the first unequal index or to the end of the shorter string, then shows up to 60
    // characters of each, starting 30 before that index and clamped at 0. For "abcd" against
    // "abxd" the index is 2 and both excerpts start at 0.
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    return QStringLiteral("first difference at %1: actual \"%2\" expected \"%3\"")
        .arg(i)
        .arg(actual.mid(qMax<qsizetype>(0, i - 30), 60), expected.mid(qMax<qsizetype>(0, i - 30), 60));
}

} // namespace

class TestPageFrame : public QObject
{
    Q_OBJECT

private slots:
    void headsMatchGoldenFiles_data();
    void headsMatchGoldenFiles();
    void examHeadIsOrdinaryHeadWithItsThreeChanges();
    void baseAddressTakesFolderUnchanged_data();
    void baseAddressTakesFolderUnchanged();
    void documentIsHeadBodyFrameAndBody_data();
    void documentIsHeadBodyFrameAndBody();
    void handOverWritesEveryLineBreakAsCrLf_data();
    void handOverWritesEveryLineBreakAsCrLf();
    void bytesAreGb18030EvenAroundABadCharacter();
};

void TestPageFrame::headsMatchGoldenFiles_data()
{
    QTest::addColumn<bool>("exam");
    QTest::addColumn<QString>("goldenFile");
    QTest::newRow("ordinary") << false << QStringLiteral("golden_head.txt");
    QTest::newRow("examination") << true << QStringLiteral("golden_exam_head.txt");
}

void TestPageFrame::headsMatchGoldenFiles()
{
    QFETCH(bool, exam);
    QFETCH(QString, goldenFile);
    const QString expected = readGolden(goldenFile);
    // An empty golden text means the file was missing or unreadable, and the file name becomes the
    // failure message.
    QVERIFY2(!expected.isEmpty(), qPrintable(goldenFile));
    const QString actual = exam ? examPageHead(kGoldenFolder) : pageHead(kGoldenFolder);
    QVERIFY2(actual == expected, qPrintable(firstDifference(actual, expected)));
    // One line: the whole script sits on the head's only line.
    QVERIFY(!actual.contains(QLatin1Char('\n')) && !actual.contains(QLatin1Char('\r')));
}

// Checks the two golden files against each other: the examination head is the
// ordinary one with the picked letters recorded in both option handlers, and
// without the drop-down handler and the style.
void TestPageFrame::examHeadIsOrdinaryHeadWithItsThreeChanges()
{
    // Rebuilds the examination head from the ordinary golden text with three edits, then requires
    // it to equal both the other golden file and the builder's output.
    QString derived = readGolden(QStringLiteral("golden_head.txt"));
    QVERIFY(!derived.isEmpty());
    const QString record =
        QStringLiteral("     document.getElementById(\"useranswer_\" + problemId).setAttribute(\"value\",client_answer);");
    // Insert the recording line after the error branch of both handlers.
    const QString errorBranch = QStringLiteral("setAttribute(\"value\",\"error\");}");
    // from moves past each insertion, so the second search finds the second handler instead of the
    // first one again.
    qsizetype from = 0;
    for (int handler = 0; handler < 2; ++handler) {
        // The closing brace and three spaces after the error branch mark a handler's end; the
        // record line goes between the branch and that brace.
        const qsizetype at = derived.indexOf(errorBranch + QStringLiteral("}   "), from);
        QVERIFY(at >= 0);
        derived.insert(at + errorBranch.size(), record);
        from = at + errorBranch.size() + record.size();
    }
    const qsizetype dropDown = derived.indexOf(QStringLiteral("function B_radio_select"));
    const qsizetype scriptEnd = derived.indexOf(QStringLiteral("</script>"));
    QVERIFY(dropDown > 0 && scriptEnd > dropDown);
    // Removes from the drop-down handler up to, but not including, </script>, so the script stays
    // closed.
    derived.remove(dropDown, scriptEnd - dropDown);
    const qsizetype styleStart = derived.indexOf(QStringLiteral("<style>"));
    const qsizetype styleEnd = derived.indexOf(QStringLiteral("</style>"));
    QVERIFY(styleStart > 0 && styleEnd > styleStart);
    // Unlike the script cut, this removal takes the </style> tag too, so no style element is left.
    derived.remove(styleStart, styleEnd + QStringLiteral("</style>").size() - styleStart);

    QCOMPARE(derived, readGolden(QStringLiteral("golden_exam_head.txt")));
    QCOMPARE(examPageHead(kGoldenFolder), derived);
}

void TestPageFrame::baseAddressTakesFolderUnchanged_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("baseElement");
    QTest::newRow("linux folder") << QStringLiteral("/opt/x/") << QStringLiteral("<base href=\"file:////opt/x/\">");
    QTest::newRow("spaces and chinese, not encoded")
        << QStringLiteral("/home/学员/职称 考试/") << QStringLiteral("<base href=\"file:////home/学员/职称 考试/\">");
    QTest::newRow("windows folder, backslashes kept")
        << QStringLiteral("C:\\Program Files\\Lumora\\")
        << QStringLiteral("<base href=\"file:///C:\\Program Files\\Lumora\\\">");
}

void TestPageFrame::baseAddressTakesFolderUnchanged()
{
    QFETCH(QString, folder);
    QFETCH(QString, baseElement);
    const QString doctypeEnd = QStringLiteral("xhtml1-transitional.dtd\">");
    // Both heads must place the base element right after the doctype's end and contain it exactly
    // once.
    for (const QString &head : {pageHead(folder), examPageHead(folder)}) {
        const qsizetype at = head.indexOf(doctypeEnd);
        QVERIFY(at > 0);
        QCOMPARE(head.mid(at + doctypeEnd.size(), baseElement.size()), baseElement);
        QCOMPARE(head.count(QStringLiteral("<base ")), 1);
    }
}

void TestPageFrame::documentIsHeadBodyFrameAndBody_data()
{
    QTest::addColumn<QString>("body");
    QTest::newRow("empty body") << QString();
    QTest::newRow("question block") << QStringLiteral("<div class=\"wk\">1、下列哪项正确？</div>");
    QTest::newRow("line breaks kept as given") << QStringLiteral("a\nb\r\nc");
}

// The document is the head, a fixed body opening tag with selection handlers, the body untouched,
// and the closing tags; an empty body leaves just the frame.
void TestPageFrame::documentIsHeadBodyFrameAndBody()
{
    QFETCH(QString, body);
    const QString head = pageHead(kGoldenFolder);
    const QString document = pageDocument(head, body);
    QCOMPARE(document,
             head + QStringLiteral("<html><body  onselectstart=\"return false\" "
                                   "onselect=\"document.selection.empty()\">")
                 + body + QStringLiteral("</body></html>"));
}

// Each LF, CR or CR LF becomes one CR LF, and a break is added unless the text already ends with
// one; empty text stays empty. In "a\n\rb" the LF and the CR count as two breaks, giving
// "a\r\n\r\nb\r\n".
void TestPageFrame::handOverWritesEveryLineBreakAsCrLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("handedOver");
    QTest::newRow("one line") << QStringLiteral("<html></html>") << QStringLiteral("<html></html>\r\n");
    QTest::newRow("lone LF") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("CR LF kept") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("LF CR is two breaks") << QStringLiteral("a\n\rb") << QStringLiteral("a\r\n\r\nb\r\n");
    QTest::newRow("empty lines kept") << QStringLiteral("a\n\n\r\n\rb") << QStringLiteral("a\r\n\r\n\r\n\r\nb\r\n");
    QTest::newRow("mixed") << QStringLiteral("一\r二\n三\r\n四") << QStringLiteral("一\r\n二\r\n三\r\n四\r\n");
    QTest::newRow("ends with a break") << QStringLiteral("a\n") << QStringLiteral("a\r\n");
    QTest::newRow("ends with a lone CR") << QStringLiteral("a\r") << QStringLiteral("a\r\n");
    QTest::newRow("empty") << QString() << QString();
}

void TestPageFrame::handOverWritesEveryLineBreakAsCrLf()
{
    QFETCH(QString, text);
    QFETCH(QString, handedOver);
    QCOMPARE(handOverText(text), handedOver);
}

// A lone surrogate (text cut in the middle of a pair) costs one character,
// not the encoding of the whole page.
void TestPageFrame::bytesAreGb18030EvenAroundABadCharacter()
{
    // Four characters, one lone high surrogate, a full-width semicolon and one character outside
    // the BMP stored as a surrogate pair: eight UTF-16 units in all.
    const QString text = QStringLiteral("阿司匹林") + QChar(0xD83D) + QStringLiteral("；𠀀");
    const QByteArray bytes = pageBytes(text);
    QStringDecoder gb18030("GB18030");
    const QString back = gb18030.decode(bytes);
    QVERIFY(back.startsWith(QStringLiteral("阿司匹林")));
    QVERIFY(back.endsWith(QStringLiteral("；𠀀")));
    // With the prefix and suffix checked, an equal size means the lone surrogate came back as
    // exactly one unit.
    QCOMPARE(back.size(), text.size());
    // The UTF-8 bytes of the first word must not appear, which rules out a UTF-8 page.
    QVERIFY(!bytes.contains(QStringLiteral("阿司匹林").toUtf8()));
}

// No QApplication is needed, because the tests only build and compare strings and bytes.
QTEST_GUILESS_MAIN(TestPageFrame)
#include "tst_pages_frame.moc"
