// lumora-bank: sources that must be refused, what a good source becomes, the
// demo bank, the generator and the decrypted export.
#include "bank/BankGenerator.h"
#include "bank/BankSource.h"
#include "bank/BankWriter.h"
#include "store/CipherSettings.h"
#include "store/Connection.h"
#include "support/Files.h"
#include "support/FixtureBank.h"
#include "support/TempProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The fixture as a JSON object. A file that does not open gives an empty object, and the edited
// sources built from it then fail their checks.
QJsonObject smallSource()
{
    QFile f(sourceFile(QStringLiteral("tests/fixtures/small_bank.json")));
    f.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

// Drives the lumora-bank program as a separate process, and calls the bank library directly for
// reading, generating and exporting.
class TestBankTool : public QObject
{
    Q_OBJECT

private slots:
    // Every refusal of the command, for sources and for arguments: the exit
    // code, the message with the file, the place and the reason, and not one
    // file written or changed (an old bank lies at OUT beforehand).
    void refusalsNameTheFileThePlaceAndTheReason_data()
    {
        // The placeholders are replaced with real paths after the temporary folder exists.
        QTest::addColumn<QString>("args");          // $SRC the edited source, $OUT the output, $DIR the folder
        // An edit's value is raw JSON, put into the text exactly as written; see editedSource.
        QTest::addColumn<QStringList>("edits");     // "questions/0/id=<raw JSON>", "questions/0/id=" removes,
                                                    // "~find=>replace" edits the compact JSON text
        QTest::addColumn<QStringList>("setup");     // "link NAME TARGET", "sparse NAME BYTES", "file NAME TEXT"
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        const QString build = QStringLiteral("build $SRC $OUT");
        // Every source refusal runs the same build command and exits with 1.
        auto source = [&](const char *name, const QStringList &edits, const QString &message, const QStringList &setup = {}) {
            QTest::newRow(name) << build << edits << setup << 1 << message;
        };
        // Argument refusals exit with 2 unless a row says otherwise.
        auto arguments = [&](const char *name, const QString &args, const QString &message, int code = 2) {
            QTest::newRow(name) << args << QStringList() << QStringList() << code << message;
        };

        // Structure and references
        source("missing kemu", {"kemu="}, "bad.json: top level: missing field \"kemu\"");
        source("missing text", {"questions/0/text="}, "bad.json: questions[0]: missing field \"text\"");
        source("unknown tree code", {"tree/4/code=12"}, "bad.json: tree[4].code: unknown tree code 12");
        // 4294967297 is 2^32 + 1; cut down to 32 bits it would become 1, one of the codes that
        // exist. The message must name the full number.
        source("tree code past 32 bits", {"tree/4/code=4294967297"}, "bad.json: tree[4].code: unknown tree code 4294967297");
        source("unknown group kind", {"questions/5/kind=5"}, "bad.json: questions[5].kind: unknown group kind 5");
        source("unknown mixed kind", {"questions/7/kind=4"}, "bad.json: questions[7].kind: unknown row kind 4");
        source("duplicate tree id", {"tree/5/id=103"}, "bad.json: tree[5]: duplicate tree id 103");
        source("duplicate outline id", {"outline/1/id=1"}, "bad.json: outline[1]: duplicate outline id 1");
        // The clash is reported at the second row that holds the id.
        source("duplicate question id", {"questions/0/id=5", "questions/1/id=5"},
               "bad.json: questions[1].id: duplicate id 5 in this question table");
        source("dangling tree parent", {"tree/2/parent=77"}, "bad.json: tree[2].parent: parent 77 is not a tree id");
        source("dangling outline parent", {"outline/2/parent=9"}, "bad.json: outline[2].parent: parent 9 is not an outline id");
        source("unknown chapter", {"questions/0/chapter=999"}, "bad.json: questions[0].chapter: chapter 999 is not a tree id");
        // Chapter 104 exists but has code 5, so it cannot take questions.
        source("chapter without questions", {"questions/0/chapter=104"},
               "bad.json: questions[0].chapter: chapter 104 has tree code 5, which holds no questions");
        source("answer beyond options", {"questions/2/answer=\"C\""},
               "bad.json: questions[2].answer: names letter C, but there are only 2 options");
        source("two right letters in single choice", {"questions/0/answer=\"AB\""},
               "bad.json: questions[0].answer: needs exactly 1 right letter(s), has 2");
        source("one right letter in multiple choice", {"questions/3/answer=\"A\""},
               "bad.json: questions[3].answer: needs at least 2 right letter(s), has 1");
        source("unknown config", {"questions/0/config=42"}, "bad.json: questions[0].config: config 42 is not among");
        source("shared option out of range", {"questions/13/subs/0/answer=\"E\""},
               "bad.json: questions[13].subs[0].answer: must be one letter within the 4 shared options");
        source("missing picture", {"questions/0/text=\"<img src=\\\"pictures/none.png\\\">\""},
               "bad.json: questions[0].text: picture \"pictures/none.png\" is not beside the source");
        source("empty group", {"questions/5/subs=[]"}, "bad.json: questions[5].subs: a group needs at least one sub-question");
        // A JSON object cannot hold a key twice, so the repeated key is made by editing the
        // compact text.
        source("field given twice", {"~\"answer\":\"B\",=>\"answer\":\"B\",\"answer\":\"C\","},
               "bad.json: questions[0]: field \"answer\" appears twice");

        // Numbers that would be stored other than written
        source("id as text", {"tree/0/id=\"1\""}, "bad.json: tree[0].id: expected a whole number");
        // 1e19 has a whole value, but it is refused because it is not written in digits.
        source("id in exponent form", {"questions/0/id=1e19"},
               "bad.json: questions[0].id: expected a whole number written in digits, found 1e19");
        // 2^53 + 1; a double cannot hold it, and 2^53 − 1 is the largest value that builds (see
        // valuesAtTheLimitsAreKeptExactly).
        source("id beyond 2^53", {"questions/0/id=9007199254740993"},
               "bad.json: questions[0].id: 9007199254740993 is too large");
        // Parsed as a double, this is exactly 2, so the refusal has to come from the written text
        // and not the parsed value.
        source("fraction that rounds to whole", {"tree/0/order=2.0000000000000001"},
               "bad.json: tree[0].order: expected a whole number written in digits, found 2.0000000000000001");
        source("id zero", {"questions/0/id=0"}, "bad.json: questions[0].id: 0 is out of range: ids are whole numbers from 1 up");
        source("negative tree id", {"tree/3/id=-20"}, "bad.json: tree[3].id: -20 is out of range");
        source("negative question number", {"questions/0/code=-3"},
               "bad.json: questions[0].code: -3 is out of range: question numbers are whole numbers from 1 up");
        source("duplicate question number", {"questions/0/code=1", "questions/1/code=1"},
               "bad.json: questions[1].code: number 1 is taken already by questions[0] in chapter 103");
        // Question 0 takes number 2 itself. A later question without a number, counted on in page
        // order, also comes to 2, and the clash is reported there.
        source("number counted on onto a given one", {"questions/0/code=2"},
               "bad.json: questions[2]: number 2 (counted on in page order) is taken already by questions[0]");
        // Chapter 103 holds three questions, so 7 cannot be a number in it.
        source("question number beyond the count", {"questions/0/code=7"},
               "bad.json: questions[0].code: number 7 is beyond the 3 question(s) of chapter 103");
        // Giving the stem number 9 would make its chapter's listed count 9 against the 5 it holds;
        // the check belongs to the tree row.
        source("stem numbered beyond the count", {"questions/5/code=9"},
               "bad.json: tree[9]: chapter 201 would be listed with 9 question(s) but holds 5");

        // Circles
        source("circle in the outline", {"outline/0/parent=2"},
               "bad.json: outline[0].parent: the parents run in a circle (1 -> 2 -> 1)");
        // The message lists the chain of parents until it repeats.
        source("circle in the tree", {"tree/0/parent=10"}, "bad.json: tree[0].parent: the parents run in a circle (1 -> 10 -> 1)");
        // A node that is its own parent is a circle of length one.
        source("tree node its own parent", {"tree/3/parent=20"}, "bad.json: tree[3].parent: the parents run in a circle (20 -> 20)");

        // Pictures and includes outside the source's folder
        source("picture up and out", {"questions/0/text=\"<img src='../../../../../../../../etc/passwd'>\""},
               "bad.json: questions[0].text: picture \"../../../../../../../../etc/passwd\" leads out of the source's folder");
        // The percent-escapes are decoded before the path is checked, so the message shows the
        // decoded path.
        source("picture up and out, percent-encoded", {"questions/0/explain=\"<img src=%2e%2e/%2e%2e/%2e%2e/%2e%2e/etc/passwd>\""},
               "bad.json: questions[0].explain: picture \"../../../../etc/passwd\" leads out of the source's folder");
        source("picture by absolute path", {"outline/1/text=\"<img src=/etc/passwd>\""},
               "bad.json: outline[1].text: picture \"/etc/passwd\" is an absolute path");
        source("picture by file address", {"questions/1/options/0=\"<img src='file:///etc/passwd'>\""},
               "bad.json: questions[1].options[0]: picture \"file:///etc/passwd\": a picture is a file beside the source");
        // The picture's path stays inside the folder, but the link it names resolves outside it.
        source("picture through a link", {"questions/0/text=\"<img src='pictures/p.png'>\""},
               "bad.json: questions[0].text: picture \"pictures/p.png\" leads out of the source's folder (through a link)",
               {"link pictures/p.png /etc/passwd"});
        source("include up and out", {"includes=[\"../other.json\"]"},
               "bad.json: includes[0]: included file \"../other.json\" leads out of the source's folder");
        // The second listing is refused even though the file exists.
        source("include listed twice", {"includes=[\"more.json\", \"more.json\"]"},
               "bad.json: includes[1]: \"more.json\" is read already");

        // Texts
        source("NUL in a text", {"questions/0/text=\"a\\u0000b\""}, "bad.json: questions[0].text: contains a NUL character");
        source("NUL in an option", {"questions/0/options/1=\"\\u0000\""}, "bad.json: questions[0].options[1]: contains a NUL character");
        // The limit comes from the library constant, so the row follows it if the constant
        // changes.
        source("text too long", {QStringLiteral("questions/0/explain=\"%1\"").arg(QString(bank::kLongestText + 1, QLatin1Char('x')))},
               QStringLiteral("bad.json: questions[0].explain: is %1 characters long; a text may hold at most %2")
                   .arg(bank::kLongestText + 1).arg(bank::kLongestText));
        // Made sparse, so one byte over the limit costs no disk space; the error names the
        // included file and not bad.json.
        source("source file too large", {"includes=[\"big.json\"]"}, "big.json: whole file: larger than 33554432 bytes",
               {QStringLiteral("sparse big.json %1").arg(bank::kLargestSourceFile + 1)});

        // Arguments
        arguments("output is the source", "build $SRC $SRC", "lumora-bank build: OUT $SRC: is ");
        // Written out in full, because this row needs an edit that makes more.json an include.
        QTest::newRow("output is an include") << "build $SRC $DIR/more.json" << QStringList{"includes=[\"more.json\"]"}
                                              << QStringList() << 2 << "OUT $DIR/more.json: is $DIR/more.json, a file of the source";
        arguments("page over its bank", "page $OUT 103 $OUT", "lumora-bank page: OUT $OUT: is $OUT, the bank");
        // The only argument row that exits with 1.
        arguments("output is a folder", "build $SRC $DIR", "lumora-bank build: $DIR: is a folder", 1);
        arguments("build without output", "build $SRC", "lumora-bank build: needs SOURCE.json and OUT.db3, got 1 argument(s)");
        arguments("questions not a number", "generate --questions abc $OUT", "lumora-bank generate: --questions \"abc\": not a whole number");
        arguments("questions zero", "generate --questions 0 $OUT", "--questions 0: out of range, 1 to 1000000");
        arguments("questions too many", "generate --questions 99999999 $OUT", "--questions 99999999: out of range, 1 to 1000000");
        arguments("questions with a fraction", "generate --questions 10.5 $OUT", "--questions \"10.5\": not a whole number");
        arguments("questions without value", "generate $OUT --questions", "--questions: the value is missing");
        arguments("seed not a number", "generate --seed x1 $OUT", "lumora-bank generate: --seed \"x1\": not a whole number");
        arguments("seed negative", "generate --seed -1 $OUT", "--seed -1: out of range, 0 to 4294967295");
        arguments("seed too large", "generate --seed 4294967296 $OUT", "--seed 4294967296: out of range, 0 to 4294967295");
        arguments("seed twice", "generate --seed 1 --seed 2 $OUT", "--seed: given twice");
        arguments("unknown option", "generate --fast $OUT", "--fast: unknown option");
        arguments("two outputs", "generate $OUT $DIR/second.db3", "$DIR/second.db3: a second output file");
        arguments("generate without output", "generate --seed 3", "OUT.db3 is missing");
        arguments("unknown command", "make $SRC $OUT", "lumora-bank make: unknown command \"make\"");
    }

    void refusalsNameTheFileThePlaceAndTheReason()
    {
        QFETCH(QString, args);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, setup);
        QFETCH(int, exitCode);
        QFETCH(QString, message);

        QTemporaryDir dir;
        const QString src = dir.filePath(QStringLiteral("bad.json"));
        const QString out = dir.filePath(QStringLiteral("out.db3"));
        // Every case starts from the small fixture with the row's edits applied.
        writeFile(src, editedSource(edits));
        // Stands in the place of the output, so a refusal that wrote or removed it would be caught
        // by the final comparison.
        writeFile(out, "the old bank");
        // Always present, so include rows can name it; its own questions list is empty.
        writeFile(dir.filePath(QStringLiteral("more.json")), "{\"questions\": []}");
        // Setup steps are split on spaces; a file step keeps everything after its name, spaces
        // included.
        for (const QString &step : setup) {
            const QStringList part = step.split(QLatin1Char(' '));
            const QString name = dir.filePath(part.at(1));
            QDir().mkpath(QFileInfo(name).absolutePath());
            if (part.at(0) == QLatin1String("link")) {
                QVERIFY(QFile::link(part.at(2), name));
            } else if (part.at(0) == QLatin1String("sparse")) {
                QFile f(name);
                QVERIFY(f.open(QIODevice::WriteOnly));
                QVERIFY(f.resize(part.at(2).toLongLong()));
            } else {
                writeFile(name, step.section(QLatin1Char(' '), 2).toUtf8());
            }
        }
        // Splitting the expanded arguments on spaces below needs the temporary folder's path to
        // have none.
        auto expand = [&](QString text) {
            return text.replace(QStringLiteral("$SRC"), src).replace(QStringLiteral("$OUT"), out).replace(QStringLiteral("$DIR"), dir.path());
        };
        // Snapshot of every file in the folder before the run, compared with the state after it.
        const QMap<QString, QByteArray> before = folderContents(dir.path());

        QProcess p;
        p.start(QStringLiteral(LUMORA_BANK_EXE), expand(args).split(QLatin1Char(' ')));
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), exitCode);
        // Only a substring is required, so the shorter expected messages match the full line. At
        // most 2000 characters are printed on failure.
        QVERIFY2(err.contains(expand(message)), qPrintable(err.left(2000)));
        // A refusal must leave every file as it was, including the old bank at OUT.
        QVERIFY(folderContents(dir.path()) == before);
    }

    // The edges of what is allowed build, and the values arrive unchanged.
    void valuesAtTheLimitsAreKeptExactly()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("pictures")));
        // A name with a space, named in the source as a%20b.svg with a query and a fragment. It
        // builds only if the escape is decoded and both parts are dropped.
        writeFile(dir.filePath(QStringLiteral("pictures/a b.svg")), "<svg xmlns='http://www.w3.org/2000/svg'/>");
        const QString src = dir.filePath(QStringLiteral("edge.json"));
        // 9007199254740991 is 2^53 − 1, the largest id allowed, and the order is its negative.
        writeFile(src, editedSource({"questions/0/id=9007199254740991", "tree/4/order=-9007199254740991",
                                     "questions/1/text=\"<img src='pictures/a%20b.svg?v=2#top'> <img src=https://example.org/x.png>\"",
                                     "questions/3/code=2", "questions/4/code=1"}));
        const QString out = dir.filePath(QStringLiteral("edge.db3"));
        QProcess p;
        p.start(QStringLiteral(LUMORA_BANK_EXE), {QStringLiteral("build"), src, out});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());

        Connection c;
        c.open(out, CipherSettings::key());
        // The row is found by its text, and its id comes back as a full 64-bit value.
        QCOMPARE(c.scalar(QStringLiteral("select LEVEL_ID from ICOM_RADIO_LEVEL_TABLE where LEVEL_VALUE='单选一'")).toLongLong(),
                 Q_INT64_C(9007199254740991));
        QCOMPARE(c.scalar(QStringLiteral("select ORDERNUMBER from ICOM_QUESTION_TREE_TABLE where TREE_ID=103")).toLongLong(),
                 Q_INT64_C(-9007199254740991));
        QCOMPARE(c.scalar(QStringLiteral("select LEVEL_CODE from ICOM_CHECK_LEVEL_TABLE where LEVEL_VALUE='多选一'")).toInt(), 2);
        // No question in tree node 101 got a number above 2, so the explicit numbers were not
        // counted on past.
        QCOMPARE(c.scalar(QStringLiteral("select max(LEVEL_CODE) from ICOM_CHECK_LEVEL_TABLE where TREE_ID=101")).toInt(), 2);
    }

    void generateTakesItsArguments()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("generated.db3"));
        QProcess p;
        // 4294967295 is 2^32 − 1, the largest seed allowed.
        p.start(QStringLiteral(LUMORA_BANK_EXE),
                {QStringLiteral("generate"), QStringLiteral("--questions"), QStringLiteral("60"), QStringLiteral("--seed"),
                 QStringLiteral("4294967295"), out});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        Connection c;
        c.open(out, CipherSettings::key());
        // The generated bank holds exactly one subject row.
        QCOMPARE(c.scalar(QStringLiteral("select count(*) from kemu")).toInt(), 1);
        QVERIFY(c.scalar(QStringLiteral("select count(*) from ICOM_RADIO_LEVEL_TABLE")).toInt() > 0);
    }

    void goodSourceNumbersAndLinksRows()
    {
        // Read in-process without building, so the parsed rows can be checked directly.
        const bank::Bank b = bank::readSource(sourceFile(QStringLiteral("tests/fixtures/small_bank.json")));
        // Shared-stem groups: stems take their first sub-question's number, subs run on.
        const bank::QuestionTable &groups = b.tables[3];
        QCOMPARE(groups.rows.size(), 7);
        // An upper id of −1 marks a stem; its sub-questions point to it.
        QCOMPARE(groups.rows[0].upperId, -1);
        QCOMPARE(groups.rows[0].levelCode, 1);
        QCOMPARE(groups.rows[1].upperId, groups.rows[0].id);
        // The first stem holds rows 1 and 2 with numbers 1 and 2, so the second stem takes 3, its
        // first sub-question's number.
        QCOMPARE(groups.rows[3].levelCode, 3);   // second stem
        QCOMPARE(groups.rows[6].levelCode, 5);
        // Options: letters in order, right ones marked.
        QStringList right;
        // Only the options that belong to the second row of table 2 are gathered, in their stored
        // order.
        for (const bank::OptionRow &o : b.tables[2].options)
            if (o.levelId == b.tables[2].rows[1].id && o.right)
                right << o.letter;
        QCOMPARE(right.join(QString()), QStringLiteral("BCD"));
        // Defaults: explanation "略", config from the chapter.
        QCOMPARE(b.tables[1].rows[1].explain, QStringLiteral("略"));
        // The row has no config of its own, so it takes the config of its chapter.
        QCOMPARE(b.tables[8].rows[0].configId, 5);
        QCOMPARE(b.tables[8].rows[0].answerCount.toInt(), 4);
        QCOMPARE(b.tables[8].rows[1].answer.toString(), QStringLiteral("D"));
    }

    void demoBankOpensOnlyUnderTheKey()
    {
        TempProgramFolder folder;
        buildBankInto(folder.path(), sourceFile(QStringLiteral("bank/demo.json")));
        // buildBankInto reports a failure through the test; the stop here keeps later steps from
        // running against a missing bank.
        if (QTest::currentTestFailed())
            return;
        const QString db = folder.file(QStringLiteral("data/Lm_Data.db3"));
        QCOMPARE(sqlcipherShell(db, keyPragma() + QStringLiteral("select count(*) from kemu;\n")), QStringLiteral("1"));
        // Without the key, the shell cannot read the file at all.
        QVERIFY(sqlcipherShell(db, QStringLiteral("select count(*) from kemu;\n")).contains(QStringLiteral("file is encrypted or is not a database")));
        // The header is not a plain SQLite header.
        QFile f(db);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A plain SQLite file starts with the text "SQLite format 3"; the encrypted bank must not.
        QVERIFY(!f.read(16).startsWith("SQLite format 3"));
    }

    void demoBankFillsBothExaminationPapers()
    {
        TempProgramFolder folder;
        buildBankInto(folder.path(), sourceFile(QStringLiteral("bank/demo.json")));
        if (QTest::currentTestFailed())
            return;
        Connection c;
        c.open(folder.file(QStringLiteral("data/Lm_Data.db3")), CipherSettings::key());
        auto count = [&](const char *sql) { return c.scalar(QString::fromLatin1(sql)).toInt(); };
        QVERIFY(count("select count(*) from ICOM_RADIO_LEVEL_TABLE") >= 25);
        QVERIFY(count("select count(*) from ICOM_CHECK_LEVEL_TABLE") >= 30);
        // Stems only, counted by question type.
        QVERIFY(count("select count(*) from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID=-1 and level_type=0") >= 10);
        QVERIFY(count("select count(*) from ICOM_ALL_LEVEL_TABLE where UPPER_LEVEL_ID=-1 and level_type=1") >= 12);
        // Every group has 3 to 5 sub-questions.
        QCOMPARE(count("select count(*) from (select a.LEVEL_ID, (select count(*) from ICOM_ALL_LEVEL_TABLE b "
                       "where b.UPPER_LEVEL_ID=a.LEVEL_ID) n from ICOM_ALL_LEVEL_TABLE a where a.UPPER_LEVEL_ID=-1) "
                       "where n<3 or n>5"), 0);
        // Chapters of every code, a mixed set with every row kind.
        for (int code : {1, 2, 3, 4, 6, 8})
            QVERIFY2(c.scalar(QStringLiteral("select count(*) from ICOM_QUESTION_TREE_TABLE where LEVEL_TYPE=%1").arg(code)).toInt() > 0,
                     qPrintable(QString::number(code)));
        // The stems of the mixed set cover six different row kinds.
        QCOMPARE(count("select count(distinct level_type) from ICOM_EXERCISE_LEVEL_TABLE where UPPER_LEVEL_ID=-1"), 6);
        // The paper's sections in order, 20 and 10 for single and multiple choice.
        QCOMPARE(count("select PROBLEM_NO from problem_type_config where SUBJECT_TYPE_ID=1"), 20);
        QCOMPARE(count("select PROBLEM_NO from problem_type_config where SUBJECT_TYPE_ID=2"), 10);
        // Some top-level outline entry must have children, so the outline has more than one level.
        QCOMPARE(count("select count(*) from ICOM_OUTLINE_TABLE a where exists (select 1 from ICOM_OUTLINE_TABLE b "
                       "where b.ICO_OUTLINE_ID=a.OUTLINE_ID) and a.ICO_OUTLINE_ID=-1") > 0, true);
    }

    void generatorIsDeterministicAndCoversEveryCode()
    {
        // Hashes tree ids and titles, and every row's text and number, in order, so any change in
        // content or order changes the digest.
        auto digest = [](const bank::Bank &b) {
            QCryptographicHash h(QCryptographicHash::Sha256);
            for (const bank::TreeNode &n : b.tree)
                h.addData(QString::number(n.id).toUtf8() + n.title.toUtf8());
            for (const bank::QuestionTable &t : b.tables)
                for (const bank::LevelRow &r : t.rows)
                    h.addData(r.text.toUtf8() + QByteArray::number(r.levelCode));
            return h.result();
        };
        // Same count and seed twice must give the same digest; a different seed must give a
        // different one.
        const bank::Bank a = bank::generateBank(3000, 7);
        QCOMPARE(digest(a), digest(bank::generateBank(3000, 7)));
        QVERIFY(digest(a) != digest(bank::generateBank(3000, 8)));
        for (int code : {1, 2, 3, 4, 6, 8})
            QVERIFY2(!a.tables.value(code).rows.isEmpty(), qPrintable(QString::number(code)));
        QVERIFY(a.questionCount() >= 3000);
        // The count may pass the request, since groups come whole, but stays below 3600, which is
        // 3000 × 1.2.
        QVERIFY(a.questionCount() < 3600);
    }

    void exportWritesAPlainCopy()
    {
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("bank.db3"));
        const QString plain = dir.filePath(QStringLiteral("plain.sqlite"));
        bank::writeBank(bank::readSource(sourceFile(QStringLiteral("tests/fixtures/small_bank.json"))), db);
        // Reads the encrypted bank under the key and writes an unencrypted copy.
        bank::exportPlain(db, plain);
        QFile f(plain);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(16).startsWith("SQLite format 3"));
        QCOMPARE(sqlcipherShell(plain, QStringLiteral("select ID from kemu;\n")), QStringLiteral("测试科目（药学）"));
    }

