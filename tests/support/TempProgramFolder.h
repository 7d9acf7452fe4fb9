#pragma once
#include <QString>
#include <QTemporaryDir>

// A throw-away program folder with data/, log/ and Images/, which AppPath()
// points at while the object lives.
class TempProgramFolder
{
public:
    TempProgramFolder();
    ~TempProgramFolder();

    QString path() const;                 // with trailing separator
    QString file(const QString &relative) const;
    // Copies the program's pictures (the built program folder's Images/) in.
    void copyProgramPictures() const;
    // The text of today's process log in the current program folder.
    static QString todaysLog();
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};
