/*
 * Builds the HTML of a chapter of recorded questions, one builder per chapter code: 1 and 2 for
 * single and multiple choice, 3 for case questions, 4 for the exercise mix. chapterPage refuses
 * other codes, reads the chapter from the connection, and dispatches. Each builder repeats the
 * code check and gives nullopt on a mismatch. Every question ends with questionTail, which writes
 * its options, buttons and hidden answer through QuestionBlocks::choiceTail.
 */
#include "pages/RecordPages.h"

#include "pages/QuestionBlocks.h"
#include "store/Records.h"

namespace RecordPages {

using QuestionRows::Chapter;
using QuestionRows::Level;
using QuestionRows::Option;
namespace Blocks = QuestionBlocks;

namespace {

using Blocks::Input;

// The options, the button row and the answer of a question; then "</div>".
QString questionTail(const Chapter &chapter, const Level &q, Input input)
{
    const QString id = QString::number(q.levelId);
    return Blocks::choiceTail(
        chapter, q,
        [&](const Option &option) {
            // The option input's name uses the question's levelId; its own id uses the option's
            // questionId.
            return Blocks::option(input, id, QString::number(option.questionId), option.code, option.value);
        },
        Blocks::Spacing::Collections);
}

QString stemBox(const QString &text)
{
    return Blocks::BoxStart + QStringLiteral("<p>") + text + QStringLiteral("</p>");
}

} // namespace

std::optional<QString> Single_Multi_Problem_Common(const Chapter &chapter)
{
    if (chapter.code != 1 && chapter.code != 2)
        return std::nullopt;
    // Code 1 gives radio buttons; code 2 gives check boxes.
    const Input input = chapter.code == 1 ? Input::Radio : Input::CheckBox;
    QString page;
    for (const Level &q : chapter.rows)
        page += Blocks::BoxStart + Blocks::stemSpan(QString::number(q.levelId), q.levelCode, q.levelValue)
                + questionTail(chapter, q, input);
    return page;
}

std::optional<QString> CaseAnalyse_common(const Chapter &chapter)
{
    if (chapter.code != 3)
        return std::nullopt;
    QString page;
    for (const Level &q : chapter.rows) {
        // Each recorded case question repeats the text of its stem, found by upperLevelId, so
        // questions of one stem each get their own box.
        page += stemBox(chapter.stems.value(q.upperLevelId).levelValue);
        page += Blocks::stemSpan(QString::number(q.levelId), q.levelCode, q.levelValue);
        // The input kind comes from the question's levelType: "0" gives radio buttons, "" or "1"
        // check boxes, anything else none.
        page += questionTail(chapter, q, Blocks::groupInput(q.levelType));
    }
    return page;
}

std::optional<QString> CaseAnalyse_read(const Chapter &chapter)
{
    if (chapter.code != 3)
        return std::nullopt;
    QString page;
    // Here the rows are stems; each is written once, followed by all its sub-questions.
    for (const Level &stem : chapter.rows) {
        page += stemBox(stem.levelValue);
        for (const Level &q : chapter.subs(stem.levelId)) {
            page += Blocks::stemSpan(QString::number(q.levelId), q.levelCode, q.levelValue);
            page += questionTail(chapter, q, Blocks::groupInput(q.levelType));
        }
    }
    return page;
}

std::optional<QString> ExercisePage(const Chapter &chapter)
{
    if (chapter.code != 4)
        return std::nullopt;
    QString page;
    for (const Level &row : chapter.rows) {
        const QString &kind = row.levelType;
        // Kinds "1" and "2" are plain choice questions. Rows of any kind other than 1, 2, 3 or 7
        // add nothing to the page.
        if (kind == QLatin1String("1") || kind == QLatin1String("2")) {
            page += Blocks::BoxStart + Blocks::stemSpan(QString::number(row.levelId), row.levelCode, row.levelValue)
                    + questionTail(chapter, row, kind == QLatin1String("1") ? Input::Radio : Input::CheckBox);
        } else if (kind == QLatin1String("3") || kind == QLatin1String("7")) {
            // A recorded question of a group stands under the text of its stem;
            // a recorded stem brings all its questions.
            const Input input = kind == QLatin1String("3") ? Input::Radio : Input::CheckBox;
            // An upperLevelId of -1 marks a stem row rather than a question.
            const bool stem = row.upperLevelId == -1;
            page += stemBox(stem ? row.levelValue : chapter.stems.value(row.upperLevelId).levelValue);
            // A stem brings every sub-question; a single question is wrapped in a one-element
            // vector, so one loop serves both.
            const QVector<Level> questions = stem ? chapter.subs(row.levelId) : QVector<Level>{row};
            for (const Level &q : questions)
                page += Blocks::stemSpan(QString::number(q.levelId), q.levelCode, q.levelValue) + questionTail(chapter, q, input);
        }
    }
    return page;
}

std::optional<QString> chapterPage(Connection &connection, int code, qint64 treeId, int kind)
{
    // Rejects unknown codes before the chapter is read from the connection.
    if (code != 1 && code != 2 && code != 3 && code != 4)
        return std::nullopt;
    const Chapter chapter = QuestionRows::readRecordedChapter(connection, code, treeId, kind);
    switch (code) {
    case 1:
    case 2:
        return Single_Multi_Problem_Common(chapter);
    case 3:
        // Search hits bring stems, so each is laid out with its sub-questions. Other kinds bring
        // individual questions, each under its stem's text.
        return kind == Records::SearchHit ? CaseAnalyse_read(chapter) : CaseAnalyse_common(chapter);
    default:
        return ExercisePage(chapter);
    }
}

} // namespace RecordPages
