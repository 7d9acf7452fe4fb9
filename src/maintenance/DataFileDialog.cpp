/*
 * Builds the shared face of the backup and restore dialogs at a fixed 400×200 size and leaves the
 * browse and "确定" actions to subclasses. The constructor lays out each widget at an absolute
 * position over a background picture, styles the widgets by object name and connects the three
 * buttons to their handlers. Showing the dialog centres it on the screen. lastFolder gives the
 * file dialogs a starting folder taken from Edit1, and logFailure sends a subclass's failure
 * reason to the process log.
 */
#include "maintenance/DataFileDialog.h"

#include "shell/ErrorGuard.h"
#include "shell/ProcessLog.h"
#include "shell/UiFont.h"
#include "shell/WindowPlacement.h"
#include "store/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// These rules select widgets by object name, so the setObjectName calls below must keep these
// names: SpeedButton2 gets the blue primary look, SpeedButton1 stays flat until hovered, and Edit1
// gets its border.
const char *const kButtonStyle = R"(
QPushButton {
  border: 1px solid #c4d3e3; border-radius: 4px; padding: 0 10px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #edf2f7);
  color: #233345;
}
QPushButton:hover { border-color: #1e88e5; }
QPushButton:pressed { background: #dfe9f4; }
QPushButton#SpeedButton2 {
  border-color: #1976d2; color: white;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #35a4f2, stop:1 #1e88e5);
}
QPushButton#SpeedButton2:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4cb0f5, stop:1 #2a93ee); }
QPushButton#SpeedButton2:pressed { background: #1565c0; }
QToolButton#SpeedButton1 { border: 1px solid transparent; border-radius: 3px; background: transparent; }
QToolButton#SpeedButton1:hover { border-color: #1e88e5; background: #e3f2fd; }
QLineEdit#Edit1 { border: 1px solid #b9c9da; border-radius: 2px; padding: 0 4px; background: white; color: #233345; }
QLineEdit#Edit1:focus { border-color: #1e88e5; }
)";

} // namespace

DataFileDialog::DataFileDialog(const QString &name, const QString &caption, const QString &background,
                               QWidget *parent)
    : CaptionedDialog(name, caption, parent)
{
    // The size is fixed because every geometry below is an absolute position inside this 400×200
    // client area.
    setFixedSize(ClientWidth, ClientHeight);
    setFont(uiFont(12));
    setStyleSheet(QLatin1String(kButtonStyle));

    // Created first, so the widgets created after it are drawn above it; it covers the whole
    // client area.
    imgBackground = new QLabel(this);
    imgBackground->setObjectName(QStringLiteral("imgBackground"));
    imgBackground->setGeometry(0, 0, ClientWidth, ClientHeight);
    imgBackground->setScaledContents(true);
    // The picture is looked up under ImagesPath() by the name the subclass passes in; when it
    // cannot be loaded, a white-to-pale-blue gradient is painted instead.
    const QPixmap picture(ImagesPath() + background);
    if (picture.isNull())
        imgBackground->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                                    "stop:0 #ffffff, stop:1 #eaf3fc);"));
    else
        imgBackground->setPixmap(picture);

    Label1 = new QLabel(QStringLiteral("数据备份文件"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 33, 80, 22);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setStyleSheet(QStringLiteral("color: #233345;"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Edit1 spans x = 92 to 351, which leaves x = 353 to 376 free for the browse button beside it.
    Edit1->setGeometry(92, 33, 259, 22);
    Label1->setBuddy(Edit1);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(353, 33, 23, 22);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setToolTip(QStringLiteral("浏览…"));
    SpeedButton1->setAccessibleName(QStringLiteral("浏览"));
    // Without DataBrowse.png the button shows an ellipsis as text, so it stays visible and
    // clickable.
    const QPixmap folder(ImagesPath() + QStringLiteral("DataBrowse.png"));
    if (folder.isNull()) {
        SpeedButton1->setText(QStringLiteral("…"));
    } else {
        SpeedButton1->setIcon(QIcon(folder));
        SpeedButton1->setIconSize(QSize(18, 16));
    }

    Label2 = new QLabel(QStringLiteral("说明：重装系统或重新安装本软件时，请进行数据备份操作，重新安装本软件后，"
                                       "再进行数据还原操作。这样，可以保留原来的答题历史记录等重要数据。"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(24, 72, 352, 64);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setStyleSheet(QStringLiteral("color: #5f6e7f;"));

    SpeedButton2 = new QPushButton(QStringLiteral("确定"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setGeometry(214, 156, 80, 28);
    SpeedButton3 = new QPushButton(QStringLiteral("取消"), this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setGeometry(304, 156, 80, 28);
    // Auto-default is turned off so that neither push button becomes a default button that Enter
    // would press.
    for (QPushButton *button : {SpeedButton2, SpeedButton3}) {
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
    }
    SpeedButton1->setCursor(Qt::PointingHandCursor);

    // Each click passes through Guard before it reaches the handler; the first two handlers are
    // pure virtual, so the subclass's version runs.
    connect(SpeedButton1, &QToolButton::clicked, this, Guard([this](bool) { SpeedButton1Click(); }));
    connect(SpeedButton2, &QPushButton::clicked, this, Guard([this](bool) { SpeedButton2Click(); }));
    connect(SpeedButton3, &QPushButton::clicked, this, Guard([this](bool) { SpeedButton3Click(); }));
}

void DataFileDialog::SpeedButton3Click()
{
    // Closes with a rejected result and leaves Edit1's text in place for the next showing.
    reject();
}

void DataFileDialog::showEvent(QShowEvent *event)
{
    CaptionedDialog::showEvent(event);
    // Centring runs after the base class has handled the show, so it applies every time the dialog
    // is shown, not only the first time.
    centreOnScreen(this);
}

QString DataFileDialog::lastFolder() const
{
    // For example, Edit1 holding " /data/bak/x.db3" gives /data/bak when that folder exists; an
    // empty edit, or a path in a folder that does not exist, gives the home folder.
    const QString path = Edit1->text().trimmed();
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        if (info.absoluteDir().exists())
            return info.absolutePath();
    }
    return QDir::homePath();
}

void DataFileDialog::logFailure(const QString &what, const QString &reason)
{
    // The subject and the reason are joined with a full-width colon into a single log line.
    ProcessLog(what + QStringLiteral("：") + reason);
}
