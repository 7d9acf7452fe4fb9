// Generated pages in the real browser view (offscreen): the page script, the
// compatibility layer, the navigation gate, delivery of large pages and
// pictures, ordered DOM access, and that no page reaches the network.
#include "pages/view/BrowserView.h"
#include "pages/view/PageLoad.h"
#include "support/PageScript.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// The load limit covers a whole page hand-over up to its document-complete, including the page of
// over five megabytes. The shorter script limit covers one round trip into the page.
constexpr int kLoadTimeoutMs = 30000;
constexpr int kScriptTimeoutMs = 10000;

// A question with options; `kind` is "radio" or "checkbox", `letters` the
// right letters as they stand in answer_result_<id>.
QString optionQuestion(int id, const QString &kind, const QString &letters, bool withUserAnswer = false)
{
    // Any kind other than "radio" gets the checkbox handler, so a misspelt kind still builds a
    // checkbox-style question.
    const QString handler = kind == QLatin1String("radio") ? QStringLiteral("selectAnswer(this)")
                                                            : QStringLiteral("selectCheckboxAnswer(this)");
    QString html = QStringLiteral("<div class=\"wk\">%1、下列说法正确的是<br/>").arg(id);
    // Five options, A to E. Each shares the name answer_<id>, so radios of one question form a
    // single group. Each gets the id opt_<id>_<letter> that the tests click.
    for (const QChar letter : QStringLiteral("ABCDE")) {
        html += QStringLiteral("<input type=\"%1\" name=\"answer_%2\" id=\"opt_%2_%3\" value=\"%3\" onclick=\"%4\"/>%3<br/>")
                    .arg(kind)
                    .arg(id)
                    .arg(letter)
                    .arg(handler);
    }
    // The verdict field starts at "error", so a test can tell whether a click rewrote it.
    html += QStringLiteral("<input type=\"hidden\" id=\"result_%1\" value=\"error\"/>").arg(id);
    // The right letters go verbatim into both the value attribute and the text. A row such as "B "
    // therefore keeps its trailing space for the exact-comparison tests.
    html += QStringLiteral("<div id=\"answer_result_%1\" value=\"%2\" style=\"display:none\">答案：%2</div>")
                .arg(id)
                .arg(letters);
    // Only examination-style tests ask for this field. The tests expect the ordinary head to leave
    // it empty and the examination head to fill it.
    if (withUserAnswer)
        html += QStringLiteral("<input type=\"hidden\" id=\"useranswer_%1\" value=\"\"/>").arg(id);
    html += QStringLiteral("</div>");
    return html;
}

QString jsQuote(const QString &text)
{
    // The text is serialised as the compact JSON object {"s":"..."}. mid(5) drops the five
    // characters {"s": and chopped(1) drops the closing brace. This leaves a quoted, escaped JSON
    // string that is also a valid script string literal. Example: ab becomes {"s":"ab"}, which
    // becomes "ab", quotes included.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("s"), text}}).toJson(QJsonDocument::Compact))
        .mid(5)
        .chopped(1);
}

} // namespace

// The private slots are the test functions QtTest runs, each _data slot supplying rows for its
// namesake. The helpers above them are plain private members, so they are not run as tests.
class TestBrowserView : public QObject
{
    Q_OBJECT

private:
    // Loads a page and waits until it is complete.
    void load(BrowserView &view, const QString &body, bool exam = false)
    {
        // The spy exists before the load starts, so a completion emitted during the call itself is
        // still counted.
        QSignalSpy complete(&view, &BrowserView::documentComplete);
        // The examination variant is chosen for exam pages. The tests show its head records the
        // candidate's pick and lacks the drop-down handler.
        if (exam)
            WBLoadHTML_Answer(&view, body);
        else
            WBLoadHTML(&view, body);
        // The wait is for a count of exactly one; a second completion would leave the condition
        // false until the time-out.
        QTRY_VERIFY_WITH_TIMEOUT(complete.count() == 1, kLoadTimeoutMs);
        QCOMPARE(view.readyState(), BrowserView::Complete);
    }

    // Runs script text in the page and returns its result.
    QVariant eval(BrowserView &view, const QString &script)
    {
        return pageValue(&view, script, kScriptTimeoutMs);
    }

    // Through the view's own attribute reader.
    QString attribute(BrowserView &view, const QString &id, const QString &name = QStringLiteral("value"))
    {
        // Shared with the callback, which may still come after a time-out.
        const auto answer = std::make_shared<std::optional<QString>>();
        // The callback holds its own copy of the shared pointer. A reply arriving after this
        // helper has returned on a time-out therefore writes into live memory, not into a dead
        // stack variable.
        view.getAttribute(id, name, [answer](const QString &value) { *answer = value; });
        // QTRY_VERIFY_WITH_TIMEOUT returns plain void on failure, which cannot compile in a
        // function returning QString. Wrapping it in a lambda confines that return, and the helper
        // goes on to yield a null string.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(answer->has_value(), kScriptTimeoutMs); }();
        // A null string results both from a time-out and from a reply that is itself null. The
        // tests show a missing attribute or element gives such a null reply.
        return answer->value_or(QString());
    }

    // Evaluates `script` until it gives `expected` or the time is up; returns the last result.
    QString evalUntil(BrowserView &view, const QString &script, const QString &expected, int timeoutMs)
    {
        QString last;
        // Polling stops early once the test has already failed, for instance when an eval inside
        // timed out. This avoids piling up repeated failures. The return value is discarded
        // because the caller compares the last result itself.
        static_cast<void>(QTest::qWaitFor([&] {
            last = eval(view, script).toString();
            return last == expected || QTest::currentTestFailed();
        }, timeoutMs));
        return last;
    }

