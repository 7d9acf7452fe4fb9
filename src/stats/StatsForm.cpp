/*
 * Implements the study-statistics window: a stacked widget that switches between an empty-state
 * page and a figures page holding a summary line, three charts and three tables. refresh() reads a
 * PracticeHistory summary from the Lm connection into m_summary and times the read; showFigures(),
 * fillCharts() and fillTables() all draw from that one snapshot. Answers the recorder reports mark
 * the snapshot stale. It is then re-read after a short delay, or on the next activation when the
 * last read was slow. showStatistics() keeps a single window alive through a QPointer and
 * refreshes it on every call.
 */
#include "stats/StatsForm.h"

#include "shell/ErrorGuard.h"
#include "shell/UiFont.h"
#include "shell/WindowPlacement.h"
#include "store/DataModule.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QElapsedTimer>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QScatterSeries>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor kBlue(0x1e, 0x88, 0xe5);
const QColor kGreen(0x2e, 0x9d, 0x4f);
const QColor kOrange(0xf0, 0x8c, 0x00);

// A share from 0 to 1 as a percentage with one decimal: 0.4567 gives "45.7%".
QString percent(double share)
{
    return QString::number(share * 100, 'f', 1) + QLatin1Char('%');
}

// The view owns the chart. The legend starts hidden, and with no animation a refresh shows its
// final state at once.
QChartView *chartView(const char *name, const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(uiFont(14, true));
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(6);
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *view = new QChartView(chart);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(230);
    return view;
}

void resetChart(QChart *chart)
{
    // removeAllSeries() deletes the series, but removeAxis() only detaches an axis, so each axis
    // is deleted here; fillCharts() adds new axes on every call, and without this they would pile
    // up.
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes())
        chart->removeAxis(axis), delete axis;
}

QTableWidget *table(const char *name, const QStringList &headers)
{
    // Read-only, whole-row, single selection, with the last column stretched to the table's width.
    auto *t = new QTableWidget(0, int(headers.size()));
    t->setObjectName(QLatin1String(name));
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setDefaultSectionSize(24);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setAlternatingRowColors(true);
    t->setFont(uiFont(12));
    return t;
}

QTableWidgetItem *cell(const QString &text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    return item;
}

QTableWidgetItem *number(qint64 value)
{
    // Numbers are right-aligned.
    return cell(QString::number(value), Qt::AlignRight | Qt::AlignVCenter);
}

QString kindName(int code)
{
    // Codes 1 to 4 get a name; any other code gives an empty cell.
    switch (code) {
    case 1:
        return QStringLiteral("单选");
    case 2:
        return QStringLiteral("多选");
    case 3:
        return QStringLiteral("共用题干");
    case 4:
        return QStringLiteral("历年真题");
    default:
        return QString();
    }
}

// Becomes null once the window deletes itself on close (WA_DeleteOnClose), so the next
// showStatistics() builds a new one.
QPointer<TFrm_Statistics> g_statistics;

} // namespace

TFrm_Statistics::TFrm_Statistics(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Frm_Statistics"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("学习统计"));
    setFont(uiFont(12));
    resize(1020, 720);
    setStyleSheet(QStringLiteral("TFrm_Statistics { background: #f3f7fb; }"));

    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(pages);
    buildEmptyState();
    buildFigures();

    // Answers written meanwhile (a drill, another window) show up here: soon
    // when the figures are quick to read, else when the window is next
    // activated, so that answering never waits for a long history.
    m_refreshTimer = new QTimer(this);
    // Single-shot with restart on every start(), so a burst of writes within 400 ms gives one
    // refresh.
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(400);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] { Guarded([this] { refresh(); }); });
    // Without a recorder nothing is marked stale, and the figures change only through
    // showStatistics().
    if (PracticeHistory::Recorder *recorder = PracticeHistory::Recorder::instance())
        connect(recorder, &PracticeHistory::Recorder::written, this, &TFrm_Statistics::answersWritten);
}

void TFrm_Statistics::answersWritten()
{
    m_stale = true;
    // A hidden window, or one whose last read took 150 ms or more, only records staleness;
    // changeEvent() reads again when the window next becomes active.
    if (isVisible() && m_refreshMs < 150)
        m_refreshTimer->start();
}

void TFrm_Statistics::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only the change that makes this window active triggers the read, and only when something was
    // written since the last one.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_stale)
        Guarded([this] { refresh(); });
}

TFrm_Statistics::~TFrm_Statistics() = default;

