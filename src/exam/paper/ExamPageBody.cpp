#include "exam/paper/ExamPageBody.h"

namespace exam {

namespace {

// Returns the markup up to the start of the lsid; the caller appends the id and the closing "')".
QString optionOpening(int kind, bool checked)
{
    const bool radio = !answeredWithCheckBoxes(kind);
    const QString script = radio ? QStringLiteral("selectAnswer(this)") : QStringLiteral("selectCheckboxAnswer(this)");
    // The plain kinds write checked with one blank before, the sub-questions
    // with two, as the page markup always had it.
    QString checkedAttribute;
    if (checked)
        checkedAttribute = (kind == SingleChoice || kind == MultipleChoice) ? QStringLiteral(" checked=\"true\" ")
                                                                            : QStringLiteral("  checked=\"true\" ");
    // An unchecked input gets a single blank where the checked attribute would be.
    return QStringLiteral("<input") + (checked ? checkedAttribute : QStringLiteral(" ")) + QStringLiteral(" style=\"cursor:hand;\" onclick=\"")
        + script + QStringLiteral(";window.location.href('http://scbt_");
}

// Single choice always uses one blank before name, checked multiple choice uses two, and every
// other kind uses three.
QString nameFragment(int kind, bool checked)
{
    switch (kind) {
    case SingleChoice:
        return QStringLiteral("\" name=\"answer_");
    case MultipleChoice:
        return checked ? QStringLiteral("\"  name=\"answer_") : QStringLiteral("\" name=\"answer_");
    default:
        return QStringLiteral("\"   name=\"answer_");
    }
}

// Closes the question paragraph and span and adds two hidden divs, result_ and useranswer_, keyed
// by the lsid.
QString holders(const QString &id)
{
    return QStringLiteral("</p><div  style=\"DISPLAY: none\" value=\"none\" id=\"result_") + id
        + QStringLiteral("\"></div><div  style=\"DISPLAY: none\" value=\"none\" id=\"useranswer_") + id
        + QStringLiteral("\"></div></span>");
}

QString optionsAndBox(const ExamPage &page, const QString &id, bool handedIn)
{
    const QString type = answeredWithCheckBoxes(page.kind) ? QStringLiteral("\" type=\"checkbox\" value=\"")
                                                           : QStringLiteral("\" type=\"radio\" value=\"");
    QString html;
    for (const ExamOption &option : page.options) {
        // For example, a saved answer of "ac" checks options A and C, because the comparison
        // ignores case.
        const bool checked = preChecked(option.code, page.userAnswer);
        html += optionOpening(page.kind, checked) + id + QStringLiteral("')") + nameFragment(page.kind, checked) + id
            + QStringLiteral("\"  id=\"answer_select_") + QString::number(option.questionId) + type + option.code
            + QStringLiteral("\" />") + option.code + QStringLiteral("、") + option.value + QStringLiteral("</br></br>");
    }
    // The box is there even for a question without a right option: the page
    // script reads it on every click, and without it no answer would arrive.
    const QString right = rightLetters(page.options);
    // After hand-in the box is visible and shows only the right letters; before that it is hidden
    // and also carries the explanation.
    if (handedIn) {
        html += QStringLiteral("<DIV style=\"background-color:#eff9ff\" id=answer_result_") + id
            + QStringLiteral(" class=Answer value=\"") + right + QStringLiteral("\">正确答案：") + right
            + QStringLiteral("</DIV></TD></TR>");
    } else {
        html += QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_") + id
            + QStringLiteral(" class=Answer value=\"") + right + QStringLiteral("\">正确答案：") + right
            + QStringLiteral("&nbsp&nbsp") + page.explain + QStringLiteral("</DIV></TD></TR>");
    }
    return html + QStringLiteral("<HR></div>");
}

} // namespace

// Letters are joined in option order, so right options A and D give "AD"; the result is empty when
// no option is right.
QString rightLetters(const QVector<ExamOption> &options)
{
    QString letters;
    for (const ExamOption &option : options)
        if (option.right)
            letters += option.code;
    return letters;
}

bool preChecked(const QString &optionCode, const QString &userAnswer)
{
    // An empty code is never checked, since contains() would report an empty code as found in any
    // answer.
    return !optionCode.isEmpty() && userAnswer.toUpper().contains(optionCode.toUpper());
}

QString examPageBody(const ExamPage &page, bool handedIn)
{
    const QString id = QString::number(page.lsid);
    switch (page.kind) {
    case SingleChoice:
    case MultipleChoice:
        return QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" ><span id=problem_") + id
            + QStringLiteral("><p>第") + page.levelCode + QStringLiteral("题&nbsp&nbsp") + page.levelValue + holders(id)
            + optionsAndBox(page, id, handedIn);
    case SharedStemQuestion:
    case CaseQuestion: {
        // A sub-question without its stem gives an empty body.
        if (!page.hasStem)
            return QString();
        return QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" ><p></p><p>第") + page.stemCode
            + QStringLiteral("题&nbsp;&nbsp;&nbsp;&nbsp;") + page.stemValue + QStringLiteral("</p><span id=problem_") + id
            + QStringLiteral("><p>") + page.levelCode + QStringLiteral("、&nbsp&nbsp") + page.levelValue + holders(id)
            + optionsAndBox(page, id, handedIn);
    }
    // Stem rows and any unknown kind give an empty body.
    default:
        return QString();
    }
}

} // namespace exam