    void click(BrowserView &view, const QString &id)
    {
        // DOM click() runs the element's handlers and default action without real mouse input, so
        // no shown window is needed. The id passes through jsQuote so any character in it stays a
        // string literal.
        eval(view, QStringLiteral("document.getElementById(%1).click()").arg(jsQuote(id)));
    }

    // Centre of an element in view coordinates, for real mouse input.
    QPoint centreOf(BrowserView &view, const QString &id)
    {
        // The script returns the element's centre as a two-number array in viewport coordinates,
        // which match the view's widget coordinates.
        const QVariantList rect =
            eval(view, QStringLiteral("(function(){var r=document.getElementById(%1).getBoundingClientRect();"
                                      "return [r.left + r.width / 2, r.top + r.height / 2];})()")
                           .arg(jsQuote(id)))
                .toList();
        // If the element is missing, the script fails or gives no two-item list, and the helper
        // returns a null point. Callers check for this with isNull().
        if (rect.size() != 2)
            return {};
        return QPoint(qRound(rect[0].toDouble()), qRound(rect[1].toDouble()));
    }

    void showView(BrowserView &view)
    {
        // A fixed size makes scrolling and click coordinates predictable.
        view.resize(800, 600);
        view.show();
        // Mouse events and scroll checks need an exposed window, so the tests wait for it before
        // going on.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

private slots:
    void showAnswerTogglesCaptionAndVisibility();
    void checkboxVerdictFollowsEveryClick();
    void radioVerdictComparesTextExactly_data();
    void radioVerdictComparesTextExactly();
    void dropDownVerdict_data();
    void dropDownVerdict();
    void examinationPagesRecordThePick_data();
    void examinationPagesRecordThePick();
    void documentSelectionIsAvailable();
    void pseudoUrlIsReportedAndPageStays_data();
    void pseudoUrlIsReportedAndPageStays();
    void questionTextQuotingTheCallStaysAsWritten();
    void anchorsAgainstTheBaseJumpWithinThePage();
    void readyStateFollowsOwnLoadsOnly();
    void relativePictureLoadsFromProgramFolder();
    void largePageLoadsCompletely();
    void scriptsWaitForTheirPage();
    void scriptsOfReplacedPageAreDropped();
    void readFromNavigationHandlerSeesPageThatAsked();
    void readBeforePagingOnSeesOldPage_data();
    void readBeforePagingOnSeesOldPage();
    void handlerMayRunModalLoopWithAnotherPage();
    void laterLoadWins();
    void attributesReadAndWrite();
    void noRequestReachesTheNetwork_data();
    void noRequestReachesTheNetwork();
    void rightClickOpensNoMenu_data();
    void rightClickOpensNoMenu();
};

void TestBrowserView::showAnswerTogglesCaptionAndVisibility()
{
    BrowserView view;
    // The inline handler passes the answer block's id as a string; the page script is expected to
    // find the block by that id.
    load(view, QStringLiteral("<div class=\"wk\">"
                              "<input type=\"button\" class=\"button\" id=\"display_answer_7\" value=\"显示答案\" "
                              "onclick='showAnswer(this,\"answer_result_7\")'/>"
                              "<div id=\"answer_result_7\" value=\"B\" style=\"display:none\">答案：B</div></div>"));
    // The computed style is used so the check holds however the script hides the block.
    const QString shown = QStringLiteral("getComputedStyle(document.getElementById('answer_result_7')).display");

    QCOMPARE(eval(view, shown).toString(), QStringLiteral("none"));
    // Three clicks show the toggle goes back and forth repeatedly, not just once. The caption is
    // read through the view's own attribute reader.
    click(view, QStringLiteral("display_answer_7"));
    QCOMPARE(attribute(view, QStringLiteral("display_answer_7")), QStringLiteral("隐藏答案"));
    QCOMPARE(eval(view, shown).toString(), QStringLiteral("block"));
    click(view, QStringLiteral("display_answer_7"));
    QCOMPARE(attribute(view, QStringLiteral("display_answer_7")), QStringLiteral("显示答案"));
    QCOMPARE(eval(view, shown).toString(), QStringLiteral("none"));
    click(view, QStringLiteral("display_answer_7"));
    QCOMPARE(attribute(view, QStringLiteral("display_answer_7")), QStringLiteral("隐藏答案"));
}

void TestBrowserView::checkboxVerdictFollowsEveryClick()
{
    BrowserView view;
    load(view, optionQuestion(31, QStringLiteral("checkbox"), QStringLiteral("AC")));
    const QString result = QStringLiteral("result_31");
    // Before any click the verdict is still the markup's initial "error".
    QCOMPARE(attribute(view, result), QStringLiteral("error"));

    // Each step is one click and the verdict expected right after it. Checked letters are compared
    // after sorting, so the order C then A still matches "AC".
    const struct
    {
        const char *option;
        const char *verdict;
    } steps[] = {
        {"opt_31_C", "error"}, // C alone
        {"opt_31_A", "right"}, // C then A: sorted "AC"
        {"opt_31_D", "error"}, // A, C, D
        {"opt_31_D", "right"}, // D unchecked again
        {"opt_31_A", "error"}, // only C left
        {"opt_31_C", "error"}, // nothing checked: the empty text
    };
    for (const auto &step : steps) {
        click(view, QString::fromLatin1(step.option));
        // The option id serves as the failure message, so a broken step is named in the output.
        QVERIFY2(attribute(view, result) == QLatin1String(step.verdict), step.option);
    }
}

// Rows show the radio verdict is a plain string equality against answer_result_5. A right answer
// of "B " never equals the picked "B", and a lower-case "b" is not folded to upper case.
void TestBrowserView::radioVerdictComparesTextExactly_data()
{
    QTest::addColumn<QString>("rightLetters");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("same letter") << QStringLiteral("B") << QStringLiteral("opt_5_B") << QStringLiteral("right");
    QTest::newRow("other letter") << QStringLiteral("B") << QStringLiteral("opt_5_C") << QStringLiteral("error");
    QTest::newRow("trailing space never matches") << QStringLiteral("B ") << QStringLiteral("opt_5_B")
                                                  << QStringLiteral("error");
    QTest::newRow("no case folding") << QStringLiteral("b") << QStringLiteral("opt_5_B") << QStringLiteral("error");
}

void TestBrowserView::radioVerdictComparesTextExactly()
{
    QFETCH(QString, rightLetters);
    QFETCH(QString, picked);
    QFETCH(QString, verdict);
    BrowserView view;
    // Question 5 is rebuilt per row with that row's right letters, and a single click decides the
    // verdict.
    load(view, optionQuestion(5, QStringLiteral("radio"), rightLetters));
    click(view, picked);
    QCOMPARE(attribute(view, QStringLiteral("result_5")), verdict);
}

void TestBrowserView::dropDownVerdict_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("right letter") << QStringLiteral("C") << QStringLiteral("right");
    QTest::newRow("wrong letter") << QStringLiteral("A") << QStringLiteral("error");
}