private:
    // The small fixture with edits applied, as compact JSON text.
    static QByteArray editedSource(const QStringList &edits)
    {
        QJsonObject source = smallSource();
        QHash<QString, QString> raw;   // placeholder → raw JSON
        QStringList textEdits;
        for (const QString &edit : edits) {
            if (edit.startsWith(QLatin1Char('~'))) {
                textEdits << edit.mid(1);
                continue;
            }
            // Only the first '=' splits the edit, so the value may contain '=' itself.
            const QString path = edit.section(QLatin1Char('='), 0, 0);
            const QString value = edit.section(QLatin1Char('='), 1);
            // Numbered by how many came before: @raw0@, @raw1@ and so on.
            const QString placeholder = QStringLiteral("@raw%1@").arg(raw.size());
            raw.insert(placeholder, value);
            // An empty value stands for removal, passed as Undefined; anything else is stored as
            // the placeholder string.
            setPath(source, path.split(QLatin1Char('/')), value.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(placeholder));
        }
        QString text = QString::fromUtf8(QJsonDocument(source).toJson(QJsonDocument::Compact));
        for (auto it = raw.cbegin(); it != raw.cend(); ++it)
            text.replace(QLatin1Char('"') + it.key() + QLatin1Char('"'), it.value());
        for (const QString &edit : textEdits) {
            const QString find = edit.section(QStringLiteral("=>"), 0, 0);
            const int at = text.indexOf(find);
            // Text edits replace only the first match; one that does not match is silently
            // skipped.
            if (at >= 0)
                text.replace(at, find.size(), edit.section(QStringLiteral("=>"), 1));
        }
        return text.toUtf8();
    }

    // Every file under a folder (hidden ones too) with its bytes; links and
    // sparse files by their description, so a 32 MiB file is not read.
    static QMap<QString, QByteArray> folderContents(const QString &folder)
    {
        QMap<QString, QByteArray> contents;
        // Hidden files are included so that dot-named part files are compared too, and System
        // includes links whose target is missing.
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info(path);
            // Links and files over 1 MiB are recorded by target and size, so the 32 MiB sparse
            // file is never read.
            if (info.isSymLink() || info.size() > (1 << 20)) {
                contents.insert(path, info.symLinkTarget().toUtf8() + ' ' + QByteArray::number(info.size()));
                continue;
            }
            QFile f(path);
            // A file that cannot be opened still gets an entry, so its presence is compared.
            contents.insert(path, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable"));
        }
        return contents;
    }

    // Walks one key per step. The child is copied out, edited and written back, because
    // QJsonObject::value returns a copy and not a reference.
    static void setPath(QJsonObject &object, QStringList path, const QJsonValue &value)
    {
        const QString key = path.takeFirst();
        if (path.isEmpty()) {
            // An Undefined value at the last key removes the field instead of setting it.
            if (value.isUndefined())
                object.remove(key);
            else
                object[key] = value;
            return;
        }
        QJsonValue child = object.value(key);
        setPath(child, path, value);
        object[key] = child;
    }
    // A value that is not an object is treated as an array, and the next path part is taken as its
    // index.
    static void setPath(QJsonValue &node, QStringList path, const QJsonValue &value)
    {
        if (node.isObject()) {
            QJsonObject o = node.toObject();
            setPath(o, path, value);
            node = o;
            return;
        }
        QJsonArray array = node.toArray();
        const int index = path.takeFirst().toInt();
        QJsonValue element = array.at(index);
        // At the end of the path the element is replaced; removal applies only to object fields.
        if (path.isEmpty())
            element = value;
        else
            setPath(element, path, value);
        array[index] = element;
        // The changed array is written back into the value, and the caller writes that into its
        // parent.
        node = array;
    }
};

// No windows are needed; the program under test runs as its own process.
QTEST_GUILESS_MAIN(TestBankTool)
#include "tst_banktool.moc"
