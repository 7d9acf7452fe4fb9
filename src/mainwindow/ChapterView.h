#pragma once
#include <QTableView>
#include <QWidget>

#include <functional>

class DbTreeView;
class QLabel;
class QPushButton;
class QueryTableModel;
class TDm_Sqlite;

// The chapter grid: the rows of the chapter list query. A row stays current
// whatever the user clicks (a click below the last row keeps it), Tab leaves
// the grid instead of moving between its cells, and Enter opens the current
// chapter as a double-click does.
class ChapterGrid : public QTableView
{
    Q_OBJECT
public:
    ChapterGrid(QWidget *parent, std::function<void(int)> open);

    // Convenience for tests and callers: the shown text of a cell, the rows.
    QString text(int row, int column) const;
    int rowCount() const;
    int currentRow() const;
    void setCurrentRow(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void(int)> m_open;
};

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
    ChapterGrid *CRDBGrid1 = nullptr;
    // Under the grid: the current chapter's questions last answered wrong in
    // practice, and the button that drills them.
    QLabel *lblWrong = nullptr;
    QPushButton *btnWrongDrill = nullptr;

    void bind(TDm_Sqlite *dm);
    // Opening the view: collapse nodes 0 and 1, select node 1, list its chapters.
    void enter();
    void dxDBTreeView2Click();
    // Counts the current chapter's wrong answers again.
    void updateWrongCount();

signals:
    // The user double-clicked a chapter; the chapter list's current row is it.
    void chapterOpened();
    // The user asked to drill the current chapter's wrong answers.
    void wrongDrillRequested(int code, qint64 treeId, const QString &title);

private:
    void listShown();
    void openChapter(int row);

    TDm_Sqlite *m_dm = nullptr;
    QueryTableModel *m_model = nullptr;
};
