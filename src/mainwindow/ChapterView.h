#pragma once
#include <QWidget>

class DbTreeView;
class QTableWidget;
class TDm_Sqlite;

// The chapter view rzpnlKaoSProblem: the top two levels of the question tree
// on the left; for the chosen node without children, its chapters with their
// question counts in a read-only grid. A double-click on a chapter asks for a
// practice window.
class ChapterView : public QWidget
{
    Q_OBJECT
public:
    explicit ChapterView(QWidget *parent = nullptr);

    DbTreeView *dxDBTreeView2 = nullptr;
    QTableWidget *CRDBGrid1 = nullptr;

    void bind(TDm_Sqlite *dm);
    // Opening the view: collapse nodes 0 and 1, select node 1, list its chapters.
    void enter();
    void dxDBTreeView2Click();

signals:
    // The user double-clicked a chapter; the chapter list's current row is it.
    void chapterOpened();

private:
    void fillGrid();
    void openChapter(int row);

    TDm_Sqlite *m_dm = nullptr;
};
