#pragma once
#include "store/PracticeHistory.h"

#include <QWidget>

class QChartView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QTabWidget;

// The statistics window: what the practice history says. Questions answered
// and the accuracy per day (the last 30 days, as plots), the accuracy per
// chapter (the weakest chapters, as a plot), every practised chapter, every
// day and the chapters not yet practised as tables; and from a chapter, the
// drill of its questions last answered wrong. An empty history shows a
// friendly word on how to start instead.
class TFrm_Statistics : public QWidget
{
    Q_OBJECT
public:
    explicit TFrm_Statistics(QWidget *parent = nullptr);
    ~TFrm_Statistics() override;

    // Reads the history again and shows it.
    void refresh();

    static constexpr int PlottedDays = 30;
    static constexpr int PlottedChapters = 10;

    QStackedWidget *pages = nullptr;
    QWidget *pnlEmpty = nullptr;
    QWidget *pnlFigures = nullptr;
    QLabel *lblSummary = nullptr;
    QChartView *chartDaily = nullptr;
    QChartView *chartAccuracy = nullptr;
    QChartView *chartChapters = nullptr;
    QTabWidget *tabs = nullptr;
    QTableWidget *tblChapters = nullptr;
    QTableWidget *tblDays = nullptr;
    QTableWidget *tblUntouched = nullptr;
    QPushButton *btnDrill = nullptr;
    QPushButton *btnPractise = nullptr;

protected:
    void changeEvent(QEvent *event) override;

signals:
    // The user asked to drill the wrong answers of a chapter.
    void drillRequested(int code, qint64 treeId, const QString &title);
    // The empty state's way to the chapters.
    void practiseRequested();

private:
    void buildEmptyState();
    void buildFigures();
    void showFigures();
    void fillCharts();
    void fillTables();
    void chapterChosen();

    void answersWritten();

    PracticeHistory::Summary m_summary;
    double m_refreshMs = 0;   // what reading the figures took last time
    bool m_stale = false;     // answers written since, not shown yet
    QTimer *m_refreshTimer = nullptr;
};

// Opens the statistics window (one at a time), raising it when it is open.
TFrm_Statistics *showStatistics();