void TFrm_Statistics::buildEmptyState()
{
    pnlEmpty = new QWidget;
    pnlEmpty->setObjectName(QStringLiteral("pnlEmpty"));
    auto *layout = new QVBoxLayout(pnlEmpty);
    // Stretch 2 above and 3 below puts the message a little above the middle.
    layout->addStretch(2);
    auto *headline = new QLabel(QStringLiteral("还没有练习记录"));
    headline->setObjectName(QStringLiteral("lblEmptyTitle"));
    headline->setFont(uiFont(24, true));
    headline->setStyleSheet(QStringLiteral("color: #1f4e7e;"));
    headline->setAlignment(Qt::AlignCenter);
    auto *hint = new QLabel(QStringLiteral("在“考试题库”中打开一个章节开始练习，每答一题都会记录在这里：\n"
                                           "每天答了多少题、答对了多少，哪些章节还没练过，哪些题需要再练一遍。"));
    hint->setObjectName(QStringLiteral("lblEmptyHint"));
    hint->setFont(uiFont(14));
    hint->setStyleSheet(QStringLiteral("color: #5f6e7f;"));
    hint->setAlignment(Qt::AlignCenter);
    btnPractise = new QPushButton(QStringLiteral("去章节练习"));
    btnPractise->setObjectName(QStringLiteral("btnPractise"));
    btnPractise->setFont(uiFont(14, true));
    btnPractise->setFixedSize(160, 40);
    btnPractise->setCursor(Qt::PointingHandCursor);
    btnPractise->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: #1e88e5; border: none; border-radius: 6px; }"
        "QPushButton:hover { background: #3d9bec; }"));
    connect(btnPractise, &QPushButton::clicked, this, [this] {
        // Emitted before close(), because closing deletes the window.
        emit practiseRequested();
        close();
    });
    layout->addWidget(headline);
    layout->addSpacing(12);
    layout->addWidget(hint);
    layout->addSpacing(24);
    layout->addWidget(btnPractise, 0, Qt::AlignHCenter);
    layout->addStretch(3);
    pages->addWidget(pnlEmpty);
}

void TFrm_Statistics::buildFigures()
{
    pnlFigures = new QWidget;
    pnlFigures->setObjectName(QStringLiteral("pnlFigures"));
    auto *layout = new QVBoxLayout(pnlFigures);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);

    lblSummary = new QLabel;
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setFont(uiFont(14, true));
    lblSummary->setStyleSheet(QStringLiteral("color: #1f4e7e;"));
    layout->addWidget(lblSummary);

    auto *plots = new QHBoxLayout;
    chartDaily = chartView("chartDaily", QStringLiteral("每日答题数（近%1天）").arg(PlottedDays));
    chartAccuracy = chartView("chartAccuracy", QStringLiteral("每日正确率（近%1天）").arg(PlottedDays));
    plots->addWidget(chartDaily);
    plots->addWidget(chartAccuracy);
    // The charts row and the lower row share the height in a 5 to 6 ratio.
    layout->addLayout(plots, 5);

    auto *lower = new QHBoxLayout;
    chartChapters = chartView("chartChapters", QStringLiteral("正确率最低的章节"));
    chartChapters->setFixedWidth(400);
    lower->addWidget(chartChapters);

    auto *right = new QVBoxLayout;
    tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabs"));
    tblChapters = table("tblChapters", {QStringLiteral("章节"), QStringLiteral("所属"), QStringLiteral("题型"),
                                        QStringLiteral("已练/总题数"), QStringLiteral("答对"), QStringLiteral("错题"),
                                        QStringLiteral("正确率")});
    tblDays = table("tblDays", {QStringLiteral("日期"), QStringLiteral("答题数"), QStringLiteral("答对"),
                                QStringLiteral("正确率")});
    tblUntouched = table("tblUntouched", {QStringLiteral("章节"), QStringLiteral("所属"), QStringLiteral("题型"),
                                          QStringLiteral("题数")});
    tabs->addTab(tblChapters, QStringLiteral("章节"));
    tabs->addTab(tblDays, QStringLiteral("每日"));
    tabs->addTab(tblUntouched, QStringLiteral("未练章节"));
    right->addWidget(tabs, 1);

    auto *actions = new QHBoxLayout;
    auto *note = new QLabel(QStringLiteral("错题：最近一次作答答错的题。答对后即从错题中移除。"));
    note->setObjectName(QStringLiteral("lblDrillNote"));
    note->setStyleSheet(QStringLiteral("color: #5f6e7f;"));
    btnDrill = new QPushButton(QStringLiteral("错题重练"));
    btnDrill->setObjectName(QStringLiteral("btnDrill"));
    btnDrill->setFont(uiFont(13, true));
    btnDrill->setFixedSize(110, 30);
    // Stays disabled until a chapter row with wrong answers is selected.
    btnDrill->setEnabled(false);
    btnDrill->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: #f08c00; border: none; border-radius: 5px; }"
        "QPushButton:hover { background: #f5a030; } QPushButton:disabled { background: #c9d2dc; }"));
    actions->addWidget(note, 1);
    actions->addWidget(btnDrill);
    right->addLayout(actions);
    lower->addLayout(right, 1);
    layout->addLayout(lower, 6);

    connect(tblChapters, &QTableWidget::itemSelectionChanged, this, [this] {
        const int row = tblChapters->currentRow();
        // The table row is used as an index into m_summary.chapters; this holds because
        // fillTables() writes the rows in that order and the table does not sort.
        btnDrill->setEnabled(row >= 0 && row < m_summary.chapters.size() && m_summary.chapters.at(row).wrong() > 0);
    });
    connect(btnDrill, &QPushButton::clicked, this, [this] { chapterChosen(); });
    // Both paths go through chapterChosen(), which checks the row again.
    connect(tblChapters, &QTableWidget::cellDoubleClicked, this, [this] { chapterChosen(); });
    pages->addWidget(pnlFigures);
}

