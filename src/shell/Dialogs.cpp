/*
 * The program's message boxes and file dialogs. Each box goes through plainBox or ShowMessageBox,
 * and each file dialog goes through runFileDialog. Each of these first hands the request to the
 * DialogSeam responder when one is set, and otherwise shows a real modal dialog. InfoDlg and
 * OKCancelDlg wrap their box in loggingFailures, so an exception, including one thrown by a test
 * responder, is written to the process log and not passed on. QtNameFilters turns "label|mask"
 * filter strings into the filters Qt's file dialog takes.
 */
#include "shell/Dialogs.h"

#include "shell/DialogSeam.h"
#include "shell/ErrorGuard.h"
#include "shell/MessageBoxForm.h"
#include "shell/ProcessLog.h"
#include "shell/WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include <memory>

namespace {

void logDialogError(const QString &function, const QString &message, const QString &className)
{
    // The line reads: the message in brackets, the function name in quotes followed by a
    // call-error phrase, then the exception's class.
    ProcessLog(QStringLiteral("  ---->  [") + message + QStringLiteral("] \"") + function
               + QStringLiteral("调用错误\" ----> 错误单元： [") + className + QStringLiteral("]"));
}

// Runs a box; an exception from it is written to the process log. Returns
// false when the box failed.
template <class F>
bool loggingFailures(const QString &function, F &&show)
{
    try {
        show();
        return true;
    } catch (const std::exception &error) {
        // Catches responder failures too, such as the std::runtime_error that queueFailure makes a
        // test responder throw.
        logDialogError(function, QString::fromUtf8(error.what()), ExceptionClassName(error));
    } catch (...) {
        logDialogError(function, QStringLiteral("未知错误"), QStringLiteral("unknown"));
    }
    return false;
}

int plainBox(QWidget *owner, QMessageBox::Icon icon, const QString &caption, const QString &text,
             DialogSeam::Kind kind)
{
    if (DialogSeam::hasResponder())
        return DialogSeam::respond(DialogSeam::Request{-1, caption, text, kind});
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
    // A short text would give a box hardly wider than its button.
    box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: 260px; }"));
    // Only an ownerless box needs a transient owner to stay in front.
    if (!owner)
        keepAboveTheActiveWindow(&box);
    box.exec();
    // The box has only an OK button, so the result is always 1.
    return 1;
}

} // namespace

QString ApplicationTitle()
{
    return QStringLiteral("Lumora");
}

int ShowMessageBox(int mode, const QString &text)
{
    if (DialogSeam::hasResponder())
        return DialogSeam::respond(DialogSeam::Request{mode, TFrmMessageBox::titleForMode(mode), text,
                                                       DialogSeam::Kind::ProgramBox});
    auto box = std::make_unique<TFrmMessageBox>();
    box->setTag(mode);
    box->ViewCaption = text;
    keepAboveTheActiveWindow(box.get());
    // The box's exec result is the result of the chosen button.
    return box->exec();
}

void keepAboveTheActiveWindow(QWidget *box)
{
    // The box has no owner, but a window manager stacks it with the window it
    // answers for: without that it may open behind a full-size window and the
    // program looks frozen.
    QWidget *over = QApplication::activeModalWidget();
    // When no modal widget is active, or the box itself is the active modal one, the active window
    // is used instead.
    if (!over || over == box)
        over = QApplication::activeWindow();
    setTransientOwner(box, over);
}

void InfoDlg(const QString &AText)
{
    loggingFailures(QStringLiteral("InfoDlg"), [&] { ShowMessageBox(0, AText); });
}

int OKCancelDlg(const QString &AText)
{
    // The result starts as Cancel, and a box that fails to show also returns Cancel, so a caller
    // never goes ahead on a failure.
    int result = TFrmMessageBox::ResultCancel;
    if (!loggingFailures(QStringLiteral("OKCancelDlg"), [&] { result = ShowMessageBox(3, AText); }))
        return TFrmMessageBox::ResultCancel;
    return result;
}

void ShowMessage(const QString &text)
{
    plainBox(QApplication::activeWindow(), QMessageBox::NoIcon, ApplicationTitle(), text,
             DialogSeam::Kind::PlainBox);
}

int PlainMessageBox(QWidget *owner, const QString &text, const QString &caption)
{
    return plainBox(owner, QMessageBox::NoIcon, caption, text, DialogSeam::Kind::PlainBox);
}

void StandardErrorBox(const QString &text)
{
    plainBox(QApplication::activeWindow(), QMessageBox::Critical, ApplicationTitle(), text,
             DialogSeam::Kind::ErrorBox);
}

QStringList QtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read as label/mask pairs, and a trailing label without a mask is dropped. For
    // example, "All files (*.db3)|*.*" becomes "All files (*.db3) (*)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks;
        for (const QString &mask : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // "*.*" lists every file on the system the filter comes from; here
            // it would hide files without an extension.
            const QString trimmed = mask.trimmed();
            masks << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        // A pair with an empty mask part still lists every file.
        if (masks.isEmpty())
            masks << QStringLiteral("*");
        // The patterns go in a last pair of brackets, which the dialog hides;
        // the label itself may hold brackets.
        filters << parts.at(i) + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

namespace {

QString runFileDialog(QWidget *owner, const DialogSeam::FileRequest &request)
{
    if (DialogSeam::hasFileResponder())
        return DialogSeam::respondFile(request);
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(QtNameFilters(request.filter));
    // An empty folder opens the user's home folder.
    dialog.setDirectory(request.folder.isEmpty() ? QDir::homePath() : request.folder);
    if (request.kind == DialogSeam::FileKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The dialog asks no overwrite question, so any confirmation is left to the caller.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(request.fileName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // A cancel or an empty selection returns an empty string, the same as a file responder's
    // cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // The path is returned in the platform's native separators, for example backslashes on
    // Windows.
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

} // namespace

QString ExecuteSaveDialog(QWidget *owner, const QString &filter, const QString &fileName, const QString &folder)
{
    return runFileDialog(owner, DialogSeam::FileRequest{DialogSeam::FileKind::Save, filter, fileName, folder});
}

QString ExecuteOpenDialog(QWidget *owner, const QString &filter, const QString &folder)
{
    return runFileDialog(owner, DialogSeam::FileRequest{DialogSeam::FileKind::Open, filter, QString(), folder});
}
