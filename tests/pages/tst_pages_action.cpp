// Reading the page actions out of the addresses the view reports.
#include "pages/PageAction.h"

#include <QtTest>

// Declaring the enum as a metatype lets it serve as a QTest data column.
Q_DECLARE_METATYPE(PageAction::Kind)

class TestPageAction : public QObject
{
    Q_OBJECT

private slots:
    // Columns: the address, whether it comes from a practice page, and the expected kind, id and
    // code. An action needs the http scheme, a host made of a known word followed by a
    // non-negative integer that fits in qint64, and at most a trailing slash. Every rejected row
    // expects None with id and code 0.
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("practice");
        QTest::addColumn<PageAction::Kind>("kind");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<qint64>("code");
        using K = PageAction;
        // A favourite is read even when the page is not a practice page.
        QTest::newRow("favourite") << "http://ctfk12/" << false << K::Favourite << qint64(12) << qint64(0);
        QTest::newRow("favourite without the slash") << "http://ctfk12" << false << K::Favourite << qint64(12) << qint64(0);
        QTest::newRow("error report") << "http://ctsc3462/" << true << K::Feedback << qint64(3462) << qint64(0);
        QTest::newRow("note") << "http://note7/" << true << K::Note << qint64(7) << qint64(0);
        // Progress carries two numbers: in stat5_12 the first, 5, is the code and the second, 12,
        // is the id. It is read only on practice pages.
        QTest::newRow("progress on a practice page") << "http://stat5_12/" << true << K::Progress << qint64(12) << qint64(5);
        QTest::newRow("progress without the slash") << "http://stat17_3" << true << K::Progress << qint64(3) << qint64(17);
        QTest::newRow("progress elsewhere is nothing") << "http://stat5_12/" << false << K::None << qint64(0) << qint64(0);
        QTest::newRow("page load") << "about:blank" << true << K::None << qint64(0) << qint64(0);
        QTest::newRow("anchor") << "lumora-page://page/3.html#point_5" << true << K::None << qint64(0) << qint64(0);
        QTest::newRow("anchor against the base") << "file:///opt/x/#point_5" << true << K::None << qint64(0) << qint64(0);
        QTest::newRow("no id") << "http://ctfk/" << true << K::None << qint64(0) << qint64(0);
        QTest::newRow("text as id") << "http://ctfk1%20or%201=1/" << true << K::None << qint64(0) << qint64(0);
        QTest::newRow("negative id") << "http://note-1/" << true << K::None << qint64(0) << qint64(0);
        QTest::newRow("fraction") << "http://ctsc1.5/" << true << K::None << qint64(0) << qint64(0);
        // Twenty digits exceed qint64, so the address is rejected instead of wrapping.
        QTest::newRow("too large") << "http://ctfk99999999999999999999/" << true << K::None << qint64(0) << qint64(0);
        QTest::newRow("a path after it") << "http://ctfk12/x" << true << K::None << qint64(0) << qint64(0);
        QTest::newRow("a query after it") << "http://ctfk12/?a=1" << true << K::None << qint64(0) << qint64(0);
        QTest::newRow("another scheme") << "https://ctfk12/" << true << K::None << qint64(0) << qint64(0);
        QTest::newRow("the word inside a real address") << "http://example.com/ctfk12" << true << K::None << qint64(0)
                                                       << qint64(0);
        QTest::newRow("progress with one part") << "http://stat5/" << true << K::None << qint64(0) << qint64(0);
        QTest::newRow("progress with a bad part") << "http://stat5_x/" << true << K::None << qint64(0) << qint64(0);
        QTest::newRow("progress with three parts") << "http://stat5_1_2/" << true << K::None << qint64(0) << qint64(0);
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, practice);
        QFETCH(PageAction::Kind, kind);
        QFETCH(qint64, id);
        QFETCH(qint64, code);
        // The address is parsed as a QUrl first, so "%20" in the host must still fail as a
        // non-number.
        const PageAction action = parsePageAction(QUrl(address), practice);
        QCOMPARE(action.kind, kind);
        QCOMPARE(action.id, id);
        QCOMPARE(action.code, code);
    }
};

QTEST_GUILESS_MAIN(TestPageAction)
#include "tst_pages_action.moc"
