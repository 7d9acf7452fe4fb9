/*
 * Builds the HTML of a chapter's practice page from rows read through QuestionRows, with one
 * builder per chapter code: 1 and 2 are choice, 3 is groups, 4 is mixed, 6 is subjective and 8 is
 * shared-option. Each builder returns an empty string for any other code, and chapterPage
 * dispatches by code and returns nullopt for codes it does not handle. forEachChoice walks the
 * answerable choice questions in page order. onlyQuestions uses it to cut a chapter down to a set
 * of question ids, and choiceNumbers uses it to derive numbers from the question codes. The shared
 * blocks (buttons, answers, headings) come from QuestionBlocks.
 */
#include "practice/pages/PracticePages.h"

#include "pages/QuestionBlocks.h"

namespace PracticePages {

using QuestionRows::Chapter;
using QuestionRows::Level;
using QuestionRows::Option;
namespace Blocks = QuestionBlocks;

namespace {

QString num(qint64 value)
{
    return QString::number(value);
}

using Blocks::Input;

// The space before name="answer_": one on single and multiple-choice pages,
// two on group and mixed pages.
enum class NameGap { One, Two };

// One option of a practice page: the page script marks the pick, then the
// window hears of it through http://stat<code>_<id>.
QString practiceOption(Input input, NameGap gap, const Level &question, const Option &option)
{
    const QString id = num(question.levelId);
    QString html = input == Input::Radio
        ? QStringLiteral("<input  style=\"cursor:hand;\" onclick=selectAnswer(this);window.location.href('http://stat")
        : QStringLiteral("<input  style=\"cursor:hand;\" onclick=selectCheckboxAnswer(this);window.location.href('http://stat");
    html += question.levelCode + QStringLiteral("_") + id + QStringLiteral("'") + QStringLiteral(")");
    // The two gaps differ only in spacing; the attribute is the same.
    html += gap == NameGap::One ? QStringLiteral(" name=\"answer_") : QStringLiteral("  name=\"answer_");
    html += id + QStringLiteral("\"  id=\"answer_select_") + num(option.questionId);
    html += input == Input::Radio ? QStringLiteral("\" type=\"radio\" value=\"") : QStringLiteral("\" type=\"checkbox\" value=\"");
    // The visible label is "code、value", followed by two line breaks.
    html += option.code + QStringLiteral("\" />") + option.code + QStringLiteral("、") + option.value + QStringLiteral("</br></br>");
    return html;
}

QString buttonRow(const Chapter &chapter, qint64 levelId)
{
    // A question with no favourite or note entry passes the default value of these maps to the
    // caption helpers.
    return Blocks::PublicFourButton(num(levelId), Blocks::favouriteCaption(chapter.favourites.value(levelId)),
                                    Blocks::noteCaption(chapter.notes.value(levelId)), Blocks::Spacing::Practice);
}

// A choice question of a practice page: its box (with the anchor the progress
// panel scrolls to), options, buttons and hidden answer. `spanStart` is the
// stem span's opening, which differs a little between the pages.
QString choiceBlock(const Chapter &chapter, const Level &q, const QString &spanStart, Input input, NameGap gap)
{
    const QString id = num(q.levelId);
    // The div id point_<levelCode> is the anchor. spanStart ends with id=problem_, so the levelId
    // follows it directly. For code 5 and id 77, this gives point_5 and problem_77, and the hidden
    // div is result_77 with the value error.
    QString html = QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" id = point_") + q.levelCode + spanStart + id
                   + QStringLiteral("><p>") + q.levelCode + QStringLiteral("、&nbsp&nbsp") + q.levelValue
                   + QStringLiteral("</p><div  style=\"DISPLAY: none\" value=\"error\" id=\"result_") + id
                   + QStringLiteral("\"></div></span>");
    return html
           + Blocks::choiceTail(
               chapter, q,
               [&](const Option &option) { return input == Input::None ? QString() : practiceOption(input, gap, q, option); },
               Blocks::Spacing::Practice);
}

// The three span openings differ only in spacing and font size: 16 pixels on choice and group
// pages, 18 on mixed pages.
const QString kSingleSpan = QStringLiteral("><span  style=\"font-size:16px\"  id=problem_");
const QString kGroupSpan = QStringLiteral("><span   style=\"font-size:16px\" id=problem_");
const QString kMixedSpan = QStringLiteral("><span  style=\"font-size:18px\" id=problem_");

// The drop-down entries A, B, … of a shared-option stem: Answer_Count of them,
// at most 15 (A to O).
QString dropDownLetters(const QString &answerCount)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNO");
    bool ok = false;
    const int count = int(answerCount.trimmed().toDouble(&ok));
    QString html;
    for (int i = 1; ok && i <= count && i <= letters.size(); ++i)
        html += QStringLiteral("<option value=\"") + letters.at(i - 1) + QStringLiteral("\">") + letters.at(i - 1)
                + QStringLiteral(" ");
    return html;
}

