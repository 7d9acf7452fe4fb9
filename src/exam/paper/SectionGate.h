#pragma once
#include <QString>
#include <QStringList>

// The section gate of the examination window: a candidate may leave a section
// only when every question of it is answered, and the first entry into the
// multiple-choice, shared-stem and case sections brings that section's tip,
// once per examination. Pages are numbered like the question rows: single
// choice first, then multiple choice, shared-stem and case sub-questions.
namespace exam {

struct GateCounts
{
    // Last page of each section (B1 … B4): the running totals of its rows.
    int lastSingle = 0;
    int lastMultiple = 0;
    int lastShared = 0;
    int lastCase = 0;
    // Unanswered questions of each section (U1 … U4).
    int openSingle = 0;
    int openMultiple = 0;
    int openShared = 0;
    int openCase = 0;
};

// From the number of rows and of unanswered rows per section.
GateCounts gateCounts(int single, int singleOpen, int multiple, int multipleOpen, int shared, int sharedOpen,
                      int cases, int casesOpen);

// Which section tips have been shown in this examination.
struct TipsShown
{
    bool multiple = false;
    bool shared = false;
    bool cases = false;
};

struct GateDecision
{
    bool refused = false;
    QStringList tips; // to show, in order; the flags for them are already set
};

// The move from page `from` to page `to`. All seven rules are evaluated in
// order: four that refuse and three that show a tip.
GateDecision answerStatus(const GateCounts &counts, int from, int to, TipsShown &shown);

// The message of a refused move.
QString refusedMoveMessage();
// The tips of the multiple-choice, shared-stem and case sections.
QString multipleChoiceTip();
QString sharedStemTip();
QString caseTip();

} // namespace exam
