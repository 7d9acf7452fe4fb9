// The read-only question of the note and error-report dialogs, for every tree
// code and every kind of row in a mixed set, on the small fixture bank.
#include "records/QuestionPreview.h"
#include "store/Connection.h"
#include "support/FixtureBank.h"

#include <QtTest>

namespace {

// Builds the expected markup of one question. It holds the problem_ span with the given id, the
// number shown before the text, the separator and two "&nbsp" entities, then the text and a hidden
// result div with the same id.
QString span(int id, int code, const QString &text)
{
    return QStringLiteral("<span id=problem_%1><p>%2、&nbsp&nbsp").arg(id).arg(code) + text
        + QStringLiteral("</p><div  style=\"DISPLAY: none\" value=\"error\" id=\"result_%1\"></div></span>").arg(id);
}

// One option input; a question of its own has two blanks before "name", a
// question of a group one.
QString option(int id, int optionId, const QString &letter, const QString &text, const QString &type, bool inGroup)
{
    // Spacing before "name" differs by one blank between a question of its own and one in a group.
    // %4 is used twice, so the letter appears both as the value and as the visible label.
    return QStringLiteral("<input  style=\"cursor:hand;\"") + QString::fromLatin1(inGroup ? " " : "  ")
        + QStringLiteral("name=\"answer_%1\"  id=\"answer_select_%2\" type=\"%3\" value=\"%4\" />%4、%5</br></br>")
              .arg(id)
              .arg(optionId)
              .arg(type, letter, text);
}

// Letters run upward from A with consecutive option ids. For example, firstOptionId 6 with three
// texts gives ids 6, 7 and 8 labelled A, B and C.
QString options(int id, int firstOptionId, const QStringList &texts, const QString &type, bool inGroup)
{
    QString html;
    for (int i = 0; i < texts.size(); ++i)
        html += option(id, firstOptionId + i, QString(QLatin1Char('A' + i)), texts[i], type, inGroup);
    return html;
}

// The three option texts that most fixture questions in these rows share.
const QStringList kThree{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};

} // namespace