void TestBrowserView::dropDownVerdict()
{
    QFETCH(QString, choice);
    QFETCH(QString, verdict);
    BrowserView view;
    // The drop-down handler compares the selected value with the value attribute of the hidden
    // answer_result_88 input, here "C". The empty first option is the unpicked state.
    load(view, QStringLiteral("<select id=\"problem_88\" onchange=\"B_radio_select(this)\">"
                              "<option value=\"\"></option><option value=\"A\">A</option>"
                              "<option value=\"B\">B</option><option value=\"C\">C</option></select>"
                              "<input type=\"hidden\" id=\"result_88\" value=\"error\"/>"
                              "<input type=\"hidden\" id=\"answer_result_88\" value=\"C\"/>"));
    // Assigning .value from script fires no change event, so the event is dispatched by hand to
    // reach the onchange handler.
    eval(view, QStringLiteral("var s=document.getElementById('problem_88');s.value=%1;"
                              "s.dispatchEvent(new Event('change'));")
                   .arg(jsQuote(choice)));
    QCOMPARE(attribute(view, QStringLiteral("result_88")), verdict);
}

void TestBrowserView::examinationPagesRecordThePick_data()
{
    // Examination pages write the pick into useranswer_<id>; ordinary pages only set the verdict.
    // A null userAnswer in a row stands for "nothing written".
    QTest::addColumn<bool>("exam");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("userAnswer");
    QTest::addColumn<QString>("verdict");
    const QStringList radio{QStringLiteral("opt_9_D"), QStringLiteral("opt_9_B")};
    // Radio D then B leaves only B, which is right. Checkbox E then B leaves both checked,
    // recorded in sorted order as "BE", which is not "B".
    const QStringList boxes{QStringLiteral("opt_9_E"), QStringLiteral("opt_9_B")};
    QTest::newRow("exam radio") << true << QStringLiteral("radio") << radio << QStringLiteral("B")
                                << QStringLiteral("right");
    QTest::newRow("exam checkbox, letters sorted") << true << QStringLiteral("checkbox") << boxes
                                                   << QStringLiteral("BE") << QStringLiteral("error");
    QTest::newRow("ordinary radio writes nothing") << false << QStringLiteral("radio") << radio << QString()
                                                   << QStringLiteral("right");
    QTest::newRow("ordinary checkbox writes nothing") << false << QStringLiteral("checkbox") << boxes << QString()
                                                      << QStringLiteral("error");
}

void TestBrowserView::examinationPagesRecordThePick()
{
    QFETCH(bool, exam);
    QFETCH(QString, kind);
    QFETCH(QStringList, clicks);
    QFETCH(QString, userAnswer);
    QFETCH(QString, verdict);
    BrowserView view;
    // The right letters are "B" for every row, and the useranswer field is always present, so
    // ordinary pages are checked against a field they could write.
    load(view, optionQuestion(9, kind, QStringLiteral("B"), true), exam);
    for (const QString &id : clicks)
        click(view, id);
    // The hidden field starts with value="", so "nothing written" reads as an empty, non-null
    // string. This is why the null row value is mapped to "".
    QCOMPARE(attribute(view, QStringLiteral("useranswer_9")), userAnswer.isNull() ? QStringLiteral("") : userAnswer);
    QCOMPARE(attribute(view, QStringLiteral("result_9")), verdict);
    // The examination head has no drop-down handler; the ordinary one has.
    QCOMPARE(eval(view, QStringLiteral("typeof B_radio_select")).toString(),
             exam ? QStringLiteral("undefined") : QStringLiteral("function"));
}

void TestBrowserView::documentSelectionIsAvailable()
{
    BrowserView view;
    load(view, QStringLiteral("<p id=\"p\">可以选中吗</p>"));
    // The compatibility layer must provide document.selection. Here empty() clears the selection
    // just made through the standard API, leaving zero ranges.
    QCOMPARE(eval(view, QStringLiteral("var r=document.createRange();r.selectNodeContents(document.getElementById('p'));"
                                       "getSelection().addRange(r);document.selection.empty();"
                                       "getSelection().rangeCount"))
                 .toInt(),
             0);
    // The loaded body carries onselectstart="return false", added by the page set-up and not by
    // this markup.
    QCOMPARE(eval(view, QStringLiteral("document.body.getAttribute('onselectstart')")).toString(),
             QStringLiteral("return false"));
}

