/*
 * Saves widget pictures only when LUMORA_SCREENSHOT_DIR is set; otherwise each save does nothing
 * and reports success.
 */
#include "support/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace {

QString folder()
{
    return qEnvironmentVariable("LUMORA_SCREENSHOT_DIR");
}

} // namespace

bool screenshotsWanted()
{
    return !folder().isEmpty();
}

bool saveScreenshot(QWidget *widget, const QString &name)
{
    if (!screenshotsWanted())
        return true;
    QDir().mkpath(folder());
    // grab renders the widget into a pixmap, and the .png suffix selects the file format.
    return widget->grab().save(folder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}
