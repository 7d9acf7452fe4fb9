#pragma once
#include <QRect>
#include <QString>

class PictureButton;
class QPushButton;
class QWidget;

// Pieces the study-record dialogs share.
namespace DialogParts {

// A flat blue button with a caption, in the style of the buttons on question
// pages.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &place);

// A picture of the Images folder stretched over `place`. Returns false (and
// leaves `picture` empty, painted in a plain light colour) when the file
// cannot be loaded.
bool loadBackground(PictureButton *picture, const QString &file);

} // namespace DialogParts