QString sharedOptionQuestion(const Chapter &chapter, const Level &sub, const QString &letters, bool withHandler)
{
    const QString id = num(sub.levelId);
    // The select starts on a selected placeholder entry "daan" before the letters. The
    // B_radio_select handler is attached on the code 8 page but not on the mixed page.
    QString html = withHandler ? QStringLiteral(" <select name=\"cars\" onchange=\"B_radio_select(this)\" id=\"problem_")
                               : QStringLiteral(" <select name=\"cars\" id=\"problem_");
    html += id + QStringLiteral("\"> <option value=\"daan\" selected>答案 ") + letters + QStringLiteral("</select><span>")
            + sub.levelCode + QStringLiteral("、&nbsp&nbsp") + sub.levelValue
            + QStringLiteral("</span><div  style=\"DISPLAY: none\" value=\"error\" id=\"result_") + id
            + QStringLiteral("\"></div></span>");
    html += buttonRow(chapter, sub.levelId);
    html += Blocks::sharedOptionAnswer(id, sub.answer, sub.explainValue);
    return html;
}

QString subjectiveQuestion(const Chapter &chapter, const Level &q, const QString &columns)
{
    const QString id = num(q.levelId);
    // The answer box has 40 columns on the subjective page and 20 on the mixed page.
    return Blocks::stemSpan(id, q.levelCode, q.levelValue) + QStringLiteral("<textarea rows=\"3\" cols=\"") + columns
           + QStringLiteral("\"></textarea>") + buttonRow(chapter, q.levelId) + Blocks::subjectiveAnswer(id, q.explainValue);
}

// The heading of the first row's kind, or nothing.
QString firstHeading(const Chapter &chapter, bool plain)
{
    // On these pages only the first row's configId decides the heading, so a page gets at most
    // one. An empty chapter or an empty title gives none.
    if (chapter.rows.isEmpty())
        return QString();
    const QString title = chapter.kindTitle(chapter.rows.first().configId);
    if (title.isEmpty())
        return QString();
    // The plain heading is used on the subjective and shared-option pages, and the styled one on
    // the choice and group pages.
    return plain ? Blocks::plainHeading(title) : Blocks::heading(title);
}

} // namespace

QString Single_Multi_Problem(const Chapter &chapter)
{
    if (chapter.code != 1 && chapter.code != 2)
        return QString();
    // Code 1 gives radios and code 2 gives checkboxes.
    const Input input = chapter.code == 1 ? Input::Radio : Input::CheckBox;
    QString page = firstHeading(chapter, false);
    for (const Level &q : chapter.rows)
        page += choiceBlock(chapter, q, kSingleSpan, input, NameGap::One);
    return page;
}

QString CaseAnalyse(const Chapter &chapter)
{
    if (chapter.code != 3)
        return QString();
    QString page = firstHeading(chapter, false);
    for (const Level &stem : chapter.rows) {
        // Each row is a group stem, shown as text only. The input kind of its sub-questions comes
        // from the stem's levelType.
        page += QStringLiteral("<div style=\"font-size:18px\"><p>") + stem.levelValue + QStringLiteral("</p></div>");
        const Input input = Blocks::groupInput(stem.levelType);
        for (const Level &sub : chapter.subs(stem.levelId))
            page += choiceBlock(chapter, sub, kGroupSpan, input, NameGap::Two);
    }
    return page;
}

QString B_Radio(const Chapter &chapter)
{
    if (chapter.code != 8)
        return QString();
    QString page = firstHeading(chapter, true);
    for (const Level &stem : chapter.rows) {
        // Each stem sets the letter count for all of its sub-questions' drop-downs.
        page += QStringLiteral("<p>") + stem.levelValue + QStringLiteral("</p>");
        const QString letters = dropDownLetters(stem.answerCount);
        for (const Level &sub : chapter.subs(stem.levelId))
            page += sharedOptionQuestion(chapter, sub, letters, true);
    }
    return page;
}

QString Subjective(const Chapter &chapter)
{
    if (chapter.code != 6)
        return QString();
    QString page = firstHeading(chapter, true);
    for (const Level &q : chapter.rows)
        page += subjectiveQuestion(chapter, q, QStringLiteral("40"));
    return page;
}

