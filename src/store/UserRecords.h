#pragma once
#include "store/Records.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class Connection;

// The user's own records beside favourites: notes, local error reports, the
// hits of the last question search and the examination date. Every value
// reaches the database as a bound parameter; every write that also maintains
// the collections tree is one transaction with it.
namespace UserRecords {

// ---------------------------------------------------------------- notes
// A note belongs to one question: its LEVEL_ID under its tree code. The same
// LEVEL_ID in another level table is another question with a note of its own.

// The question's note (the first one, should a file hold several), or nothing.
std::optional<QString> noteOf(Connection &connection, const Records::QuestionRef &question);

// Saves the note: edits the question's note row when there is one, inserts it
// otherwise, and mirrors the chapter into the notes tree. An empty text is an
// empty note; the question still has a note.
void saveNote(Connection &connection, const Records::QuestionRef &question, const QString &text);

// ---------------------------------------------------------------- error reports
// A report is identified by (LEVEL_ID, tree code).

constexpr int ReasonCount = 10;

// The columns of the ten reasons, in the order of the dialog's check boxes.
const std::array<QString, ReasonCount> &reasonColumns();

struct ErrorReport
{
    std::array<bool, ReasonCount> reasons{};
    QString content;

    bool operator==(const ErrorReport &other) const
    {
        return reasons == other.reasons && content == other.content;
    }
};

std::optional<ErrorReport> errorReportOf(Connection &connection, qint64 levelId, int code);
// Edits the question's report when there is one, inserts it otherwise.
void saveErrorReport(Connection &connection, qint64 levelId, int code, const ErrorReport &report);

// ---------------------------------------------------------------- search hits

// The searchable question kinds, in the order their hits are stored. The value
// is the tree code of the kind's tables, stored as the hit's LEVEL_TYPE.
enum SearchKind { SingleChoice = 1, MultipleChoice = 2, Reading = 3 };

// The text as searched: blanks and control characters removed at both ends.
QString searchText(const QString &typed);
// Texts of fewer than three characters are refused.
constexpr int MinimumSearchLength = 3;
bool longEnoughToSearch(const QString &text);

// The statement that finds the hits of one kind: the distinct (recorded id,
// chapter) pairs of the questions whose own text or one of whose option texts
// contains the text, matched literally ("%", "_" and "\" are plain
// characters; ASCII letters match regardless of case). Only questions with at
// least one option are searched. A grouped question is recorded under its
// stem. Its one parameter (?1) is searchPattern(text).
QString searchStatement(SearchKind kind);
QString searchPattern(const QString &text);

// Removes the hits of the last search and their collections tree.
void clearSearchHits(Connection &connection);

// Replaces the hits of the last search by the hits of `text` in the given
// kinds (stored in the order single, multiple, reading, each kind in the order
// the database finds them) and mirrors their chapters. All or nothing: after a
// failure the previous hits are still there. Returns the number of hits.
int replaceSearchHits(Connection &connection, const QString &text, const QList<SearchKind> &kinds);

// ---------------------------------------------------------------- examination date

// The clock of the countdown; tests set their own. An empty function restores
// the system clock.
QDateTime now();
void setClock(std::function<QDateTime()> clock);

// The stored examination moment, or nothing when no date (or no readable date)
// is stored.
std::optional<QDateTime> examDate(Connection &connection);
// Stores the date (midnight at its start) in the one row of TBL_SETDATE.
void setExamDate(Connection &connection, const QDate &date);

// Whole 24-hour periods between now and the examination: positive or zero
// while the examination lies ahead, negative once it has passed. Both moments
// are taken as wall-clock times, so a change to or from summer time does not
// shift the count.
qint64 dayCount(const QDateTime &exam, const QDateTime &current);
// The count for the stored date (0 without one) at now().
qint64 daysLeft(Connection &connection);

} // namespace UserRecords