void TestBrowserView::questionTextQuotingTheCallStaysAsWritten()
{
    // Only the markup's own calls are rewritten, never the text of a question.
    BrowserView view;
    // The same call text appears three times: in a paragraph, inside a textarea and in an onclick
    // handler. Only the handler may be turned into a navigation.
    load(view, QStringLiteral("<p id=\"stem\">下列代码 window.location.href(x) 的含义是</p>"
                              "<textarea id=\"t\">window.location.href('http://a')</textarea>"
                              "<input type=\"button\" id=\"b\" onclick=\"window.location.href('http://ctfk1')\"/>"));
    QCOMPARE(eval(view, QStringLiteral("document.getElementById('stem').textContent")).toString(),
             QStringLiteral("下列代码 window.location.href(x) 的含义是"));
    QCOMPARE(eval(view, QStringLiteral("document.getElementById('t').value")).toString(),
             QStringLiteral("window.location.href('http://a')"));
    QList<QUrl> urls;
    // Cancelling keeps the page, so the paragraph and textarea can still be read afterwards.
    connect(&view, &BrowserView::beforeNavigate, this, [&](const QUrl &url, bool *cancel) {
        urls << url;
        *cancel = true;
    });
    click(view, QStringLiteral("b"));
    QTRY_COMPARE_WITH_TIMEOUT(urls.size(), 1, kScriptTimeoutMs);
    // QUrl normalises the reported address, adding the root path, hence the trailing slash.
    QCOMPARE(urls.first().toString(), QStringLiteral("http://ctfk1/"));
}

void TestBrowserView::anchorsAgainstTheBaseJumpWithinThePage()
{
    // "#point_40" resolves against the page's base address, the program
    // folder; it still means the box in this page.
    BrowserView view;
    view.resize(800, 600);
    showView(view);
    QString body;
    // Sixty blocks make the page taller than the 600-pixel view, so point_40 starts below the
    // visible area. The unquoted id with spaces around "=" is still valid markup.
    for (int i = 1; i <= 60; ++i)
        body += QStringLiteral("<div class=\"wk\" id = point_%1><p>%1、题目</p></div>").arg(i);
    load(view, body);
    QList<QUrl> reported;
    connect(&view, &BrowserView::beforeNavigate, this, [&](const QUrl &url, bool *) { reported << url; });
    QCOMPARE(eval(view, QStringLiteral("window.scrollY")).toInt(), 0);
    // The script assigns a fragment-only address, which resolves against the page's base address.
    view.execScript(QStringLiteral("function showpoint(){document.location.href = '#point_40';}showpoint();"));
    // The check passes only when the page has scrolled and the target box overlaps the visible
    // area.
    const QString inView = QStringLiteral("(function(){var r=document.getElementById('point_40').getBoundingClientRect();"
                                          "return window.scrollY>0 && r.bottom>0 && r.top<window.innerHeight;})()");
    QTRY_VERIFY_WITH_TIMEOUT(eval(view, inView).toBool(), kScriptTimeoutMs);
    // No beforeNavigate is raised, and readyState stays Complete, so the jump caused no reload.
    QVERIFY(reported.isEmpty());   // passes the page actions untouched
    QVERIFY(view.readyState() == BrowserView::Complete);
}

void TestBrowserView::pseudoUrlIsReportedAndPageStays_data()
{
    // Each row gives markup, the id to click, the handler's cancel answer and the address expected
    // in the report. Even the row that does not cancel expects the page to stay.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("reported");
    const QString favourite =
        QStringLiteral("<input type=\"button\" class=\"button\" id=\"scbt_12\" value=\"收藏本题\" "
                       "onclick=\"window.location.href('http://ctfk12')\"/>");
    QTest::newRow("href called as a function, cancelled")
        << favourite << QStringLiteral("scbt_12") << true << QStringLiteral("http://ctfk12/");
    QTest::newRow("href called as a function, not cancelled")
        << favourite << QStringLiteral("scbt_12") << false << QStringLiteral("http://ctfk12/");
    // Attribute values without quotes must still have their call turned into a navigation.
    QTest::newRow("unquoted onclick with arguments")
        << QStringLiteral("<input type=button id=scbt_12 value=1 onclick=window.location.href('http://stat3_412')>")
        << QStringLiteral("scbt_12") << true << QStringLiteral("http://stat3_412/");
    QTest::newRow("link") << QStringLiteral("<a id=\"scbt_12\" href=\"http://note12\">笔记</a>")
                          << QStringLiteral("scbt_12") << true << QStringLiteral("http://note12/");
}

void TestBrowserView::pseudoUrlIsReportedAndPageStays()
{
    QFETCH(QString, body);
    QFETCH(QString, trigger);
    QFETCH(bool, cancel);
    QFETCH(QString, reported);
    BrowserView view;
    // The marker is appended after every body so the test can confirm the same DOM survived.
    load(view, body + QStringLiteral("<div id=\"marker\" value=\"still here\"></div>"));
    const QUrl pageUrl = view.url();

    QList<QUrl> urls;
    connect(&view, &BrowserView::beforeNavigate, this, [&](const QUrl &url, bool *cancelFlag) {
        urls << url;
        *cancelFlag = cancel;
    });
    QSignalSpy complete(&view, &BrowserView::documentComplete);
    // The engine's own loadFinished is watched as well, to catch a load the view might not report.
    QSignalSpy finished(view.page(), &QWebEnginePage::loadFinished);

    click(view, trigger);
    QTRY_COMPARE_WITH_TIMEOUT(urls.size(), 1, kScriptTimeoutMs);
    QCOMPARE(urls.first().toString(), reported);

    // Same page, same DOM, and a refused navigation is no document-complete.
    QCOMPARE(attribute(view, QStringLiteral("marker")), QStringLiteral("still here"));
    QCOMPARE(view.url(), pageUrl);
    QCOMPARE(view.readyState(), BrowserView::Complete);
    QVERIFY(!view.busy());
    QCOMPARE(complete.count(), 0);
    // Any loadFinished that does arrive must report failure, meaning no other page replaced this
    // one.
    for (const QList<QVariant> &args : finished)
        QVERIFY(!args.first().toBool());
    // Checked after the attribute round trip, which gives a late duplicate report time to show up.
    QCOMPARE(urls.size(), 1);
}

