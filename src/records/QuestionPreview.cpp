/*
 * Builds the read-only HTML of one question from its tree code and LEVEL_ID, for the note and
 * error-report dialogs. body dispatches on the code. single, grouped and withoutOptions read the
 * question's row with levelRow, put the shared stem first when UPPER_LEVEL_ID points at one, and
 * append the options as radio buttons or check boxes without a click handler. Past-paper questions
 * (code 4) go through mixedSet, which picks the layout from the row's level_type. A missing row,
 * or a code or kind without a layout, gives an empty string.
 */
#include "records/QuestionPreview.h"

#include "pages/QuestionBlocks.h"
#include "store/Connection.h"
#include "store/QuestionTables.h"

#include <optional>

namespace QuestionPreview {

namespace {

// None leaves the options out entirely, not just their inputs.
enum class Inputs { None, Radio, CheckBox };

// found stays false when no row matches. An upper of -1 means the question has no stem.
struct LevelRow
{
    bool found = false;
    QString id;
    QString code;
    QString text;
    qint64 upper = -1;
    QString kind;   // level_type of tables that have one, as text ("" when NULL)
};

LevelRow levelRow(Connection &c, const QString &table, qint64 levelId)
{
    // Only these two tables select level_type; for every other table, kind stays empty.
    const bool hasKind = table == QLatin1String("ICOM_ALL_LEVEL_TABLE") || table == QLatin1String("ICOM_EXERCISE_LEVEL_TABLE");
    // LEVEL_ID is bound as a parameter while the table name is concatenated. With hasKind the text
    // reads "select LEVEL_ID, LEVEL_CODE, LEVEL_VALUE, UPPER_LEVEL_ID, level_type from <table>
    // where LEVEL_ID=?".
    const QVariantList row = c.firstRow(QStringLiteral("select LEVEL_ID, LEVEL_CODE, LEVEL_VALUE, UPPER_LEVEL_ID")
                                            + QString::fromLatin1(hasKind ? ", level_type" : "")
                                            + QStringLiteral(" from ") + table + QStringLiteral(" where LEVEL_ID=?"),
                                        {levelId});
    LevelRow r;
    if (row.isEmpty())
        return r;
    r.found = true;
    r.id = row.value(0).toString();
    r.code = row.value(1).toString();
    r.text = row.value(2).toString();
    // A NULL UPPER_LEVEL_ID becomes -1, the value that stemParagraph reads as no stem.
    r.upper = row.value(3).isNull() ? -1 : row.value(3).toLongLong();
    if (hasKind)
        r.kind = row.value(4).toString();
    return r;
}

// The options of a question as inputs without a click handler. A question of
// its own carries two blanks before "name", a question of a group one.
QString options(Connection &c, const QString &optionTable, const QString &levelId, Inputs inputs, bool inGroup)
{
    if (inputs == Inputs::None)
        return QString();
    const QString opening = inGroup ? QStringLiteral("<input  style=\"cursor:hand;\" name=\"answer_")
                                    : QStringLiteral("<input  style=\"cursor:hand;\"  name=\"answer_");
    const QString type = inputs == Inputs::Radio ? QStringLiteral("\" type=\"radio\" value=\"")
                                                 : QStringLiteral("\" type=\"checkbox\" value=\"");
    QString html;
    for (const QVariantList &option : c.selectRows(QStringLiteral("select QUESTION_ID, QUESTION_CODE, QUESTION_VALUE from ")
                                                       + optionTable
                                                       + QStringLiteral(" where LEVEL_ID=? order by QUESTION_CODE"),
                                                   {levelId.toLongLong()})) {
        const QString letter = option.value(1).toString();
        // Worked example: for question 12, option id 40, letter A and text x, this gives an input
        // named answer_12 with id answer_select_40 and value A, followed by "A、x" and two breaks.
        // All options of a question share one name, so radio buttons exclude each other.
        html += opening + levelId + QStringLiteral("\"  id=\"answer_select_") + option.value(0).toString() + type + letter
            + QStringLiteral("\" />") + letter + QStringLiteral("、") + option.value(2).toString()
            + QStringLiteral("</br></br>");
    }
    return html;
}

// Fills *stem only when the row has an upper id. Otherwise the caller's stem keeps found false,
// and no paragraph comes back.
QString stemParagraph(Connection &c, const QString &table, const LevelRow &row, LevelRow *stem)
{
    if (row.upper == -1)
        return QString();
    *stem = levelRow(c, table, row.upper);
    return stem->found ? QStringLiteral("<p>") + stem->text + QStringLiteral("</p>") : QString();
}

QString single(Connection &c, int code, qint64 levelId, Inputs inputs)
{
    const LevelRow row = levelRow(c, QuestionTables::levelTable(code), levelId);
    // A missing row gives an empty preview, with no options.
    if (!row.found)
        return QString();
    return QuestionBlocks::stemSpan(row.id, row.code, row.text) + options(c, QuestionTables::optionTable(code), row.id, inputs, false);
}

// A sub-question under its stem. For a group of code 3 the inputs follow the
// group's kind; in the mixed set they are given.
QString grouped(Connection &c, int code, qint64 levelId, std::optional<Inputs> given)
{
    const QString table = QuestionTables::levelTable(code);
    const LevelRow row = levelRow(c, table, levelId);
    if (!row.found)
        return QString();
    LevelRow stem;
    QString html = stemParagraph(c, table, row, &stem);
    Inputs inputs;
    if (given) {
        inputs = *given;
    } else {
        // The kind comes from the stem if it was found, else from the question's own row. Worked
        // example: "" or "0" gives radio buttons, "1" gives check boxes, and any other value, such
        // as "2", shows the stem and question without options.
        const QString kind = stem.found ? stem.kind : row.kind;
        inputs = kind.isEmpty() || kind == QLatin1String("0") ? Inputs::Radio
                 : kind == QLatin1String("1")                 ? Inputs::CheckBox
                                                               : Inputs::None;
    }
    html += QuestionBlocks::stemSpan(row.id, row.code, row.text);
    html += options(c, QuestionTables::optionTable(code), row.id, inputs, true);
    return html;
}

// Subjective and shared-option questions: the stem, then the question.
QString withoutOptions(Connection &c, const QString &table, qint64 levelId)
{
    const LevelRow row = levelRow(c, table, levelId);
    if (!row.found)
        return QString();
    LevelRow stem;
    return stemParagraph(c, table, row, &stem) + QuestionBlocks::stemSpan(row.id, row.code, row.text);
}

QString mixedSet(Connection &c, qint64 levelId)
{
    // The row is read here only for its level_type; the chosen builder reads it again.
    const LevelRow row = levelRow(c, QuestionTables::levelTable(4), levelId);
    if (!row.found)
        return QString();
    // An empty or non-numeric kind converts to 0 and falls to default, giving an empty preview.
    // Worked example: kind "7" gives a grouped question with check boxes.
    switch (row.kind.toInt()) {
    case 1:
        return single(c, 4, levelId, Inputs::Radio);
    case 2:
        return single(c, 4, levelId, Inputs::CheckBox);
    case 3:
        return grouped(c, 4, levelId, Inputs::Radio);
    case 7:
        return grouped(c, 4, levelId, Inputs::CheckBox);
    case 6:
    case 8:
        return withoutOptions(c, QuestionTables::levelTable(4), levelId);
    default:
        return QString();
    }
}

} // namespace

QString body(Connection &c, const Records::QuestionRef &q)
{
    // Codes 5 and 7, and any code not listed, give an empty preview.
    switch (q.code) {
    case 1:
        return single(c, 1, q.levelId, Inputs::Radio);
    case 2:
        return single(c, 2, q.levelId, Inputs::CheckBox);
    case 3:
        return grouped(c, 3, q.levelId, std::nullopt);
    case 4:
        return mixedSet(c, q.levelId);
    case 6:
    case 8:
        return withoutOptions(c, QuestionTables::levelTable(q.code), q.levelId);
    default:
        return QString();
    }
}

} // namespace QuestionPreview
