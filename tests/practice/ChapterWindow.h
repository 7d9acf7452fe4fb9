#pragma once
#include "pages/view/BrowserView.h"
#include "practice/ProblemForm.h"
#include "store/DataModule.h"
#include "store/QuestionTables.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

// Opens a practice window on one chapter of the open bank as a double-click
// in the chapter grid does: the chapter becomes the grid's current row (with
// `count` questions, or the chapter list's own count when negative), then the
// window is shown and its page waited for.
inline TFrm_Problem *openChapterWindow(int code, qint64 treeId, int count = -1)
{
    constexpr int kTimeoutMs = 20000;
    Connection &db = Dm_Sqlite->UniConnection_Lm;
    db.execSql(QStringLiteral("delete from tbl_temp_threetree"));
    const QString title =
        db.scalar(QStringLiteral("select TREE_TITLE from ICOM_QUESTION_TREE_TABLE where TREE_ID=?"), {treeId}).toString();
    if (count < 0) {
        const QString sql = QuestionTables::countSql(code, treeId);
        count = sql.isEmpty() ? 0 : db.scalar(sql).toInt();
    }
    db.execSql(QStringLiteral("insert into tbl_temp_threetree (ORDERNUMBER, tree_id, tree_title, level_type, "
                              "problem_count, chapters) values (1, ?, ?, ?, ?, '第1章')"),
               {treeId, title, code, count});
    Dm_Sqlite->Qry_Three_Tree.open();
    auto *window = new TFrm_Problem;
    window->Lbl_Title->setText(title);
    QSignalSpy complete(window->wb1, &BrowserView::documentComplete);
    window->show();
    if (!complete.wait(kTimeoutMs))
        qWarning("the page did not load");
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("the window was not shown");
    window->activateWindow();
    return window;
}