void TFrm_Statistics::refresh()
{
    // Without an open database the window keeps what it showed.
    if (!Dm_Sqlite || !Dm_Sqlite->UniConnection_Lm.connected())
        return;
    QElapsedTimer clock;
    clock.start();
    // Cleared before the read, so a write reported while the next read runs marks the snapshot
    // stale again.
    m_stale = false;
    m_summary = PracticeHistory::summarise(Dm_Sqlite->UniConnection_Lm);
    // Only the summary read is timed, in milliseconds; answersWritten() compares it with 150.
    m_refreshMs = clock.nsecsElapsed() / 1e6;
    if (m_summary.isEmpty()) {
        pages->setCurrentWidget(pnlEmpty);
        return;
    }
    showFigures();
}

void TFrm_Statistics::showFigures()
{
    pages->setCurrentWidget(pnlFigures);
    // Sums over the chapters. No practised questions give 0% instead of a division by zero. With
    // 40 practised and 30 right, the line shows 30, 75.0% and 10 wrong.
    int practised = 0;
    int right = 0;
    for (const PracticeHistory::Chapter &c : std::as_const(m_summary.chapters)) {
        practised += c.practised;
        right += c.right;
    }
    lblSummary->setText(QStringLiteral("累计作答 %1 次 · 已练 %2 题 · 答对 %3 题（%4） · 错题 %5 题 · 未练章节 %6 个")
                            .arg(m_summary.answers)
                            .arg(practised)
                            .arg(right)
                            .arg(percent(practised ? double(right) / practised : 0))
                            .arg(practised - right)
                            .arg(m_summary.untouched.size()));
    fillCharts();
    fillTables();
}

