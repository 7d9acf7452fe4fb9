#pragma once
#include <QString>

// The program folder: the folder of the running executable, with its trailing
// separator. Every file the program touches (data/, Images/, log/, predate.ini)
// is named relative to it.
QString AppPath();

// The pictures folder, AppPath() + "Images/": one folder for every picture the
// program loads, the hover pictures too.
QString ImagesPath();

// Points AppPath() at another folder, for tests and the bank tool's previews.
// An empty folder restores the executable's folder.
void setAppPathOverride(const QString &folder);
