/*
 * Builds the widgets that the record dialogs share: a styled push button, a background picture
 * with a plain fallback, and the sunken panel that holds a question's BrowserView. Each function
 * creates its widgets as children of the given parent, so Qt's parent ownership frees them
 * together with the dialog.
 */
#include "records/DialogParts.h"

#include "pages/view/BrowserView.h"
#include "pages/view/ReadingComfort.h"
#include "shell/PictureButton.h"
#include "shell/UiFont.h"
#include "store/ProgramFolder.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace DialogParts {

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    b->setFont(uiFont(14));
    b->setCursor(Qt::PointingHandCursor);
    // With auto-default off, a button does not become the default just by getting focus, so Enter
    // only triggers a button that a dialog sets as default itself (as the search dialog does).
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background-color: #21AFF3; border: 1px solid #0F99DB; border-radius: 3px; }"
        "QPushButton:hover { background-color: #4EBFF5; }"
        "QPushButton:pressed { background-color: #1396D6; }"
        "QPushButton:disabled { color: #E8F1F8; background-color: #A9CFE6; border-color: #97BFD8; }"));
    return b;
}

bool loadBackground(PictureButton *picture, const QString &file)
{
    if (picture->tryLoadPicture(ImagesPath() + file))
        return true;
    // Clearing first drops any picture an earlier call loaded, so a failed load shows the plain
    // colour rather than a stale image.
    picture->clearPicture();
    picture->setAutoFillBackground(true);
    picture->setStyleSheet(QStringLiteral("background:#eef5fc;"));
    return false;
}

QuestionPanel questionPanel(QWidget *parent, const QString &viewName)
{
    QuestionPanel parts;
    parts.panel = new QFrame(parent);
    parts.panel->setObjectName(QStringLiteral("Panel1"));
    parts.panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A fixed place and size: the callers are dialogs with a fixed client size, and the panel is
    // laid out for them.
    parts.panel->setGeometry(8, 8, 980, 287);
    auto *layout = new QVBoxLayout(parts.panel);
    // The one-pixel margin keeps the sunken frame visible around the view that fills the panel.
    layout->setContentsMargins(1, 1, 1, 1);
    parts.view = new BrowserView(parts.panel);
    parts.view->setObjectName(viewName);
    parts.view->setCursor(Qt::PointingHandCursor);
    layout->addWidget(parts.view);
    ReadingComfort::follow(parts.view);
    return parts;
}

} // namespace DialogParts
