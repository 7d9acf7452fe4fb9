// Keyboard practice, recite mode, text size and night mode in the practice
// window, with its real web view; and the practice history its answers leave.
#include "pages/view/BrowserView.h"
#include "pages/view/KeyboardPractice.h"
#include "pages/view/ReadingComfort.h"
#include "practice/ChapterWindow.h"
#include "practice/ProblemForm.h"
#include "practice/ProgressPanel.h"
#include "shell/DialogSeam.h"
#include "store/DataModule.h"
#include "store/PracticeHistory.h"
#include "support/FixtureBank.h"
#include "support/PageScript.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Upper bound for each polled wait; key handling runs in the page and reaches the panel later.
constexpr int kTimeoutMs = 20000;

QString shown(BrowserView *view, const QString &id)
{
    // Returns the element's inline style.display as text. "none" means hidden; an empty string
    // means no inline value, which is what recite mode leaves on shown answers.
    return pageText(view, QStringLiteral("document.getElementById('%1').style.display").arg(id));
}

// The panel's colours, one letter a button: R right, W wrong, - not answered.
QString panelStates(const ProgressPanel *panel)
{
    // Builds one letter per button from 1 to total; for example, question 1 right and the rest
    // untouched gives "R--".
    QString states;
    for (int i = 1; i <= panel->total(); ++i) {
        const ProgressButton::State s = panel->button(i)->state();
        states += s == ProgressButton::Right ? QLatin1Char('R') : s == ProgressButton::Wrong ? QLatin1Char('W') : QLatin1Char('-');
    }
    return states;
}

} // namespace

