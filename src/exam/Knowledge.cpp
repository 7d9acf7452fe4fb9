/*
 * The score report shown after hand-in. showFor records the examination window, makes it the owner
 * and runs the dialog modally. On each show the dialog centres itself over that window and refills
 * its grid from exam::knowledgeScores. Its button and its close picture both recolour the
 * examination window's answer cells as right or wrong, relabel the legend and close the dialog.
 * Escape is swallowed, so those two are the only ways out.
 */
#include "exam/Knowledge.h"

#include "exam/ExamWidgets.h"
#include "exam/PeopleMachineMain.h"
#include "exam/paper/PaperRows.h"
#include "exam/paper/Scoring.h"
#include "shell/ErrorGuard.h"
#include "shell/PictureButton.h"
#include "store/ProgramFolder.h"
#include "shell/UiFont.h"
#include "shell/WindowDrag.h"
#include "shell/WindowPlacement.h"
#include "store/DataModule.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

TFrm_Knowledge *Frm_Knowledge = nullptr;

namespace {

// Up to 15 significant digits without trailing zeros: 60.0 prints "60" and 2.5 prints "2.5".
QString number(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

TFrm_Knowledge::TFrm_Knowledge(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Frm_Knowledge"));
    setWindowTitle(QStringLiteral("考试成绩"));
    setFont(uiFont(12));
    // Fixed 553 by 284: the child geometries below are absolute pixels inside this size.
    setFixedSize(ClientWidth, ClientHeight);

    rzpnlTop = new WindowDragArea(this);   // a press moves the dialog
    rzpnlTop->setObjectName(QStringLiteral("rzpnlTop"));
    rzpnlTop->setGeometry(0, 0, ClientWidth, 34);
    decorationPicture(rzpnlTop, QStringLiteral("imgTopBar"), QStringLiteral("MsgTitle.png"))->setGeometry(0, 0, ClientWidth, 34);
    imgLogo = decorationPicture(rzpnlTop, QStringLiteral("imgLogo"), QStringLiteral("ExamReportLogo.png"));
    imgLogo->setGeometry(8, 3, 28, 28);
    lblTitle = new QLabel(QStringLiteral("Lumora"), rzpnlTop);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(uiFont(13, true));
    lblTitle->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblTitle->setGeometry(204, 0, 200, 34);
    // The title and caption let presses through, so dragging on them still moves the dialog via
    // rzpnlTop.
    lblTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *caption = new QLabel(QStringLiteral("考试成绩"), rzpnlTop);
    caption->setObjectName(QStringLiteral("lblCaption"));
    caption->setFont(uiFont(13, true));
    caption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    caption->setGeometry(42, 0, 120, 34);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgClose = PictureButton::make(rzpnlTop, QStringLiteral("imgClose"), QStringLiteral("关闭"), QStringLiteral("MsgClose.png"),
                                   {27, 22});
    imgClose->move(ClientWidth - 27 - 4, 6);
    connect(imgClose, &PictureButton::clicked, this, Guard([this] { imgCloseClick(); }));

    // Seven columns; column 0 holds the subject type id and is hidden below.
    grdScore = new QTableWidget(0, 7, this);
    grdScore->setObjectName(QStringLiteral("grdScore"));
    // The grid fills the band between the 34 px top bar and the 44 px bottom bar: 284 - 78 = 206
    // px high.
    grdScore->setGeometry(0, 34, ClientWidth, ClientHeight - 34 - 44);
    grdScore->setHorizontalHeaderLabels({QStringLiteral("科目ID"), QStringLiteral("题型名称"), QStringLiteral("试题数目"),
                                         QStringLiteral("答对数目"), QStringLiteral("总分"), QStringLiteral("得分"),
                                         QStringLiteral("正确率")});
    grdScore->setColumnHidden(0, true);
    grdScore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdScore->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdScore->setSelectionMode(QAbstractItemView::SingleSelection);
    grdScore->verticalHeader()->hide();
    grdScore->setFocusPolicy(Qt::NoFocus);
    grdScore->setFrameShape(QFrame::NoFrame);
    QHeaderView *header = grdScore->horizontalHeader();
    // Every column stretches except the title column, which keeps its fixed width.
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    // Wide enough for "共用题干单选题".
    grdScore->setColumnWidth(1, 130);

    rzpnlBottom = new QWidget(this);
    rzpnlBottom->setObjectName(QStringLiteral("rzpnlBottom"));
    rzpnlBottom->setGeometry(0, ClientHeight - 44, ClientWidth, 44);
    decorationPicture(rzpnlBottom, QStringLiteral("imgBottomBar"), QStringLiteral("MsgBottom.png"))->setGeometry(0, 0, ClientWidth, 44);
    SpeedButton1 = PictureButton::make(rzpnlBottom, QStringLiteral("SpeedButton1"), QStringLiteral("查看试卷答题情况"),
                                       QStringLiteral("ExamReportButton.png"), {225, 33});
    SpeedButton1->move(171, 5);
    connect(SpeedButton1, &PictureButton::clicked, this, Guard([this] { SpeedButton1Click(); }));
}

TFrm_Knowledge::~TFrm_Knowledge()
{
    // Clears the global only when it still points here, so a destroyed report cannot leave it
    // dangling.
    if (Frm_Knowledge == this)
        Frm_Knowledge = nullptr;
}

void TFrm_Knowledge::showFor(TFrm_PeopleMachineMain *examWindow)
{
    m_exam = examWindow;
    // With the examination window as transient owner, the report stays above it.
    if (examWindow)
        setTransientOwner(this, examWindow);
    // exec blocks until the report closes; btn5Click relies on this to set the hand-in flag
    // afterwards.
    exec();
}

void TFrm_Knowledge::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres on the examination window: for an exam window centred at (640, 400) and this
    // dialog's rect centre (276, 141), the top-left goes to (364, 259).
    if (m_exam && m_exam->isVisible())
        move(m_exam->geometry().center() - rect().center());
    else
        centreOnScreen(this);
    // The grid is refilled on every show, so it reflects the latest hand-in.
    Guarded([this] { FormShow(); });
}

void TFrm_Knowledge::FormShow()
{
    // Cleared first, so with no database the table stays empty instead of showing stale rows.
    grdScore->setRowCount(0);
    if (!Dm_Sqlite)
        return;
    const QVector<exam::SectionScore> scores = exam::knowledgeScores(Dm_Sqlite->UniConnection_Lm);
    grdScore->setRowCount(int(scores.size()));
    for (int r = 0; r < scores.size(); ++r) {
        const exam::SectionScore &s = scores.at(r);
        const QStringList cells = {s.subjectTypeId,
                                   s.title,
                                   QString::number(s.problemTotal),
                                   QString::number(s.rightTotal),
                                   number(s.scoreTotal),
                                   number(s.score),
                                   QString::number(qRound(s.accuracy)) + QLatin1Char('%')};
        for (int col = 0; col < cells.size(); ++col) {
            auto *item = new QTableWidgetItem(cells.at(col));
            // The section title is left-aligned; numbers are centred.
            item->setTextAlignment(col == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            grdScore->setItem(r, col, item);
        }
    }
}

void TFrm_Knowledge::SpeedButton1Click()
{
    // Prefers the window given to showFor and falls back to the global examination window.
    TFrm_PeopleMachineMain *exam = m_exam ? m_exam.data() : Frm_PeopleMachineMain.data();
    if (exam && Dm_Sqlite) {
        for (const exam::PaperRow &row : exam::questionRows(Dm_Sqlite->UniConnection_Lm)) {
            if (SheetCell *cell = exam->sheetCell(row.lsid)) {
                // Cells of unanswered questions keep their current colour; only right (green) and
                // wrong (red) answers are repainted.
                if (row.state == exam::AnsweredRight)
                    cell->setColour(SheetColours::answered);
                else if (row.state == exam::AnsweredWrong)
                    cell->setColour(SheetColours::current);
            }
        }
        // The legend labels change from answered/current to right/wrong to match the new colours.
        exam->Lbl_right->setText(QStringLiteral("正确"));
        exam->Lbl_Error->setText(QStringLiteral("错误"));
    }
    // Closes even when there was no window or database to repaint.
    close();
}

void TFrm_Knowledge::imgCloseClick()
{
    // The close picture does the same as the button, so the sheet always ends up showing results.
    SpeedButton1Click();
    close();
}

void TFrm_Knowledge::keyPressEvent(QKeyEvent *event)
{
    // The report closes through its button or its close picture only, so the
    // answer sheet always becomes the result sheet.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key keeps QDialog from rejecting the dialog on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
