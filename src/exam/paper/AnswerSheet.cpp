/*
 * Computes where the answer sheet's section titles and question buttons go. Three band functions
 * derive, from a section's button count, the offset of its first button row, the pitch between
 * rows and the usual distance to the next section. layoutAnswerSheet walks the sections with a
 * running top, collects each section's rows by kind, and lays them out six to a row. It records
 * the lowest edge it reaches as the sheet height.
 */
#include "exam/paper/AnswerSheet.h"

#include <algorithm>

namespace exam {

namespace {
constexpr int kFirstSectionTop = 80;
constexpr int kCaseShift = 40;      // the case section starts a little lower
constexpr int kTitleAbove = 18;
constexpr int kButtonWidth = 30;
constexpr int kButtonHeight = 28;
constexpr int kColumns = 6;
constexpr int kColumnPitch = 34;
constexpr int kLeft = 14;
constexpr int kGapBelowButtons = 30; // room for the next section's title
constexpr int kBelowTitle = 8;       // the first row never reaches up into the title
} // namespace

// Bands of ten that start at 1, 11, 21 and so on; any count from 0 to 10, and any count over 80,
// falls through to 24.
int sheetRowOffset(int total)
{
    if (total >= 71 && total <= 80)
        return -38;
    if (total >= 61 && total <= 70)
        return -33;
    if (total >= 51 && total <= 60)
        return -21;
    if (total >= 41 && total <= 50)
        return -12;
    if (total >= 31 && total <= 40)
        return 0;
    if (total >= 21 && total <= 30)
        return 8;
    if (total >= 11 && total <= 20)
        return 14;
    return 24;
}

// For example, 35 buttons give 35 + 0 = 35 px, 75 give 37, and 5 give 29; 90 buttons give 90 + 24
// = 114, which is clamped to 42.
int sheetRowPitch(int total)
{
    // Above 80 buttons the offset alone would spread the rows far apart.
    return std::clamp(total + sheetRowOffset(total), 25, 42);
}

// These thresholds step at multiples of ten, unlike the offset bands. Above 30 buttons the senior
// level gets 0, so the room the rows need decides where the next section starts.
int sheetSectionAdvance(int total, TitleLevel level)
{
    const bool deputy = level == TitleLevel::Deputy;
    if (total >= 80)
        return 0;
    if (total >= 60)
        return deputy ? 900 : 0;
    if (total >= 50)
        return deputy ? 800 : 0;
    if (total >= 40)
        return deputy ? 240 : 0;
    if (total >= 30)
        return deputy ? 220 : 0;
    if (total >= 20)
        return 200;
    if (total >= 10)
        return 120;
    return 40;
}

SheetLayout layoutAnswerSheet(const QVector<PaperSection> &sections, const QVector<PaperRow> &rows, TitleLevel level)
{
    SheetLayout sheet;
    int top = kFirstSectionTop;
    for (const PaperSection &section : sections) {
        QVector<const PaperRow *> own;
        // A section of kind 0 gets its title but no buttons. Rows are taken in the order they
        // appear in rows.
        if (section.kind != 0)
            for (const PaperRow &row : rows)
                if (row.kind == section.kind)
                    own << &row;
        const int total = int(own.size());
        // The title position is taken before the case shift, so the case section's buttons start
        // 40 px further below their title than other sections' buttons do.
        const int titleTop = top - kTitleAbove;
        if (section.subjectTypeId == 7)
            top += kCaseShift;
        sheet.titles.append({section.title, QRect(20, titleTop, 100, 30)});
        sheet.height = std::max(sheet.height, titleTop + 30);

        // For example, 45 buttons give an offset of −12, which is raised to 8 so that the first
        // row stays below the title.
        const int offset = std::max(sheetRowOffset(total), kBelowTitle);
        const int pitch = sheetRowPitch(total);
        int bottom = top;
        for (int i = 0; i < total; ++i) {
            // For example, i = 7 falls in column 1 (x 48) and row 1 (y = top + offset + pitch).
            const QRect place((i % kColumns) * kColumnPitch + kLeft, top + offset + (i / kColumns) * pitch, kButtonWidth,
                              kButtonHeight);
            sheet.buttons.append({own.at(i)->lsid, own.at(i)->serino, place});
            // bottom() + 1 is the first pixel below the button, so it serves as an exclusive edge.
            bottom = std::max(bottom, place.bottom() + 1);
        }
        sheet.height = std::max(sheet.height, bottom);
        // An empty section needs no room, so only its usual advance moves the next section down.
        const int needed = total > 0 ? bottom - top + kGapBelowButtons : 0;
        top += std::max(sheetSectionAdvance(total, level), needed);
    }
    // Leaves a 20 px margin below the lowest title or button.
    sheet.height += 20;
    return sheet;
}

} // namespace exam
