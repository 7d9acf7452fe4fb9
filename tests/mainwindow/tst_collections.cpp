// The collections view of the main window with its real page: each record
// kind entered from its buttons, the tree of mirrored chapters, the pages of a
// chapter's recorded questions and the actions on them.
#include "mainwindow/CollectionsView.h"
#include "mainwindow/DbTreeView.h"
#include "mainwindow/HomeView.h"
#include "mainwindow/MainForm.h"
#include "pages/view/BrowserView.h"
#include "shell/DialogSeam.h"
#include "shell/PictureButton.h"
#include "shell/QuestionDialogs.h"
#include "store/DataModule.h"
#include "store/Records.h"
#include "support/FixtureBank.h"
#include "support/PageScript.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Upper bound for page loads in the browser view and for the page-script results awaited with it.
constexpr int kTimeoutMs = 20000;

// First-column text of each node, in nodeList order; callers sort both lists, since the order is
// not checked.
QStringList nodeTitles(DbTreeView *tree)
{
    QStringList titles;
    for (QTreeWidgetItem *item : tree->nodeList())
        titles << item->text(0);
    return titles;
}

} // namespace

class TestCollections : public QObject
{
    Q_OBJECT

private slots:
    // A fresh program on the fixture bank for every test. Favourites go through
    // Records::addFavourite, while the note and the error question are inserted into tbl_collect
    // and then mirrored for chapter 103 so the tree can show them. The dialogs are cleared after
    // the window is shown, so each test counts only its own.
    void init()
    {
        m_program = std::make_unique<ProgramOnBank>();
        Connection &c = Dm_Sqlite->UniConnection_Lm;
        // Favourites in two chapters of one parent and in a shared-option
        // chapter (no page of its own); a note; an error question.
        for (const Records::QuestionRef &q : {Records::QuestionRef{1, 1, 103}, Records::QuestionRef{2, 2, 101},
                                              Records::QuestionRef{2, 8, 204}})
            Records::addFavourite(c, q);
        // FUNCTION_TYPE 2 marks a note and 3 an error question, matching the codes "2" and "3" the
        // buttons set.
        c.execSql(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE, notes) "
                                 "values (2, 1, 103, 2, '注意')"));
        Records::mirrorChapter(c, Records::Note, 103);
        c.execSql(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE) values (3, 1, 103, 3)"));
        // Mirroring fills COLLECT_TREE for the chapter; the tree reads that table, as
        // aKindWithoutRecords shows by deleting from it.
        Records::mirrorChapter(c, Records::ErrorQuestion, 103);
        Frm_Main = new TFrm_Main;
        Frm_Main->show();
        QVERIFY(QTest::qWaitForWindowExposed(Frm_Main));
        m_program->dialogs().clear();
    }
    void cleanup()
    {
        QuestionDialogs::setNoteOpener({});
        delete Frm_Main;
        m_program.reset();
    }

    // Favourites span chapters under two parents and a shared-option chapter, giving seven nodes;
    // the single note and the single error question each give a chapter under its parents, three
    // nodes in all.
    void eachKindFromEachOfItsButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("nodes");
        const QStringList favourites = {"基础知识", "药理学", "多选乙", "单选甲", "专业知识", "临床", "配伍"};
        const QStringList single = {"基础知识", "药理学", "单选甲"};
        QTest::newRow("favourites from the toolbar") << "Img_MySC" << "1" << favourites;
        QTest::newRow("notes from the home view") << "img_study_notes" << "2" << single;
        QTest::newRow("notes from the band") << "Band_Notes" << "2" << single;
        QTest::newRow("error questions from the toolbar") << "Img_ErrorProblem" << "3" << single;
        QTest::newRow("error questions from the band") << "Band_ErrorQuestions" << "3" << single;
    }
    // The button is found by object name and clicked at its centre; main_function_type holds the
    // kind's code as text.
    void eachKindFromEachOfItsButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, code);
        QFETCH(QStringList, nodes);
        clickCentre(Frm_Main->findChild<PictureButton *>(button));
        QCOMPARE(Frm_Main->main_function_type, code);
        QVERIFY(Frm_Main->rzpnlCommon->isVisible());
        DbTreeView *tree = Frm_Main->dxDBTreeView3;
        QVERIFY(tree->isEnabled());
        QStringList shown = nodeTitles(tree);
        shown.sort();
        QStringList expected = nodes;
        expected.sort();
        QCOMPARE(shown, expected);
        QCOMPARE(m_program->dialogs().count(), 0);
    }

    void aKindWithoutRecords()
    {
        // Removing the mirrored error rows leaves that kind with nothing to show, so the tree is
        // disabled.
        Dm_Sqlite->UniConnection_Lm.execSql(QStringLiteral("delete from COLLECT_TREE where FUNCTION_TYPE=3"));
        clickCentre(Frm_Main->Img_ErrorProblem);
        QVERIFY(!Frm_Main->dxDBTreeView3->isEnabled());
        QCOMPARE(m_program->dialogs().count(), 0);   // error questions say nothing
    }

    // Choosing a chapter loads its page into wb2, which must show the recorded question and not an
    // unrecorded one. A parent node and a shared-option chapter start no load: the state stays
    // Complete and the count of completed loads does not change.
    void aChapterShowsItsRecordedQuestions()
    {
        clickCentre(Frm_Main->Img_MySC);
        DbTreeView *tree = Frm_Main->dxDBTreeView3;
        QSignalSpy complete(Frm_Main->wb2, &BrowserView::documentComplete);
        choose(tree, QStringLiteral("单选甲"));
        QTRY_VERIFY_WITH_TIMEOUT(complete.count() >= 1, kTimeoutMs);
        const QString text = pageText(Frm_Main->wb2, QStringLiteral("document.body.innerText"));
        QVERIFY(text.contains(QStringLiteral("单选一")));
        QVERIFY(!text.contains(QStringLiteral("单选二")));

        // A node with children and a chapter of a code without a page leave it.
        const int loads = complete.count();
        choose(tree, QStringLiteral("药理学"));
        choose(tree, QStringLiteral("配伍"));
        QCOMPARE(Frm_Main->wb2->readyState(), BrowserView::Complete);
        QCOMPARE(complete.count(), loads);
        QCOMPARE(m_program->dialogs().count(), 0);
    }

    void aPageThatCannotBeBuiltSaysNoFavourites()
    {
        clickCentre(Frm_Main->Img_MySC);
        // With this table dropped, the page for the multiple-choice chapter cannot be built and
        // the view reports it in a plain box.
        Dm_Sqlite->UniConnection_Lm.execSql(QStringLiteral("drop table ICOM_CHECK_LEVEL_TABLE"));
        choose(Frm_Main->dxDBTreeView3, QStringLiteral("多选乙"));
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("无收藏！")});
        QCOMPARE(m_program->dialogs().last().kind, DialogSeam::Kind::PlainBox);
    }

    void actionsOnTheCollectionsPage()
    {
        clickCentre(Frm_Main->Img_MySC);
        QSignalSpy complete(Frm_Main->wb2, &BrowserView::documentComplete);
        choose(Frm_Main->dxDBTreeView3, QStringLiteral("单选甲"));
        QTRY_VERIFY_WITH_TIMEOUT(complete.count() >= 1, kTimeoutMs);
        BrowserView *page = Frm_Main->wb2;

        // Removing the favourite leaves the question on the page, its caption flipped.
        pageText(page, QStringLiteral("document.getElementById('scbt_1').click();'ok'"));
        QTRY_COMPARE_WITH_TIMEOUT(pageText(page, QStringLiteral("document.getElementById('scbt_1').value")),
                                  QStringLiteral("收藏本题"), kTimeoutMs);
        QCOMPARE(m_program->dialogs().texts(), QStringList{QStringLiteral("取消收藏成功！")});
        QCOMPARE(Records::countOf(Dm_Sqlite->UniConnection_Lm, Records::Favourite, 1, 1), 0);
        QVERIFY(pageText(page, QStringLiteral("document.body.innerText")).contains(QStringLiteral("单选一")));

        // The note dialog works on the chosen chapter; its caption follows.
        Records::QuestionRef asked;
        // Stands in for the note dialog: it records the question it was given and inserts the note
        // itself, so the page's caption can change; cleanup puts the opener back.
        QuestionDialogs::setNoteOpener([&](QWidget *, const Records::QuestionRef &q) {
            asked = q;
            Dm_Sqlite->UniConnection_Lm.execSql(
                QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE, notes) "
                               "values (?, ?, ?, 2, 'n')"),
                {q.levelId, q.code, q.treeId});
        });
        pageText(page, QStringLiteral("document.getElementById('notes_1').click();'ok'"));
        QTRY_COMPARE_WITH_TIMEOUT(pageText(page, QStringLiteral("document.getElementById('notes_1').value")),
                                  QStringLiteral("查看笔记"), kTimeoutMs);
        // The chosen chapter's question reaches the opener with its level id, code and tree id,
        // and the window records the id as text.
        QCOMPARE(asked.levelId, 1);
        QCOMPARE(asked.code, 1);
        QCOMPARE(asked.treeId, 103);
        QCOMPARE(Frm_Main->Error_Problem_Id, QStringLiteral("1"));
    }

    // Switching to notes after a favourites chapter keeps the page as it was; switching to error
    // questions empties it.
    void notesKeepThePageShownLast()
    {
        clickCentre(Frm_Main->Img_MySC);
        QSignalSpy complete(Frm_Main->wb2, &BrowserView::documentComplete);
        choose(Frm_Main->dxDBTreeView3, QStringLiteral("单选甲"));
        QTRY_VERIFY_WITH_TIMEOUT(complete.count() >= 1, kTimeoutMs);
        clickCentre(Frm_Main->rzpnlMain_Home->img_study_notes);
        QVERIFY(pageText(Frm_Main->wb2, QStringLiteral("document.body.innerText")).contains(QStringLiteral("单选一")));
        // The other kinds start with an empty page.
        clickCentre(Frm_Main->Img_ErrorProblem);
        QTRY_COMPARE_WITH_TIMEOUT(pageText(Frm_Main->wb2, QStringLiteral("document.body.innerText")).trimmed(), QString(),
                                  kTimeoutMs);
    }

    // Pictures of the collections view for each kind on the demo bank, for a
    // look by eye: set LUMORA_SCREENSHOT_DIR to a folder.
    void screenshots()
    {
        const QString target = qEnvironmentVariable("LUMORA_SCREENSHOT_DIR");
        if (target.isEmpty())
            QSKIP("set LUMORA_SCREENSHOT_DIR to write pictures of the collections view");
        QDir().mkpath(target);
        delete Frm_Main;
        // The window is deleted before the program moves to the demo bank and is created again
        // once the records are in.
        QVERIFY(m_program->reopenOnDemoBank());
        Connection &c = Dm_Sqlite->UniConnection_Lm;
        // Records of every kind: in a single-choice chapter and a shared-stem one.
        const auto chapterOf = [&](int code) {
            return c.firstRow(QStringLiteral("select TREE_ID from ICOM_QUESTION_TREE_TABLE where LEVEL_TYPE=? order by ORDERNUMBER"),
                              {code}).value(0).toLongLong();
        };
        const qint64 single = chapterOf(1), groups = chapterOf(3);
        // Up to three LEVEL_IDs of a chapter in LEVEL_CODE order; extra is pasted into the query
        // as it stands.
        const auto firstIds = [&](const char *table, qint64 tree, const char *extra) {
            QList<qint64> ids;
            for (const QVariantList &r : c.selectRows(QStringLiteral("select LEVEL_ID from %1 where TREE_ID=? %2 order by LEVEL_CODE limit 3")
                                                          .arg(QLatin1String(table), QLatin1String(extra)), {tree}))
                ids << r.value(0).toLongLong();
            return ids;
        };
        for (int kind : {1, 2, 3, 4}) {
            for (qint64 id : firstIds("ICOM_RADIO_LEVEL_TABLE", single, ""))
                c.execSql(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE, notes) values (?,1,?,?,'记')"),
                          {id, single, kind});
            // Kind 4 takes one stem row (UPPER_LEVEL_ID -1); the other kinds take two rows that
            // belong to a stem.
            const QList<qint64> groupIds = firstIds("ICOM_ALL_LEVEL_TABLE", groups, kind == 4 ? "and UPPER_LEVEL_ID=-1" : "and UPPER_LEVEL_ID<>-1");
            for (qint64 id : groupIds.mid(0, kind == 4 ? 1 : 2))
                c.execSql(QStringLiteral("insert into tbl_collect (level_id, LEVEL_TYPE, tree_id, FUNCTION_TYPE, notes) values (?,3,?,?,'记')"),
                          {id, groups, kind});
            Records::mirrorChapter(c, kind, single);
            Records::mirrorChapter(c, kind, groups);
        }
        Frm_Main = new TFrm_Main;
        Frm_Main->show();
        QVERIFY(QTest::qWaitForWindowExposed(Frm_Main));
        const QString singleTitle = c.scalar(QStringLiteral("select TREE_TITLE from ICOM_QUESTION_TREE_TABLE where TREE_ID=?"), {single}).toString();
        const QString groupTitle = c.scalar(QStringLiteral("select TREE_TITLE from ICOM_QUESTION_TREE_TABLE where TREE_ID=?"), {groups}).toString();
        // For each kind, the button to click, the part of the file name, and whether the
        // shared-stem chapter is chosen instead of the single-choice one.
        const struct { const char *button; const char *name; bool groupChapter; } kinds[] = {
            {"Img_MySC", "favourites", false}, {"img_study_notes", "notes", true},
            {"Img_ErrorProblem", "errors", false}, {"Img_ProblemSearch", "search", true}};
        for (const auto &k : kinds) {
            clickCentre(Frm_Main->findChild<PictureButton *>(QLatin1String(k.button)));
            QSignalSpy complete(Frm_Main->wb2, &BrowserView::documentComplete);
            choose(Frm_Main->dxDBTreeView3, k.groupChapter ? groupTitle : singleTitle);
            QVERIFY(complete.wait(kTimeoutMs));
            // Clicks the first input with that value, if the page has one, before the picture is
            // taken.
            pageText(Frm_Main->wb2, QStringLiteral("var b=document.querySelectorAll('input[value=\u663e\u793a\u7b54\u6848]');"
                                              "if(b.length)b[0].click();'ok'"));
            // Gives the page time to redraw before the window is grabbed into
            // collections-<name>.png.
            QTest::qWait(800);
            QVERIFY(Frm_Main->grab().save(QStringLiteral("%1/collections-%2.png").arg(target, QLatin1String(k.name))));
        }
    }

private:
    // Takes the first node with the title, scrolls it into view so its rectangle lies inside the
    // viewport, and clicks its centre; a missing title fails the test.
    void choose(DbTreeView *tree, const QString &title)
    {
        for (QTreeWidgetItem *item : tree->nodeList()) {
            if (item->text(0) != title)
                continue;
            tree->scrollToItem(item);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
            return;
        }
        QFAIL(qPrintable(QStringLiteral("no node %1").arg(title)));
    }

    // Owns the program and its bank; cleanup deletes the window first and then resets it.
    std::unique_ptr<ProgramOnBank> m_program;
};

int main(int argc, char **argv)
{
    // The page scheme is registered before the QApplication is created; qExec then runs the test
    // object with the command-line arguments.
    registerPageScheme();
    QApplication app(argc, argv);
    TestCollections test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_collections.moc"
