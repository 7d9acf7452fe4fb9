/*
 * Dialog for setting the examination date. DatePicker configures a calendar-only Chinese date
 * edit. On each show, TFrm_SetDate centres itself and loads the stored date through FormShow. Its
 * confirm button stores the picked date, refreshes the countdown label that was handed in and
 * closes; its cancel button only closes.
 */
#include "records/SetDateForm.h"

#include "records/DialogParts.h"
#include "shell/Dialogs.h"
#include "shell/ErrorGuard.h"
#include "shell/UiFont.h"
#include "shell/WindowPlacement.h"
#include "store/DataModule.h"
#include "store/UserRecords.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The global instance pointer, null until it is assigned.
TFrm_SetDate *Frm_SetDate = nullptr;

DatePicker::DatePicker(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    // Read-only text, so a date can come only from the calendar popup.
    lineEdit()->setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    setLocale(chinese);
    calendarWidget()->setLocale(chinese);
    calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    calendarWidget()->setGridVisible(true);
    calendarWidget()->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
}

TFrm_SetDate::TFrm_SetDate(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Frm_SetDate"));
    setWindowTitle(QStringLiteral("设置考试日期"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(uiFont(13));
    setStyleSheet(QStringLiteral("TFrm_SetDate { background: #f3f8fd; }"));

    Dk_SetDate = new DatePicker(this);
    Dk_SetDate->setObjectName(QStringLiteral("Dk_SetDate"));
    Dk_SetDate->setGeometry(16, 16, 180, 30);
    Dk_SetDate->setFont(uiFont(14));

    AeroButton1 = DialogParts::button(this, QStringLiteral("AeroButton1"), QStringLiteral("确定"), {212, 16, 76, 30});
    AeroButton2 = DialogParts::button(this, QStringLiteral("AeroButton2"), QStringLiteral("取消"), {298, 16, 76, 30});
    connect(AeroButton1, &QPushButton::clicked, this, Guard([this](bool) { AeroButton1Click(); }));
    connect(AeroButton2, &QPushButton::clicked, this, Guard([this](bool) { AeroButton2Click(); }));
}

void TFrm_SetDate::setCountdownLabel(QLabel *label)
{
    // The QPointer becomes null if the label is destroyed, so the later checks never reach a
    // deleted widget.
    m_countdown = label;
}

void TFrm_SetDate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog centres on the countdown label's window only when that window is visible;
    // otherwise it centres on the screen.
    QWidget *anchor = m_countdown ? m_countdown->window() : nullptr;
    if (anchor && anchor->isVisible())
        move(centredIn(anchor->geometry(), size()));
    else
        centreOnScreen(this);
    // This runs on every showing, so an unsaved pick from an earlier opening is replaced by the
    // stored date.
    Guarded([this] { FormShow(); });
}

void TFrm_SetDate::FormShow()
{
    const std::optional<QDateTime> stored = UserRecords::examDate(Dm_Sqlite->UniConnection_Lm);
    // With no stored date, the picker starts at today's date from UserRecords::now().
    Dk_SetDate->setDate(stored.value_or(UserRecords::now()).date());
    // The date is chosen, not typed: the first key is the confirming one.
    AeroButton1->setFocus();
}

void TFrm_SetDate::AeroButton1Click()
{
    const QDate picked = Dk_SetDate->date();
    UserRecords::setExamDate(Dm_Sqlite->UniConnection_Lm, picked);
    if (m_countdown)
        m_countdown->setText(QString::number(UserRecords::daysLeft(Dm_Sqlite->UniConnection_Lm)));
    ShowMessage(QStringLiteral("考试时间设定成功！！！"));
    // Accepts only after the confirmation box has been closed.
    accept();
}

void TFrm_SetDate::AeroButton2Click()
{
    reject();
}
