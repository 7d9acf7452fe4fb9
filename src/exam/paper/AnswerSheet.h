#pragma once
#include "exam/paper/ExamKinds.h"
#include "exam/paper/PaperRows.h"

#include <QRect>
#include <QString>
#include <QVector>

// Where the answer sheet of the examination window puts its section titles and
// its buttons, one button per question row, six to a row, section under
// section.
namespace exam {

struct SheetTitle
{
    QString text;
    QRect geometry;
};

struct SheetButton
{
    int lsid = 0;
    QString caption; // the row's serino
    QRect geometry;
};

struct SheetLayout
{
    QVector<SheetTitle> titles;
    QVector<SheetButton> buttons;
    int height = 0; // below the lowest title or button
};

// The vertical offset of a section's first row of buttons, by the number of
// buttons in it (the section's "iHtoH"). The row pitch is that number plus the
// offset: between 25 and 42 px for up to 80 buttons.
int sheetRowOffset(int buttons);
int sheetRowPitch(int buttons);
// How far the next section starts below this one.
int sheetSectionAdvance(int buttons, TitleLevel level);

// The sheet of a paper: each section in order with the question rows of its
// kind, in lsid order. The first row starts at least 8 px below the section's
// position, clear of its title (the usual offset of a section of more than 30
// buttons would reach up into it), and a section never reaches into the next
// one: when its rows need more room than its usual advance, the next one moves
// down.
SheetLayout layoutAnswerSheet(const QVector<PaperSection> &sections, const QVector<PaperRow> &rows, TitleLevel level);

} // namespace exam