void TestBrowserView::readyStateFollowsOwnLoadsOnly()
{
    BrowserView view;
    // A new view has loaded nothing and is idle.
    QCOMPARE(view.readyState(), BrowserView::Uninitialized);
    QVERIFY(!view.busy());

    QSignalSpy complete(&view, &BrowserView::documentComplete);
    // Busy is set and readyState is below Complete as soon as the call returns. This relies on the
    // enum's order, with Complete after the earlier states.
    WBLoadHTML(&view, QString());
    QVERIFY(view.busy());
    QVERIFY(view.readyState() < BrowserView::Complete);
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kLoadTimeoutMs);
    QCOMPARE(view.readyState(), BrowserView::Complete);
    QVERIFY(!view.busy());

    // An empty body still carries the head and its script.
    // (the closing CR LF of the hand-over ends up as white space in the body)
    QCOMPARE(eval(view, QStringLiteral("document.body.childElementCount + '|' + document.body.textContent.trim()"))
                 .toString(),
             QStringLiteral("0|"));
    // Even with no body content, the head script defines showAnswer and the head supplies its
    // fixed title.
    QCOMPARE(eval(view, QStringLiteral("typeof showAnswer + ',' + document.title")).toString(),
             QStringLiteral("function,无标题文档"));
}

void TestBrowserView::relativePictureLoadsFromProgramFolder()
{
    // The picture is written with a space and non-ASCII characters in its name. This checks that
    // the relative address is resolved and decoded against the program folder.
    TempProgramFolder folder;
    QVERIFY(folder.isValid());
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(folder.file(QStringLiteral("Images/题图 1.png"))));

    BrowserView view;
    load(view, QStringLiteral("<img id=\"pic\" src=\"Images/题图 1.png\"/><img id=\"missing\" src=\"Images/none.png\"/>"));
    // Pictures may finish after document-complete, so the size is polled until it reads 7x5 or the
    // load time runs out.
    QCOMPARE(evalUntil(view,
                       QStringLiteral("(function(){var i=document.getElementById('pic');"
                                      "return i.complete ? i.naturalWidth + 'x' + i.naturalHeight : 'loading';})()"),
                       QStringLiteral("7x5"), kLoadTimeoutMs),
             QStringLiteral("7x5"));
    // A missing picture gives a natural width of 0 instead of a failed load or a network request.
    QCOMPARE(eval(view, QStringLiteral("document.getElementById('missing').naturalWidth")).toInt(), 0);
}

void TestBrowserView::largePageLoadsCompletely()
{
    QString body;
    int blocks = 0;
    // The size is checked only after each batch of 1000 blocks, so the body ends just past 5 MiB
    // plus 1 KiB of UTF-8, and blocks is always a multiple of 1000.
    while (body.toUtf8().size() < 5 * 1024 * 1024 + 1024) {
        for (int i = 0; i < 1000; ++i, ++blocks) {
            body += QStringLiteral("<div class=\"wk\" id=\"q_%1\">%1、患者男，45岁，反复上腹痛3年，餐后加重。"
                                   "最可能的诊断是<br/>A．胃溃疡 B．十二指肠溃疡 C．慢性胃炎 D．胃癌 E．胆囊炎</div>\n")
                        .arg(blocks);
        }
    }
    BrowserView view;
    load(view, body);
    // Every block must arrive; a truncated delivery would give a smaller count.
    QCOMPARE(eval(view, QStringLiteral("document.getElementsByClassName('wk').length")).toInt(), blocks);
    const QString last = QString::number(blocks - 1);
    // The last block's text confirms the tail arrived intact. The <br/> adds nothing to
    // textContent, hence the joined expectation.
    QCOMPARE(eval(view, QStringLiteral("document.getElementById('q_%1').textContent").arg(last)).toString(),
             last + QStringLiteral("、患者男，45岁，反复上腹痛3年，餐后加重。最可能的诊断是"
                                   "A．胃溃疡 B．十二指肠溃疡 C．慢性胃炎 D．胃癌 E．胆囊炎"));
    // The head title still being present shows the head was not lost for a large page.
    QCOMPARE(eval(view, QStringLiteral("document.title")).toString(), QStringLiteral("无标题文档"));
}

void TestBrowserView::scriptsWaitForTheirPage()
{
    BrowserView view;
    load(view, QStringLiteral("<div id=\"x\" value=\"first page\"></div>"));

    QStringList seen;
    // While the second page loads, the read, the write, the second read and the script are queued.
    // They must run against the second page, in the order issued.
    WBLoadHTML(&view, QStringLiteral("<div id=\"x\" value=\"second page\"></div>"));
    QVERIFY(view.busy());
    view.getAttribute(QStringLiteral("x"), QStringLiteral("value"), [&](const QString &v) { seen << v; });
    view.setAttribute(QStringLiteral("x"), QStringLiteral("value"), QStringLiteral("changed"));
    view.getAttribute(QStringLiteral("x"), QStringLiteral("value"), [&](const QString &v) { seen << v; });
    view.execScript(QStringLiteral("document.getElementById('x').getAttribute('value') + '!'"),
                    [&](const QVariant &v) { seen << v.toString(); });
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 3, kLoadTimeoutMs);
    // The first read sees the freshly loaded value. The later two see the write, proving the order
    // was kept.
    QCOMPARE(seen, (QStringList{QStringLiteral("second page"), QStringLiteral("changed"), QStringLiteral("changed!")}));
}

