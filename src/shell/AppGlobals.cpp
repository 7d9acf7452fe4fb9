/*
 * Storage for the shared strings declared in the header; each one starts as a null QString.
 */
#include "shell/AppGlobals.h"

QString sExePath;
QString kemu;
QString sChkURL;
QString first_Row1;
