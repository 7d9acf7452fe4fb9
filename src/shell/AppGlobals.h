#pragma once
#include <QString>

// Process-wide strings of the main window that other windows read.
extern QString sExePath;    // the program folder, with its trailing separator
extern QString kemu;        // the subject's title (first row of table kemu)
extern QString sChkURL;     // address of the version file on the update server
extern QString first_Row1;  // title of the chapter opened last for practice
