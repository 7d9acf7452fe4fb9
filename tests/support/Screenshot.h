#pragma once
#include <QString>

class QWidget;

// Pictures for a look by eye go to the folder LUMORA_SCREENSHOT_DIR names.
// Without it no picture is wanted.
bool screenshotsWanted();
// Saves a picture of `widget` there as NAME.png, making the folder when it is
// missing. True when saved, and when no picture is wanted.
bool saveScreenshot(QWidget *widget, const QString &name);