QString MixedPage(const Chapter &chapter)
{
    if (chapter.code != 4)
        return QString();
    QString page;
    QString remembered;
    // A heading opens whenever a row's configId differs from the previous row's, and `any` forces
    // one on the first row. For configIds a, a, b, a, headings open at rows 1, 3 and 4.
    bool any = false;
    for (const Level &row : chapter.rows) {
        // Sub-question rows take part in the heading rule, too.
        if (!any || row.configId != remembered) {
            any = true;
            remembered = row.configId;
            const QString title = chapter.kindTitle(row.configId);
            if (!title.isEmpty())
                page += Blocks::heading(title);
        }
        const QString &kind = row.levelType;
        // Rows of kinds 1 and 2 are drawn whatever their parent. Kinds 3, 7, 6 and 8 are drawn
        // only as stems, with their sub-questions pulled from subs(). Any other row draws nothing
        // but may still open a heading.
        const bool stem = row.upperLevelId == -1;
        if (kind == QLatin1String("1") || kind == QLatin1String("2")) {
            page += choiceBlock(chapter, row, kMixedSpan, kind == QLatin1String("1") ? Input::Radio : Input::CheckBox,
                                NameGap::Two);
        } else if ((kind == QLatin1String("3") || kind == QLatin1String("7")) && stem) {
            page += QStringLiteral("<div style=\"font-size:18px\"><p><b> ") + row.levelValue + QStringLiteral("</b></p></div>");
            // Kind 3 groups use radios and kind 7 groups use checkboxes.
            const Input input = kind == QLatin1String("3") ? Input::Radio : Input::CheckBox;
            for (const Level &sub : chapter.subs(row.levelId))
                page += choiceBlock(chapter, sub, kMixedSpan, input, NameGap::Two);
        } else if (kind == QLatin1String("6") && stem) {
            page += QStringLiteral("<p>") + row.levelValue + QStringLiteral("</p>");
            for (const Level &sub : chapter.subs(row.levelId))
                page += subjectiveQuestion(chapter, sub, QStringLiteral("20"));
        } else if (kind == QLatin1String("8") && stem) {
            page += QStringLiteral("<p>") + row.levelValue + QStringLiteral("</p>");
            const QString letters = dropDownLetters(row.answerCount);
            for (const Level &sub : chapter.subs(row.levelId))
                page += sharedOptionQuestion(chapter, sub, letters, false);
        }
    }
    return page;
}

std::optional<QString> chapterPage(const Chapter &chapter)
{
    // nullopt means the code is not handled. A handled code always gets a string, which may be
    // empty.
    switch (chapter.code) {
    case 1:
    case 2:
        return Single_Multi_Problem(chapter);
    case 3:
        return CaseAnalyse(chapter);
    case 4:
        return MixedPage(chapter);
    case 6:
        return Subjective(chapter);
    case 8:
        return B_Radio(chapter);
    default:
        return std::nullopt;
    }
}

namespace {

// Whether a row of a past-paper chapter is a choice question of its own (1, 2)
// or a group of choice questions (3, 7).
bool mixedChoice(const Level &row)
{
    // mixedChoice mirrors the mixed page's choice branch, with no stem check. mixedGroup mirrors
    // its group branch, stems only.
    return row.levelType == QLatin1String("1") || row.levelType == QLatin1String("2");
}
bool mixedGroup(const Level &row)
{
    return (row.levelType == QLatin1String("3") || row.levelType == QLatin1String("7")) && row.upperLevelId == -1;
}

} // namespace

namespace {

// Visits every answerable question of a chapter in page order, with its stem
// (null for a question of its own): the rows of codes 1 and 2, the
// sub-questions of the groups of code 3, and on a mixed page its choice rows
// and its groups' sub-questions.
template <class Visit>
void forEachChoice(const Chapter &chapter, Visit visit)
{
    // Codes 1 and 2 visit every row, code 3 visits every row's sub-questions, and code 4 visits by
    // kind. Subjective and shared-option questions are never visited, and codes 6 and 8 visit
    // nothing.
    for (const Level &row : chapter.rows) {
        if (chapter.code == 1 || chapter.code == 2 || (chapter.code == 4 && mixedChoice(row)))
            visit(row, nullptr);
        else if (chapter.code == 3 || (chapter.code == 4 && mixedGroup(row)))
            for (const Level &sub : chapter.subs(row.levelId))
                visit(sub, &row);
    }
}

} // namespace

Chapter onlyQuestions(const Chapter &chapter, const QSet<qint64> &ids)
{
    // The copy keeps everything else of the chapter, such as favourites and notes; only rows and
    // subsOf are rebuilt.
    Chapter kept = chapter;
    kept.rows.clear();
    kept.subsOf.clear();
    forEachChoice(chapter, [&](const Level &question, const Level *stem) {
        if (!ids.contains(question.levelId))
            return;
        // Questions that stand alone keep their page order.
        if (!stem) {
            kept.rows << question;
            return;
        }
        // A group stays with those of its questions that are kept.
        if (!kept.subsOf.contains(stem->levelId))
            kept.rows << *stem;
        kept.subsOf[stem->levelId] << question;
    });
    return kept;
}

QVector<int> choiceNumbers(const Chapter &chapter)
{
    QVector<int> numbers;
    forEachChoice(chapter, [&numbers](const Level &question, const Level *) {
        bool ok = false;
        // Codes that do not parse as integers are skipped, so the list can be shorter than the
        // questions visited. The order is page order.
        const int n = question.levelCode.toInt(&ok);
        if (ok)
            numbers << n;
    });
    return numbers;
}

std::optional<QString> chapterPage(Connection &connection, int code, qint64 treeId)
{
    // Unknown codes are rejected before any rows are read, using the same set of codes as the
    // dispatching switch.
    if (code != 1 && code != 2 && code != 3 && code != 4 && code != 6 && code != 8)
        return std::nullopt;
    return chapterPage(QuestionRows::readChapter(connection, code, treeId));
}

} // namespace PracticePages