void TestBrowserView::scriptsOfReplacedPageAreDropped()
{
    BrowserView view;
    QSignalSpy complete(&view, &BrowserView::documentComplete);
    bool calledBack = false;
    // Page A is still loading when the script and read are queued, and page B replaces it before
    // they can run.
    WBLoadHTML(&view, QStringLiteral("<div id=\"x\" value=\"page A\"></div>"));
    view.execScript(QStringLiteral("document.getElementById('x').setAttribute('value','meant for A')"));
    view.getAttribute(QStringLiteral("x"), QStringLiteral("value"), [&](const QString &) { calledBack = true; });
    WBLoadHTML(&view, QStringLiteral("<div id=\"x\" value=\"page B\"></div>"));
    // Waiting for at least one completion, then reading an attribute, gives a stray completion of
    // A time to arrive. The final count of one then shows A never completed.
    QTRY_VERIFY_WITH_TIMEOUT(complete.count() >= 1, kLoadTimeoutMs);
    QCOMPARE(attribute(view, QStringLiteral("x")), QStringLiteral("page B"));
    // The read queued for A never calls back, not even with B's value.
    QVERIFY(!calledBack);
    QCOMPARE(complete.count(), 1);
}

void TestBrowserView::readFromNavigationHandlerSeesPageThatAsked()
{
    BrowserView view;
    // Clicking opt_21_A sets the verdict to "right". The next button then raises the navigation
    // whose handler reads that verdict.
    load(view, optionQuestion(21, QStringLiteral("radio"), QStringLiteral("A"))
                   + QStringLiteral("<input type=\"button\" id=\"next\" onclick=\"window.location.href('http://stat1_21')\"/>"));

    QString verdict;
    bool read = false;
    connect(&view, &BrowserView::beforeNavigate, this, [&](const QUrl &url, bool *cancel) {
        *cancel = true;
        // Every navigation is cancelled, but only the expected host triggers the read and the new
        // load.
        if (url.host() != QLatin1String("stat1_21"))
            return;
        view.getAttribute(QStringLiteral("result_21"), QStringLiteral("value"), [&](const QString &v) {
            verdict = v;
            read = true;
        });
        // The handler pages on at once; the read still belongs to the page that asked.
        WBLoadHTML(&view, QStringLiteral("<input type=\"hidden\" id=\"result_21\" value=\"next page\"/>"));
    });
    QSignalSpy complete(&view, &BrowserView::documentComplete);
    click(view, QStringLiteral("opt_21_A"));
    click(view, QStringLiteral("next"));
    QTRY_VERIFY_WITH_TIMEOUT(read, kScriptTimeoutMs);
    QCOMPARE(verdict, QStringLiteral("right"));
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kLoadTimeoutMs);
    // Once the new page is complete, reads reach it, so the read inside the handler did not stall
    // the view.
    QCOMPARE(attribute(view, QStringLiteral("result_21")), QStringLiteral("next page"));
}

void TestBrowserView::readBeforePagingOnSeesOldPage_data()
{
    QTest::addColumn<QString>("context");
    // Rows run the same read-then-load sequence directly, from a queued call and from a timer.
    // This covers being inside and outside the current event's processing.
    QTest::newRow("called directly") << QStringLiteral("direct");
    QTest::newRow("from a queued call") << QStringLiteral("queued");
    QTest::newRow("from a timer") << QStringLiteral("timer");
}

void TestBrowserView::readBeforePagingOnSeesOldPage()
{
    QFETCH(QString, context);
    BrowserView view;
    load(view, optionQuestion(4, QStringLiteral("checkbox"), QStringLiteral("BD"), true), true);
    // Clicking D then B records "BD" in sorted order, which is also the right answer.
    click(view, QStringLiteral("opt_4_D"));
    click(view, QStringLiteral("opt_4_B"));

    // Read the candidate's answer and page on straight away, as the
    // examination window does.
    QStringList answers;
    QStringList answersWhenHandedOver;
    QSignalSpy complete(&view, &BrowserView::documentComplete);
    const auto pageOn = [&] {
        view.getAttribute(QStringLiteral("useranswer_4"), QStringLiteral("value"),
                          [&](const QString &v) { answers << v; });
        // The next page deliberately contains a useranswer_4 field with another value. A read that
        // reached it would report "next" instead of "BD".
        WBLoadHTML_Answer(&view, optionQuestion(5, QStringLiteral("radio"), QStringLiteral("A"), true)
                                     + QStringLiteral("<input type=\"hidden\" id=\"useranswer_4\" value=\"next\"/>"));
        // The snapshot is taken the moment the load call returns, so it shows whether the read's
        // answer was delivered before the hand-over.
        answersWhenHandedOver = answers;
    };
    if (context == QLatin1String("direct"))
        pageOn();
    else if (context == QLatin1String("queued"))
        QMetaObject::invokeMethod(this, pageOn, Qt::QueuedConnection);
    else
        QTimer::singleShot(10, this, pageOn);
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kLoadTimeoutMs);
    // Delivered before the next page was handed over, and only once.
    QCOMPARE(answersWhenHandedOver, QStringList{QStringLiteral("BD")});
    QCOMPARE(answers, QStringList{QStringLiteral("BD")});
    // The next page starts with its own empty pick.
    QCOMPARE(attribute(view, QStringLiteral("useranswer_5")), QStringLiteral(""));
}

