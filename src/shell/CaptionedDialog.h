#pragma once
#include <QDialog>

// A long-lived dialog that is created at start with its object name and
// caption and filled by its own subsystem.
class CaptionedDialog : public QDialog
{
public:
    CaptionedDialog(const QString &name, const QString &caption, QWidget *parent = nullptr)
        : QDialog(parent)
    {
        setObjectName(name);
        setWindowTitle(caption);
    }
};
