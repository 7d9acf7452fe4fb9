#pragma once
#include <QObject>

// Swallows every right mouse press, release and double click and every
// context-menu request for all windows of the program, browser views
// included, so that no context menu ever opens.
class RightClickFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Installs one filter on the application; further calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