// The note and error-report dialogs are modal and show a page of their own;
// they are opened from a navigation handler.
void TestBrowserView::handlerMayRunModalLoopWithAnotherPage()
{
    BrowserView view;
    load(view, QStringLiteral("<input type=\"button\" id=\"n\" onclick=\"window.location.href('http://note3')\"/>"));
    QString dialogPage;
    connect(&view, &BrowserView::beforeNavigate, this, [&](const QUrl &, bool *cancel) {
        *cancel = true;
        // The dialog's view and event loop live only inside the handler, so the handler does not
        // return until the dialog page has been read or the loop is stopped.
        BrowserView dialogView;
        QEventLoop modal;
        // The dialog's page is read on completion, and the modal loop quits only when that reply
        // arrives.
        connect(&dialogView, &BrowserView::documentComplete, &modal, [&] {
            dialogView.getAttribute(QStringLiteral("t"), QStringLiteral("value"), [&](const QString &v) {
                dialogPage = v;
                modal.quit();
            });
        });
        // A safety timer ends the modal loop after the load limit, so a broken dialog cannot hang
        // the test.
        QTimer::singleShot(kLoadTimeoutMs, &modal, &QEventLoop::quit);
        WBLoadHTML(&dialogView, QStringLiteral("<input type=\"hidden\" id=\"t\" value=\"笔记\"/>"));
        // The nested loop runs inside the first view's navigation handler; both views must keep
        // working while it spins.
        modal.exec();
    });
    click(view, QStringLiteral("n"));
    QTRY_COMPARE_WITH_TIMEOUT(dialogPage, QStringLiteral("笔记"), kLoadTimeoutMs);
}

void TestBrowserView::laterLoadWins()
{
    BrowserView view;
    load(view, QStringLiteral("<div id=\"x\" value=\"0\"></div>"));
    // A load started while an earlier one waits for a running read replaces it.
    QSignalSpy complete(&view, &BrowserView::documentComplete);
    bool nested = false;
    // The read is queued on a page that is already complete. Its callback starts a further load.
    view.getAttribute(QStringLiteral("x"), QStringLiteral("value"), [&](const QString &) {
        nested = true;
        WBLoadHTML(&view, QStringLiteral("<div id=\"x\" value=\"later\"></div>"));
    });
    WBLoadHTML(&view, QStringLiteral("<div id=\"x\" value=\"earlier\"></div>"));
    // This is already true when the outer load call returns, so that call delivered the pending
    // read before going on.
    QVERIFY(nested);
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kLoadTimeoutMs);
    QCOMPARE(attribute(view, QStringLiteral("x")), QStringLiteral("later"));
    // Deliveries come in order: a stray completion of the replaced page would
    // have arrived before the answer of this read.
    QCOMPARE(complete.count(), 1);
}

void TestBrowserView::attributesReadAndWrite()
{
    BrowserView view;
    load(view, QStringLiteral("<div id=\"d\" value=\"收藏本题\" title=\"\"></div><input id=\"i\" type=\"button\" value=\"x\"/>"));
    QCOMPARE(attribute(view, QStringLiteral("d")), QStringLiteral("收藏本题"));
    // An empty attribute reads as an empty but non-null string. A missing attribute or missing
    // element reads as null, so callers can tell them apart.
    QVERIFY(attribute(view, QStringLiteral("d"), QStringLiteral("title")).isEmpty());
    QVERIFY(!attribute(view, QStringLiteral("d"), QStringLiteral("title")).isNull());
    QVERIFY(attribute(view, QStringLiteral("d"), QStringLiteral("lang")).isNull());
    QVERIFY(attribute(view, QStringLiteral("nonexistent")).isNull());

    // Quotes, a closing script tag, a backslash and a newline together check that the written
    // value reaches the page unaltered and is not parsed as script or markup.
    const QString awkward = QStringLiteral("取消收藏 \"quoted\" 'single' </script> \\ \n");
    view.setAttribute(QStringLiteral("d"), QStringLiteral("value"), awkward);
    QCOMPARE(attribute(view, QStringLiteral("d")), awkward);
    view.setAttribute(QStringLiteral("i"), QStringLiteral("value"), QStringLiteral("取消收藏"));
    // On the input, writing the value attribute also shows up in its value property.
    QCOMPARE(eval(view, QStringLiteral("document.getElementById('i').value")).toString(), QStringLiteral("取消收藏"));
    view.setAttribute(QStringLiteral("nonexistent"), QStringLiteral("value"), QStringLiteral("x")); // no effect, no error
    // Writing to a missing element leaves the other element's value as it was.
    QCOMPARE(attribute(view, QStringLiteral("d")), awkward);
}

void TestBrowserView::noRequestReachesTheNetwork_data()
{
    QTest::addColumn<QString>("body");
    // The action is either a real mouse click at an element's centre, a DOM click, or script text
    // to run.
    QTest::addColumn<QString>("action");   // "mouse:<id>", "click:<id>" or script text
    QTest::addColumn<QString>("evidence"); // "navigation", "blocked" or a script that must give true
    // The port is not known until the server listens, so rows carry a placeholder that the test
    // replaces.
    const QString server = QStringLiteral("http://127.0.0.1:%PORT%");
    QTest::newRow("link, real mouse click")
        << QStringLiteral("<a id=\"a\" href=\"%1/link\" style=\"font-size:40px\">链接</a>").arg(server)
        << QStringLiteral("mouse:a") << QStringLiteral("navigation");
    QTest::newRow("form submit")
        << QStringLiteral("<form action=\"%1/form\" method=\"post\"><input name=\"q\" value=\"1\"/>"
                          "<input type=\"submit\" id=\"s\"/></form>")
               .arg(server)
        << QStringLiteral("click:s") << QStringLiteral("navigation");
    QTest::newRow("pseudo-url action not cancelled")
        << QStringLiteral("<input type=\"button\" id=\"b\" onclick=\"window.location.href('%1/ctfk12')\"/>").arg(server)
        << QStringLiteral("click:b") << QStringLiteral("navigation");
    QTest::newRow("window.open")
        << QStringLiteral("<input type=\"button\" id=\"b\" onclick=\"window.opened = window.open('%1/popup')\"/>")
               .arg(server)
        << QStringLiteral("click:b") << QStringLiteral("window.opened === null");
    // The action "1" is script that does nothing; the frame in the markup is the request under
    // test, and the evidence is that the frame element is still there.
    QTest::newRow("frame") << QStringLiteral("<iframe src=\"%1/frame\"></iframe>").arg(server) << QStringLiteral("1")
                           << QStringLiteral("document.getElementsByTagName('iframe').length === 1");
    // With an empty body, the picture, fetch and prefetch requests are made purely from script;
    // the view must report them as blocked.
    QTest::newRow("picture") << QString() << QStringLiteral("var i=new Image();i.src='%1/pic.png';document.body.appendChild(i);").arg(server)
                             << QStringLiteral("blocked");
    QTest::newRow("fetch") << QString() << QStringLiteral("fetch('%1/data').catch(function(){});").arg(server)
                           << QStringLiteral("blocked");
    QTest::newRow("prefetch link")
        << QString()
        << QStringLiteral("var l=document.createElement('link');l.rel='prefetch';l.href='%1/pre';"
                          "document.head.appendChild(l);")
               .arg(server)
        << QStringLiteral("blocked");
}

