#include "records/DialogParts.h"

#include "shell/PictureButton.h"
#include "shell/UiFont.h"
#include "store/ProgramFolder.h"

#include <QPushButton>

namespace DialogParts {

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    b->setFont(uiFont(14));
    b->setCursor(Qt::PointingHandCursor);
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
    picture->clearPicture();
    picture->setAutoFillBackground(true);
    picture->setStyleSheet(QStringLiteral("background:#eef5fc;"));
    return false;
}

} // namespace DialogParts
