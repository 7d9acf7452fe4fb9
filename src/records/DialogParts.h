#pragma once
#include <QRect>
#include <QString>

class BrowserView;
class PictureButton;
class QFrame;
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

// The sunken panel at the top of the note and error-report dialogs with the
// question's view filling it, named `viewName`. The view follows the user's
// text size and colours.
struct QuestionPanel
{
    QFrame *panel = nullptr;
    BrowserView *view = nullptr;
};
QuestionPanel questionPanel(QWidget *parent, const QString &viewName);

} // namespace DialogParts