void TestBrowserView::noRequestReachesTheNetwork()
{
    QFETCH(QString, body);
    QFETCH(QString, action);
    QFETCH(QString, evidence);

    // A real loopback server on a free port makes any request that escapes the view visible as a
    // connection.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QSignalSpy connections(&server, &QTcpServer::newConnection);
    const QString port = QString::number(server.serverPort());
    body.replace(QLatin1String("%PORT%"), port);
    action.replace(QLatin1String("%PORT%"), port);

    BrowserView view;
    // The view is shown for every row, though only the mouse row needs a window for real input.
    showView(view);
    QList<QUrl> navigations;
    connect(&view, &BrowserView::beforeNavigate, this, [&](const QUrl &url, bool *) { navigations << url; });
    QSignalSpy blocked(&view, &BrowserView::requestBlocked);
    load(view, body);

    if (action.startsWith(QLatin1String("mouse:"))) {
        const QPoint at = centreOf(view, action.mid(6));
        QVERIFY(!at.isNull());
        // Mouse events go to the focus proxy, the widget that receives the page's input, not to
        // the view itself.
        QWidget *target = view.focusProxy();
        QVERIFY(target);
        // The pointer is moved onto the link first, so the press and release land on it just as
        // with a real user.
        QTest::mouseMove(target, at);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    } else if (action.startsWith(QLatin1String("click:"))) {
        click(view, action.mid(6));
    } else {
        eval(view, action);
    }

    // Wait until the view has dealt with the action (or the server was reached),
    // then give a stray request every chance to arrive before looking.
    const bool byNavigation = evidence == QLatin1String("navigation");
    const bool byBlocking = evidence == QLatin1String("blocked");
    // For script-checked rows the last term is true at once, so there is no wait. For the other
    // rows the wait ends at the expected report or at a server connection.
    QTRY_VERIFY_WITH_TIMEOUT(connections.count() > 0 || (byNavigation && !navigations.isEmpty())
                                 || (byBlocking && !blocked.isEmpty()) || (!byNavigation && !byBlocking),
                             kScriptTimeoutMs);
    // A further second lets a late request arrive. Either a connection signal or a pending
    // connection fails the test.
    QVERIFY2(!QTest::qWaitFor([&] { return !connections.isEmpty() || server.hasPendingConnections(); }, 1000),
             "the page reached the server");

    // The reported or blocked address must point at this server, so an unrelated report cannot
    // satisfy the check.
    const QString authority = QStringLiteral("127.0.0.1:") + port;
    if (byNavigation) {
        QCOMPARE(navigations.size(), 1);
        QCOMPARE(navigations.first().authority(), authority);
    } else if (byBlocking) {
        QVERIFY(!blocked.isEmpty());
        QCOMPARE(blocked.first().first().toUrl().authority(), authority);
    } else {
        QVERIFY(eval(view, evidence).toBool());
    }
    // Whatever happened, the loaded page is still the current document and complete.
    QCOMPARE(view.readyState(), BrowserView::Complete);
}

void TestBrowserView::rightClickOpensNoMenu_data()
{
    QTest::addColumn<bool>("defaultPolicy");
    QTest::addColumn<bool>("menuExpected");
    // The first row shows that this test would see a menu if one opened.
    QTest::newRow("control: engine's default menu") << true << true;
    QTest::newRow("browser view") << false << false;
}

void TestBrowserView::rightClickOpensNoMenu()
{
    QFETCH(bool, defaultPolicy);
    QFETCH(bool, menuExpected);
    BrowserView view;
    if (defaultPolicy)
        view.setContextMenuPolicy(Qt::DefaultContextMenu);
    showView(view);
    load(view, QStringLiteral("<p id=\"p\" style=\"font-size:40px\">右键</p>"));
    const QPoint at = centreOf(view, QStringLiteral("p"));
    QVERIFY(!at.isNull());
    QTest::mouseClick(view.focusProxy(), Qt::RightButton, {}, at);
    // A menu counts if it is the active popup or any QMenu child of the view.
    const auto menuOpen = [&] { return QApplication::activePopupWidget() || !view.findChildren<QMenu *>().isEmpty(); };
    if (menuExpected) {
        QTRY_VERIFY_WITH_TIMEOUT(menuOpen(), kScriptTimeoutMs);
        // The control row's menu is closed so it cannot affect later tests.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    } else {
        // One second of waiting must pass without any menu appearing.
        QVERIFY(!QTest::qWaitFor(menuOpen, 1000));
    }
}

int main(int argc, char *argv[])
{
    // This call comes before the QApplication is created. Qt WebEngine only accepts custom URL
    // schemes registered before the application object exists.
    registerPageScheme();
    QApplication app(argc, argv);
    TestBrowserView test;
    // qExec runs the private slots in the order declared, forwarding the command line so single
    // tests or rows can be selected.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pages_browserview.moc"