// Drives the practice window by keys and by its comfort buttons, and reads the results back from
// the page, the panel, the settings file and the history table.
class TestStudyComforts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // All QSettings user-scope INI files go into this temporary folder for the whole run. Zoom
        // and night mode then persist there and not in the real user's settings.
        QVERIFY(m_settings.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }
    void init()
    {
        // A fresh bank for each test function, so history and favourite rows start empty.
        m_program = std::make_unique<ProgramOnBank>();
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TFrm_Problem *>(w))
                delete w;
        m_program.reset();
        // ReadingComfort is a shared instance that outlives each test, so night mode and zoom are
        // put back here. Otherwise one test's settings would carry into the next.
        ReadingComfort::instance()->setNightMode(false);
        ReadingComfort::instance()->resetZoom();
    }

    // Each row: a chapter, where the keys are pressed (the page, or the
    // progress panel, which hands them on), the keys, and what follows.
    void keysActOnTheCurrentQuestion_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("treeId");
        QTest::addColumn<bool>("inPanel");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("answerShown");   // question id whose answer is shown, or ""
        QTest::addColumn<QString>("favourite");     // caption of scbt_1 afterwards

        // Keys are comma-separated: R and L are the arrows, "space" and "enter" are those keys,
        // and anything else is typed as a character. For example, "k,k,k,k" from question 1 stops
        // at 3, the last question, and "k,k,e" reaches question 3 and then changes nothing.
        QTest::newRow("nothing pressed: question 1 is current") << 1 << 103 << false << "" << 1 << "---" << "" << "收藏本题";
        QTest::newRow("K goes on") << 1 << 103 << false << "k" << 2 << "---" << "" << "收藏本题";
        QTest::newRow("Right, Right, Left") << 1 << 103 << false << "R,R,L" << 2 << "---" << "" << "收藏本题";
        QTest::newRow("J at the first question stays") << 1 << 103 << false << "j" << 1 << "---" << "" << "收藏本题";
        QTest::newRow("K past the last stays") << 1 << 103 << false << "k,k,k,k" << 3 << "---" << "" << "收藏本题";
        QTest::newRow("B answers question 1 right") << 1 << 103 << false << "b" << 1 << "R--" << "" << "收藏本题";
        QTest::newRow("1 is A: wrong") << 1 << 103 << false << "1" << 1 << "W--" << "" << "收藏本题";
        QTest::newRow("wrong, then right") << 1 << 103 << false << "a,b" << 1 << "R--" << "" << "收藏本题";
        QTest::newRow("K then C answers question 2") << 1 << 103 << false << "k,c" << 2 << "-R-" << "" << "收藏本题";
        QTest::newRow("a letter without an option does nothing") << 1 << 103 << false << "k,k,e" << 3 << "---" << "" << "收藏本题";
        QTest::newRow("Space shows the answer") << 1 << 103 << false << "space" << 1 << "---" << "1" << "收藏本题";
        QTest::newRow("Space twice hides it again") << 1 << 103 << false << "space,space" << 1 << "---" << "" << "收藏本题";
        QTest::newRow("F adds the favourite") << 1 << 103 << false << "f" << 1 << "---" << "" << "取消收藏";
        // Multiple choice is judged on Enter, which also moves to question 2. Pressing a letter
        // twice unticks it, so A, C, C leaves A alone, wrong, on question 1.
        QTest::newRow("multiple choice: A, C, Enter") << 2 << 101 << false << "a,c,enter" << 2 << "R-" << "" << "收藏本题";
        QTest::newRow("multiple choice: A, Enter leaves it wrong") << 2 << 101 << false << "a,enter" << 2 << "W-" << "" << "收藏本题";
        QTest::newRow("multiple choice: A, C, C unticks") << 2 << 101 << false << "a,c,c" << 1 << "W-" << "" << "收藏本题";
        // Keys pressed in the panel reach the page. K then B marks question 2 Wrong, while C alone
        // on it marks it Right in the row above.
        QTest::newRow("panel: K and B reach the page") << 1 << 103 << true << "k,b" << 2 << "-W-" << "" << "收藏本题";
        QTest::newRow("panel: Right, Space") << 1 << 103 << true << "R,space" << 2 << "---" << "2" << "收藏本题";
        // The shared-stem chapter (code 3, tree 201) has five panel buttons. "-" in the last
        // column skips the page checks for it.
        QTest::newRow("shared stems: K, A") << 3 << 201 << false << "k,a" << 2 << "-W---" << "-" << "-";
    }
    void keysActOnTheCurrentQuestion()
    {
        QFETCH(int, code);
        QFETCH(int, treeId);
        QFETCH(bool, inPanel);
        QFETCH(QString, keys);
        QFETCH(int, current);
        QFETCH(QString, panel);
        QFETCH(QString, answerShown);
        QFETCH(QString, favourite);

        TFrm_Problem *window = openChapterWindow(code, treeId);
        // Waits until the panel shows question 1 as current, so the page has marked a current
        // question before any key is sent.
        QTRY_COMPARE_WITH_TIMEOUT(window->ScrollBox1->current(), 1, kTimeoutMs);
        // Page keys go to the view's focus proxy, the widget that receives its key events. Panel
        // keys go to ScrollBox1, which passes them on.
        QWidget *target = inPanel ? static_cast<QWidget *>(window->ScrollBox1) : window->wb1->focusProxy();
        QVERIFY(target);
        target->setFocus();
        for (const QString &key : keys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            press(target, key);
            // One key at a time, as a person types: each has taken effect.
            QTest::qWait(0);
            QVERIFY(QTest::qWaitFor([&] { return programWorldValue(window->wb1, QStringLiteral("1")).toString() == QLatin1String("1"); },
                                    kTimeoutMs));
        }
        QTRY_COMPARE_WITH_TIMEOUT(window->ScrollBox1->current(), current, kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(panelStates(window->ScrollBox1), panel, kTimeoutMs);
        if (favourite == QLatin1String("-"))
            return; // the group page's ids are its own; the panel says enough
        QTRY_COMPARE_WITH_TIMEOUT(pageAttribute(window->wb1, QStringLiteral("scbt_1")), favourite, kTimeoutMs);
        // Only answers 1 and 2 are inspected. Each must be hidden unless its id equals
        // answerShown, so an empty answerShown means both are hidden.
        for (const QString &id : {QStringLiteral("1"), QStringLiteral("2")}) {
            const bool visible = shown(window->wb1, QStringLiteral("answer_result_") + id) != QLatin1String("none");
            QCOMPARE(visible, answerShown == id);
        }
        // The page marks the current question: the marker lies over its box.
        if (code != 3) {
            // The lumora-current marker's box must enclose point_<current>'s box on all four
            // sides. 'missing' reports that either element is absent.
            const QString inside = pageText(window->wb1, QStringLiteral(
                "(function(){var m=document.getElementById('lumora-current'),b=document.getElementById('point_%1');"
                "if(!m||!b)return 'missing';var r=m.getBoundingClientRect(),q=b.getBoundingClientRect();"
                "return r.top<=q.top&&r.bottom>=q.bottom&&r.left<=q.left&&r.right>=q.right?'yes':'no';})()")
                                           .arg(current));
            QCOMPARE(inside, QStringLiteral("yes"));
        }
    }

    // In a low window the answer opens below the fold; Space brings it up.
    void spaceBringsTheShownAnswerIntoView()
    {
        TFrm_Problem *window = openChapterWindow(1, 103);
        // A height of 360 leaves too little room to show question 1's answer without scrolling.
        window->resize(window->width(), 360);
        QTRY_COMPARE_WITH_TIMEOUT(window->ScrollBox1->current(), 1, kTimeoutMs);
        // The page learns of the new height a moment later.
        QTRY_VERIFY_WITH_TIMEOUT(pageText(window->wb1, QStringLiteral("String(window.innerHeight)")).toInt() < 320,
                                 kTimeoutMs);
        window->wb1->focusProxy()->setFocus();
        press(window->wb1->focusProxy(), QStringLiteral("space"));
        // On failure the script returns the box edges, the viewport height and the scroll offset,
        // so the timeout message shows where the answer ended up.
        QTRY_COMPARE_WITH_TIMEOUT(pageText(window->wb1, QStringLiteral(
                                      "(function(){var r=document.getElementById('answer_result_1').getBoundingClientRect();"
                                      "return r.height>0&&r.top>=0&&r.bottom<=window.innerHeight?'in view':[r.top,r.bottom,window.innerHeight,window.scrollY].join();})()")),
                                  QStringLiteral("in view"), kTimeoutMs);
    }

    void theKeyHelpLineListsTheKeys()
    {
        TFrm_Problem *window = openChapterWindow(1, 103);
        // ? adds a lumora-keyhelp element to the page. Each item of helpText, split on U+3000 (the
        // ideographic space), must appear in its text.
        press(window->wb1->focusProxy(), QStringLiteral("?"));
        QTRY_VERIFY_WITH_TIMEOUT(pageText(window->wb1, QStringLiteral("String(!!document.getElementById('lumora-keyhelp'))"))
                                     == QLatin1String("true"), kTimeoutMs);
        const QString line = pageText(window->wb1, QStringLiteral("document.getElementById('lumora-keyhelp').textContent"));
        for (const QString &item : KeyboardPractice::helpText().split(QChar(0x3000)))
            QVERIFY2(line.contains(item), qPrintable(item));
        // Pins one item so the help keeps listing J as the key for the previous question.
        QVERIFY(KeyboardPractice::helpText().contains(QStringLiteral("←/J 上一题")));
        // btnKeys hides the help line again by removing the element.
        QTest::mouseClick(window->btnKeys, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(pageText(window->wb1, QStringLiteral("String(!!document.getElementById('lumora-keyhelp'))")),
                                  QStringLiteral("false"), kTimeoutMs);
    }

    void typingIntoATextBoxStaysThere()
    {
        // The code 6 chapter on tree 203 has a textarea. Focusing it inside the page makes k, f
        // and a plain typing.
        TFrm_Problem *window = openChapterWindow(6, 203);
        pageText(window->wb1, QStringLiteral("document.querySelector('textarea').focus();'ok'"));
        window->wb1->focusProxy()->setFocus();
        for (const QString &key : {QStringLiteral("k"), QStringLiteral("f"), QStringLiteral("a")})
            press(window->wb1->focusProxy(), key);
        QTRY_COMPARE_WITH_TIMEOUT(pageText(window->wb1, QStringLiteral("document.querySelector('textarea').value")),
                                  QStringLiteral("kfa"), kTimeoutMs);
        // F did not act as the favourite key while the textarea held focus.
        QCOMPARE(pageAttribute(window->wb1, QStringLiteral("scbt_1")), QStringLiteral("收藏本题"));
    }

    void reciteModeShowsEveryAnswerAndKeepsTheProgress()
    {
        TFrm_Problem *window = openChapterWindow(1, 103);
        // B answers question 1 right before recite mode starts, to show that the progress survives
        // the switch.
        press(window->wb1->focusProxy(), QStringLiteral("b"));
        QTRY_COMPARE_WITH_TIMEOUT(panelStates(window->ScrollBox1), QStringLiteral("R--"), kTimeoutMs);

        // Recite mode takes effect at once on the window; the page follows asynchronously.
        QTest::mouseClick(window->btnRecite, Qt::LeftButton);
        QVERIFY(window->isReciting());
        for (const QString &id : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
            // While reciting, every answer block has no inline display (empty, not "none"), and
            // each toggle button reads 隐藏答案.
            QTRY_COMPARE_WITH_TIMEOUT(shown(window->wb1, QStringLiteral("answer_result_") + id), QString(), kTimeoutMs);
            QCOMPARE(pageAttribute(window->wb1, QStringLiteral("display_answer_") + id), QStringLiteral("隐藏答案"));
        }
        QVERIFY(pageText(window->wb1, QStringLiteral("document.getElementById('answer_result_1').innerText"))
                    .contains(QStringLiteral("答案解析：因为乙")));
        // Options rest while reciting: a letter answers nothing.
        press(window->wb1->focusProxy(), QStringLiteral("k"));
        press(window->wb1->focusProxy(), QStringLiteral("c"));
        // K still moves to question 2, but C there answers nothing while reciting, so the panel
        // stays R--.
        QTRY_COMPARE_WITH_TIMEOUT(window->ScrollBox1->current(), 2, kTimeoutMs);
        QCOMPARE(panelStates(window->ScrollBox1), QStringLiteral("R--"));

        // Leaving recite mode hides every answer again and restores the 显示答案 captions.
        QTest::mouseClick(window->btnRecite, Qt::LeftButton);
        QVERIFY(!window->isReciting());
        for (const QString &id : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
            QTRY_COMPARE_WITH_TIMEOUT(shown(window->wb1, QStringLiteral("answer_result_") + id), QStringLiteral("none"),
                                      kTimeoutMs);
            QCOMPARE(pageAttribute(window->wb1, QStringLiteral("display_answer_") + id), QStringLiteral("显示答案"));
        }
        // What was picked stays picked, and the panel keeps its colours.
        QCOMPARE(pageText(window->wb1, QStringLiteral("String(document.getElementById('answer_select_2').checked)")),
                 QStringLiteral("true"));
        QCOMPARE(pageAttribute(window->wb1, QStringLiteral("result_1")), QStringLiteral("right"));
        QCOMPARE(panelStates(window->ScrollBox1), QStringLiteral("R--"));
        // Options work again: C answers question 2 right.
        press(window->wb1->focusProxy(), QStringLiteral("c"));
        QTRY_COMPARE_WITH_TIMEOUT(panelStates(window->ScrollBox1), QStringLiteral("RR-"), kTimeoutMs);
    }

    void textSizeAndNightModeSurviveARestartAndLeaveTheMarkup()
    {
        TFrm_Problem *first = openChapterWindow(1, 103);
        // The markup and the viewport width at zoom 1.0, kept for comparison after the restart.
        const QString document = first->wb1->documentText();
        const double plainWidth = pageText(first->wb1, QStringLiteral("window.innerWidth")).toDouble();
        // Ctrl with "=" and with "+" as typed on most layouts (Shift held).
        QTest::keyClick(first->wb1->focusProxy(), Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(first->wb1->focusProxy(), Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ReadingComfort::instance()->zoomFactor(), 1.25);
        QTest::mouseClick(first->btnNight, Qt::LeftButton);
        QVERIFY(ReadingComfort::instance()->nightMode());
        // Night mode paints the body rgb(29, 34, 40) in the live page.
        QTRY_COMPARE_WITH_TIMEOUT(pageText(first->wb1, QStringLiteral("getComputedStyle(document.body).backgroundColor")),
                                  QStringLiteral("rgb(29, 34, 40)"), kTimeoutMs);
        delete first;

        // A restart: the settings are read again from the user's file.
        delete ReadingComfort::instance();
        // Reads the file directly under the organisation and application name "Lumora", proving
        // that reading/zoom and reading/night were written.
        QSettings stored(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lumora"), QStringLiteral("Lumora"));
        QCOMPARE(stored.value(QStringLiteral("reading/zoom")).toDouble(), 1.25);
        QCOMPARE(stored.value(QStringLiteral("reading/night")).toBool(), true);
        QCOMPARE(ReadingComfort::instance()->zoomFactor(), 1.25);
        QVERIFY(ReadingComfort::instance()->nightMode());

        // The new window starts with the night button checked and the view at zoom 1.25.
        // innerWidth shrinks by that factor: a plain width of 1000 would read 800.
        TFrm_Problem *second = openChapterWindow(1, 103);
        QVERIFY(second->btnNight->isChecked());
        QCOMPARE(second->wb1->zoomFactor(), 1.25);
        QTRY_COMPARE_WITH_TIMEOUT(pageText(second->wb1, QStringLiteral("window.innerWidth")).toDouble(),
                                  std::round(plainWidth / 1.25), kTimeoutMs);
        QCOMPARE(pageText(second->wb1, QStringLiteral("getComputedStyle(document.body).backgroundColor")),
                 QStringLiteral("rgb(29, 34, 40)"));
        // Pictures keep their colours; the markup handed over is as built.
        QCOMPARE(second->wb1->documentText(), document);
        QVERIFY(!document.contains(QStringLiteral("lumora")));
        // Ctrl+0 returns the factor to 1.0 and the width to its plain value.
        QTest::keyClick(second->wb1->focusProxy(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(ReadingComfort::instance()->zoomFactor(), 1.0);
        QTRY_COMPARE_WITH_TIMEOUT(pageText(second->wb1, QStringLiteral("window.innerWidth")).toDouble(), plainWidth, kTimeoutMs);
        QTest::mouseClick(second->btnNight, Qt::LeftButton);
        // With night mode off, the body background is transparent again, the page's own default.
        QTRY_COMPARE_WITH_TIMEOUT(pageText(second->wb1, QStringLiteral("getComputedStyle(document.body).backgroundColor")),
                                  QStringLiteral("rgba(0, 0, 0, 0)"), kTimeoutMs);
    }

    void answersGoIntoThePracticeHistory()
    {
        TFrm_Problem *window = openChapterWindow(1, 103);
        // Question 1 wrong (A), then right (B); question 2 wrong (A).
        const struct { const char *key; const char *panel; } steps[] = {{"a", "W--"}, {"b", "R--"}, {"k", "R--"}, {"a", "RW-"}};
        for (const auto &step : steps) {
            press(window->wb1->focusProxy(), QLatin1String(step.key));
            QTRY_COMPARE_WITH_TIMEOUT(panelStates(window->ScrollBox1), QLatin1String(step.panel), kTimeoutMs);
        }
        // The history is read after the window closes.
        window->close();
        const QVector<QVariantList> rows = Dm_Sqlite->UniConnection_Lm.selectRows(QStringLiteral(
            "select LEVEL_ID, LEVEL_TYPE, TREE_ID, IF_RIGHT, ANSWER_DATE from TBL_PRACTICE_HISTORY order by HISTORY_ID"));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // One row per answer, in order: question 1 wrong then right, then question 2 wrong.
        // IF_RIGHT is 0, 1, 0, and the date is today as yyyy-MM-dd.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0), (QVariantList{1, 1, 103, 0, today}));
        QCOMPARE(rows.at(1), (QVariantList{1, 1, 103, 1, today}));
        QCOMPARE(rows.at(2), (QVariantList{2, 1, 103, 0, today}));
    }

private:
    static void press(QWidget *target, const QString &key)
    {
        // R and L stand for the arrows. Any other string not named here sends only its first
        // character as Latin-1, which is how letters and digits are typed.
        if (key == QLatin1String("R"))
            QTest::keyClick(target, Qt::Key_Right);
        else if (key == QLatin1String("L"))
            QTest::keyClick(target, Qt::Key_Left);
        else if (key == QLatin1String("space"))
            QTest::keyClick(target, Qt::Key_Space);
        else if (key == QLatin1String("enter"))
            QTest::keyClick(target, Qt::Key_Return);
        else if (key == QLatin1String("?"))
            QTest::keyClick(target, '?');
        else
            QTest::keyClick(target, key.at(0).toLatin1());
    }

    // Created once for the run; QSettings points at this folder until it is removed when the test
    // object ends.
    QTemporaryDir m_settings;
    // Recreated in init and reset in cleanup, after the windows using it are deleted.
    std::unique_ptr<ProgramOnBank> m_program;
};

int main(int argc, char **argv)
{
    // The page scheme is registered before QApplication is constructed; keep that order.
    registerPageScheme();
    QApplication app(argc, argv);
    TestStudyComforts test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_studycomforts.moc"
