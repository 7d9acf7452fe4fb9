#include "practice/ProblemForm.h"

#include "pages/view/BrowserView.h"
#include "store/DataModule.h"
#include "shell/ErrorGuard.h"
#include "shell/StatusLine.h"
#include "shell/UiFont.h"
#include "shell/WindowPlacement.h"

#include <QLabel>
#include <QVBoxLayout>

TFrm_Problem *Frm_Problem = nullptr;

TFrm_Problem::TFrm_Problem(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Frm_Problem"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lumora"));
    resize(1000, 680);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Lbl_Title = new QLabel(this);
    Lbl_Title->setObjectName(QStringLiteral("Lbl_Title"));
    Lbl_Title->setFont(uiFont(16, true));
    Lbl_Title->setAlignment(Qt::AlignCenter);
    Lbl_Title->setMinimumHeight(36);
    Lbl_Title->setStyleSheet(QStringLiteral("background:#1e6fc8; color:white;"));
    layout->addWidget(Lbl_Title);

    wb1 = new BrowserView(this);
    wb1->setObjectName(QStringLiteral("wb1"));
    layout->addWidget(wb1, 1);

    StatusBar1 = new StatusLine({{180, Qt::AlignLeft, QString()}, {300, Qt::AlignHCenter, QString()}}, this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);
}

TFrm_Problem::~TFrm_Problem()
{
    if (Frm_Problem == this)
        Frm_Problem = nullptr;
}

void TFrm_Problem::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    centreOnScreen(this);
    Guarded([this] { FormShow(); });
}

void TFrm_Problem::FormShow()
{
    if (!Dm_Sqlite)
        return;
    Query &chapter = Dm_Sqlite->Qry_Three_Tree;
    level_type = chapter.fieldByName(QStringLiteral("level_type")).asString();
    tree_id = chapter.fieldByName(QStringLiteral("tree_id")).asString();
    problem_count = chapter.fieldByName(QStringLiteral("problem_count")).asString();
}