void TFrm_Statistics::fillCharts()
{
    // The last PlottedDays days up to today (or up to the last day practised,
    // for a history that ended earlier).
    QDate last = QDate::currentDate();
    // When the last practised day falls before the span ending today, the span ends on that day
    // instead, so an old history still shows its bars. If that day lies inside the span, the span
    // still ends today.
    if (!m_summary.days.isEmpty() && m_summary.days.last().day.isValid() && m_summary.days.last().day < last.addDays(-PlottedDays + 1))
        last = m_summary.days.last().day;
    const QDate first = last.addDays(-PlottedDays + 1);
    QHash<QDate, PracticeHistory::Day> byDay;
    // Only days inside the span are looked up.
    for (const PracticeHistory::Day &d : std::as_const(m_summary.days))
        if (d.day >= first && d.day <= last)
            byDay.insert(d.day, d);

    QChart *daily = chartDaily->chart();
    resetChart(daily);
    auto *answered = new QBarSet(QStringLiteral("答题数"));
    answered->setColor(kBlue);
    answered->setBorderColor(kBlue);
    auto *rightSet = new QBarSet(QStringLiteral("答对"));
    rightSet->setColor(kGreen);
    rightSet->setBorderColor(kGreen);
    int most = 0;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        // A day missing from the span's records gives a default-constructed Day, so each day of
        // the span keeps its own bar slot.
        const PracticeHistory::Day day = byDay.value(d);
        *answered << day.questions;
        *rightSet << day.right;
        most = qMax(most, day.questions);
    }
    auto *bars = new QBarSeries;
    bars->append(answered);
    bars->append(rightSet);
    bars->setBarWidth(0.85);
    daily->addSeries(bars);
    // Bars stand at 0 to PlottedDays - 1; every fifth day is named.
    auto *days = new QCategoryAxis;
    days->setRange(-0.5, PlottedDays - 0.5);
    days->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Starts at (PlottedDays - 1) % 5 so the newest day always gets a label: over a 30-day span,
    // indices 4, 9, …, 29.
    for (int i = (PlottedDays - 1) % 5; i < PlottedDays; i += 5)
        days->append(first.addDays(i).toString(QStringLiteral("M/d")), i);
    days->setLabelsFont(uiFont(10));
    days->setGridLineVisible(false);
    auto *counts = new QValueAxis;
    // 15% headroom above the highest bar, at least 5: a highest count of 10 gives a top of 12.
    counts->setRange(0, qMax(5, int(most * 1.15) + 1));
    counts->setLabelFormat(QStringLiteral("%d"));
    counts->setLabelsFont(uiFont(10));
    daily->addAxis(days, Qt::AlignBottom);
    daily->addAxis(counts, Qt::AlignLeft);
    bars->attachAxis(days);
    bars->attachAxis(counts);
    daily->legend()->setVisible(true);
    daily->legend()->setAlignment(Qt::AlignTop);
    daily->legend()->setFont(uiFont(10));

    QChart *accuracy = chartAccuracy->chart();
    resetChart(accuracy);
    auto *line = new QLineSeries;
    line->setPen(QPen(kOrange, 2.5));
    auto *dots = new QScatterSeries;
    dots->setMarkerSize(8);
    dots->setColor(kOrange);
    dots->setBorderColor(Qt::white);
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        const auto found = byDay.constFind(d);
        // Days without answers get no point, so the line joins practised days instead of dropping
        // to zero.
        if (found == byDay.constEnd() || found->questions == 0)
            continue;
        // Placed at noon, so each point sits in the middle of its day on an axis that runs from
        // midnight of the first day to 23:59 of the last.
        const qreal x = QDateTime(d, QTime(12, 0)).toMSecsSinceEpoch();
        line->append(x, found->accuracy() * 100);
        dots->append(x, found->accuracy() * 100);
    }
    accuracy->addSeries(line);
    accuracy->addSeries(dots);
    auto *time = new QDateTimeAxis;
    time->setFormat(QStringLiteral("M/d"));
    time->setRange(QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(23, 59)));
    time->setTickCount(7);
    time->setLabelsFont(uiFont(10));
    auto *share = new QValueAxis;
    share->setRange(0, 100);
    share->setLabelFormat(QStringLiteral("%d%%"));
    share->setTickCount(6);
    share->setLabelsFont(uiFont(10));
    accuracy->addAxis(time, Qt::AlignBottom);
    accuracy->addAxis(share, Qt::AlignLeft);
    for (QAbstractSeries *series : {static_cast<QAbstractSeries *>(line), static_cast<QAbstractSeries *>(dots)}) {
        series->attachAxis(time);
        series->attachAxis(share);
    }

    // The weakest practised chapters, the weakest at the top.
    QVector<PracticeHistory::Chapter> weakest = m_summary.chapters;
    // Lowest accuracy first; on equal accuracy, the chapter with more practised questions comes
    // first. stable_sort keeps the summary's order for full ties.
    std::stable_sort(weakest.begin(), weakest.end(), [](const auto &a, const auto &b) {
        return a.accuracy() != b.accuracy() ? a.accuracy() < b.accuracy() : a.practised > b.practised;
    });
    weakest.resize(qMin<qsizetype>(weakest.size(), PlottedChapters));
    // Reversed because a horizontal bar series draws its first category at the bottom, which puts
    // the weakest chapter at the top.
    std::reverse(weakest.begin(), weakest.end());
    QChart *chapters = chartChapters->chart();
    resetChart(chapters);
    auto *shares = new QBarSet(QStringLiteral("正确率"));
    shares->setColor(kBlue);
    shares->setBorderColor(kBlue);
    QStringList names;
    for (const PracticeHistory::Chapter &c : std::as_const(weakest)) {
        *shares << c.accuracy() * 100;
        QString name = c.title;
        // Titles longer than 12 characters become 11 characters and an ellipsis.
        if (name.size() > 12)
            name = name.left(11) + QStringLiteral("…");
        // Category names must differ: a repeated title gets a trailing space.
        while (names.contains(name))
            name += QStringLiteral(" ");
        names << name;
    }
    auto *hbars = new QHorizontalBarSeries;
    hbars->append(shares);
    hbars->setLabelsVisible(true);
    hbars->setLabelsFormat(QStringLiteral("@value%"));
    hbars->setLabelsPrecision(3);
    chapters->addSeries(hbars);
    auto *chapterAxis = new QBarCategoryAxis;
    chapterAxis->append(names);
    chapterAxis->setLabelsFont(uiFont(10));
    auto *percentAxis = new QValueAxis;
    percentAxis->setRange(0, 100);
    percentAxis->setLabelFormat(QStringLiteral("%d%%"));
    percentAxis->setLabelsFont(uiFont(10));
    chapters->addAxis(chapterAxis, Qt::AlignLeft);
    chapters->addAxis(percentAxis, Qt::AlignBottom);
    hbars->attachAxis(chapterAxis);
    hbars->attachAxis(percentAxis);
}

