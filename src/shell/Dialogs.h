#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The title of the application: the caption of the plain and the error boxes.
QString ApplicationTitle();

// The program's own box (TFrmMessageBox) with a mode 0-5 and a text, shown
// modally; returns the result (1 OK, 2 Cancel, 6 Yes, 7 No). Goes through the
// dialog seam. May throw if the box cannot be shown.
int ShowMessageBox(int mode, const QString &text);

// Stacks a window that has no owner above the window the user works in, where
// a window manager stacks windows.
void keepAboveTheActiveWindow(QWidget *box);

// Informs: a box of mode 0. An error while showing it is written to the
// process log and goes no further.
void InfoDlg(const QString &AText);

// Asks: a box of mode 3. 1 for OK (first button or Enter), 2 for Cancel or
// the close button, and 2 when the box could not be shown (the error is written
// to the process log).
int OKCancelDlg(const QString &AText);

// The system's plain box with an OK button and the application title.
void ShowMessage(const QString &text);
// The system's plain box with a caption of its own and an OK button, owned by
// a window; returns 1 (OK).
int PlainMessageBox(QWidget *owner, const QString &text, const QString &caption);

// The standard error box: the system's critical box with the application title
// and the error's own text.
void StandardErrorBox(const QString &text);

// The system's file dialogs, through the dialog seam. `filter` lists pairs of a
// label and a mask, "label|mask[|label|mask…]", masks separated by ";"; "*.*"
// stands for every file, with or without an extension. The label is shown as
// it is. Each returns the chosen full path, or an empty string when the user
// cancelled.
//
// The save dialog proposes `fileName` in `folder`, adds no extension and does
// not ask before an existing file is chosen. The open dialog accepts only an
// existing file.
QString ExecuteSaveDialog(QWidget *owner, const QString &filter, const QString &fileName,
                          const QString &folder = QString());
QString ExecuteOpenDialog(QWidget *owner, const QString &filter, const QString &folder = QString());

// The Qt name filters for a filter in the form above (one per label).
QStringList QtNameFilters(const QString &filter);