// Compares QuestionPreview::body with exact expected HTML for rows chosen by tree code and
// question id, on one bank opened for the whole test case.
class TestQuestionPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // One bank serves every row. Each row's changes are rolled back in body(), so rows do not
        // affect one another.
        m_bank.reset(new OpenedBank);
    }
    void cleanupTestCase()
    {
        m_bank.reset();
    }

    void body_data()
    {
        // code and id pick the question. An empty expected string marks cases where no preview is
        // produced.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("setup");   // a statement run first, in a transaction rolled back after
        QTest::addColumn<QString>("expected");

        QTest::newRow("single choice: text as it stands, radio inputs")
            << 1 << 2 << ""
            << span(2, 2, QStringLiteral("单选二 O'Brien \"引号\"")) + options(2, 6, kThree, QStringLiteral("radio"), false);
        QTest::newRow("multiple choice: check boxes")
            << 2 << 1 << ""
            << span(1, 1, QStringLiteral("多选一"))
                   + options(1, 1, {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")},
                             QStringLiteral("checkbox"), false);
        QTest::newRow("group of kind 0: stem, then radio inputs")
            << 3 << 2 << ""
            << QStringLiteral("<p>共用题干甲</p>") + span(2, 1, QStringLiteral("子一")) + options(2, 1, kThree, QStringLiteral("radio"), true);
        QTest::newRow("case analysis (kind 1): check boxes")
            << 3 << 5 << ""
            << QStringLiteral("<p>案例乙</p>") + span(5, 3, QStringLiteral("子三")) + options(5, 7, kThree, QStringLiteral("checkbox"), true);
        // These two rows change only level_type on the group's level row. NULL keeps radio inputs,
        // as kind 0 does, and kind 2 drops the inputs, so the group kind alone decides them.
        QTest::newRow("group without a kind: radio inputs")
            << 3 << 2 << "update ICOM_ALL_LEVEL_TABLE set level_type=NULL where LEVEL_ID=1"
            << QStringLiteral("<p>共用题干甲</p>") + span(2, 1, QStringLiteral("子一")) + options(2, 1, kThree, QStringLiteral("radio"), true);
        QTest::newRow("group of another kind: no inputs")
            << 3 << 2 << "update ICOM_ALL_LEVEL_TABLE set level_type=2 where LEVEL_ID=1"
            << QStringLiteral("<p>共用题干甲</p>") + span(2, 1, QStringLiteral("子一"));
        QTest::newRow("mixed set, single choice")
            << 4 << 3 << "" << span(3, 1, QStringLiteral("真题单选")) + options(3, 4, kThree, QStringLiteral("radio"), false);
        // The same question 3 as the row above, with only its level_type set to 2, switches the
        // inputs from radio to checkbox.
        QTest::newRow("mixed set, multiple choice")
            << 4 << 3 << "update ICOM_EXERCISE_LEVEL_TABLE set level_type=2 where LEVEL_ID=3"
            << span(3, 1, QStringLiteral("真题单选")) + options(3, 4, kThree, QStringLiteral("checkbox"), false);
        QTest::newRow("mixed set, case analysis (7)")
            << 4 << 2 << ""
            << QStringLiteral("<p>真题案例</p>") + span(2, 3, QStringLiteral("真子一")) + options(2, 1, kThree, QStringLiteral("checkbox"), true);
        QTest::newRow("mixed set, shared stem (3)")
            << 4 << 2 << "update ICOM_EXERCISE_LEVEL_TABLE set level_type=3 where LEVEL_ID in (1, 2)"
            << QStringLiteral("<p>真题案例</p>") + span(2, 3, QStringLiteral("真子一")) + options(2, 1, kThree, QStringLiteral("radio"), true);
        QTest::newRow("mixed set, subjective (6): stem and question")
            << 4 << 5 << "" << QStringLiteral("<p>真题简答题干</p>") + span(5, 2, QStringLiteral("真题简答"));
        QTest::newRow("mixed set, shared options (8): the stem lists them")
            << 4 << 7 << "" << QStringLiteral("<p>A. 甲 B. 乙 C. 丙</p>") + span(7, 4, QStringLiteral("配一"));
        // level_type 5 in the mixed set yields an empty string.
        QTest::newRow("mixed set, a kind without a view")
            << 4 << 3 << "update ICOM_EXERCISE_LEVEL_TABLE set level_type=5 where LEVEL_ID=3" << QString();
        QTest::newRow("subjective chapter") << 6 << 2 << "" << QStringLiteral("<p>简答题干一</p>") + span(2, 1, QStringLiteral("问一"));
        QTest::newRow("shared-option chapter")
            << 8 << 3 << "" << QStringLiteral("<p>A. 甲 B. 乙 C. 丙 D. 丁</p>") + span(3, 2, QStringLiteral("配乙"));
        QTest::newRow("a stem of its own has no stem paragraph")
            << 6 << 4 << "" << span(4, 3, QStringLiteral("无子题的题干"));
        // A code with no questions and an id absent from the bank both give an empty preview
        // rather than an error.
        QTest::newRow("a code without questions") << 5 << 1 << "" << QString();
        QTest::newRow("a question that is not there") << 1 << 99 << "" << QString();
    }
    void body()
    {
        QFETCH(int, code);
        QFETCH(int, id);
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        Connection &c = m_bank->db();
        // The setup statement and the preview run in one transaction that is rolled back before
        // the comparison, so a failing QCOMPARE cannot leave the bank changed.
        c.startTransaction();
        if (!setup.isEmpty())
            c.execSql(setup);
        // The key holds the question id, the code and a tree id of 0.
        const QString body = QuestionPreview::body(c, {id, code, 0});
        c.rollback();
        QCOMPARE(body, expected);
        // No answer, no explanation and no buttons, and nothing that reacts to a click.
        QVERIFY(!body.contains(QStringLiteral("answer_result_")));
        QVERIFY(!body.contains(QStringLiteral("onclick")));
    }

private:
    std::unique_ptr<OpenedBank> m_bank;
};

// Runs with a core application only, since these checks compare strings and read the database.
QTEST_GUILESS_MAIN(TestQuestionPreview)
#include "tst_questionpreview.moc"