void TFrm_Statistics::fillTables()
{
    // Rows follow m_summary.chapters one to one, which the selection handler and chapterChosen()
    // rely on.
    tblChapters->setRowCount(int(m_summary.chapters.size()));
    for (int r = 0; r < m_summary.chapters.size(); ++r) {
        const PracticeHistory::Chapter &c = m_summary.chapters.at(r);
        tblChapters->setItem(r, 0, cell(c.title));
        tblChapters->setItem(r, 1, cell(c.parentTitle));
        tblChapters->setItem(r, 2, cell(kindName(c.code)));
        tblChapters->setItem(r, 3, cell(QStringLiteral("%1/%2").arg(c.practised).arg(c.total), Qt::AlignRight | Qt::AlignVCenter));
        tblChapters->setItem(r, 4, number(c.right));
        QTableWidgetItem *wrong = number(c.wrong());
        if (c.wrong() > 0)
            wrong->setForeground(QColor(0xd3, 0x2f, 0x2f));
        tblChapters->setItem(r, 5, wrong);
        tblChapters->setItem(r, 6, cell(percent(c.accuracy()), Qt::AlignRight | Qt::AlignVCenter));
    }
    tblChapters->resizeColumnsToContents();
    // Column 0 is sized to its contents but never wider than 200 pixels.
    tblChapters->setColumnWidth(0, qMin(tblChapters->columnWidth(0), 200));

    // The newest day first.
    const int days = int(m_summary.days.size());
    tblDays->setRowCount(days);
    for (int r = 0; r < days; ++r) {
        // The summary lists days oldest first (fillCharts() takes last() as the newest), so row 0
        // reads the last entry.
        const PracticeHistory::Day &d = m_summary.days.at(days - 1 - r);
        tblDays->setItem(r, 0, cell(d.day.toString(QStringLiteral("yyyy-MM-dd"))));
        tblDays->setItem(r, 1, number(d.questions));
        tblDays->setItem(r, 2, number(d.right));
        tblDays->setItem(r, 3, cell(percent(d.accuracy()), Qt::AlignRight | Qt::AlignVCenter));
    }
    tblDays->resizeColumnsToContents();

    tblUntouched->setRowCount(int(m_summary.untouched.size()));
    for (int r = 0; r < m_summary.untouched.size(); ++r) {
        const PracticeHistory::Chapter &c = m_summary.untouched.at(r);
        tblUntouched->setItem(r, 0, cell(c.title));
        tblUntouched->setItem(r, 1, cell(c.parentTitle));
        tblUntouched->setItem(r, 2, cell(kindName(c.code)));
        tblUntouched->setItem(r, 3, number(c.total));
    }
    tblUntouched->resizeColumnsToContents();
    // After the rebuild the button waits for a new selection to enable it again.
    btnDrill->setEnabled(false);
}

void TFrm_Statistics::chapterChosen()
{
    const int row = tblChapters->currentRow();
    if (row < 0 || row >= m_summary.chapters.size())
        return;
    const PracticeHistory::Chapter &c = m_summary.chapters.at(row);
    // A chapter without wrong answers emits nothing, for a double-click as well.
    if (c.wrong() > 0)
        emit drillRequested(c.code, c.treeId, c.title);
}

TFrm_Statistics *showStatistics()
{
    if (!g_statistics) {
        g_statistics = new TFrm_Statistics;
        // Centred only when created, so a window the user moved keeps its place.
        centreOnScreen(g_statistics);
    }
    // Read again on every call, whether the window is new or reused.
    g_statistics->refresh();
    g_statistics->show();
    g_statistics->raise();
    g_statistics->activateWindow();
    return g_statistics;
}
