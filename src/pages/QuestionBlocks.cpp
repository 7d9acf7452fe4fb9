/*
 * Builds the HTML fragments of question pages by joining fixed markup with values pasted in
 * unescaped. The ids these fragments write tie them to the page script and the page actions.
 * answer_<id> groups a question's options, answer_result_<id> holds the right letters, result_<id>
 * holds the verdict, and the buttons navigate to ctfk, ctsc and note addresses. choiceTail in the
 * header chains option, PublicFourButton and answerElement into one question's tail.
 */
#include "pages/QuestionBlocks.h"

namespace QuestionBlocks {

const QString BoxStart = QStringLiteral("<div class=\"wk\"  style=\"font-size:16px\" >");

QString favouriteCaption(qint64 favourites)
{
    // Any nonzero count, negative included, gives the remove caption.
    return favourites != 0 ? QStringLiteral("取消收藏") : QStringLiteral("收藏本题");
}

QString noteCaption(qint64 notes)
{
    return notes != 0 ? QStringLiteral("查看笔记") : QStringLiteral("添加笔记");
}

QString PublicFourButton(const QString &Problem_Level_Id, const QString &shouCang, const QString &exist_notes,
                         Spacing spacing)
{
    // The two spacings differ only in the spaces after class="button"; all four buttons share this
    // prefix.
    const QString button = spacing == Spacing::Practice ? QStringLiteral("<input onfocus=\"this.blur()\" class=\"button\"  ")
                                                        : QStringLiteral("<input onfocus=\"this.blur()\" class=\"button\"   ");
    const QString &id = Problem_Level_Id;
    QString row;
    row.reserve(900);
    row += QStringLiteral("<div style=\" width:100%; margin:0px auto; text-align:right;\">");
    // The answer button passes answer_result_<id> to showAnswer, which flips the caption and shows
    // or hides that hidden element.
    row += button + QStringLiteral("id=\"display_answer_") + id
           + QStringLiteral("\" name=\"\" type=\"button\" value=\"显示答案\" onclick='")
           + QStringLiteral("showAnswer(this,\"answer_result_") + id + QStringLiteral("\")'") + QStringLiteral("; />");
    row += button + QStringLiteral("name=\"\" id =\"scbt_") + id + QStringLiteral("\" onclick=\"window.location.href('http://ctfk")
           + id + QStringLiteral("'") + QStringLiteral(")\"") + QStringLiteral(" type=\"button\" value=\"") + shouCang
           + QStringLiteral("\" />");
    row += button + QStringLiteral("name=\"\" id =\"errorProblem_") + id
           + QStringLiteral("\" onclick=\"window.location.href('http://ctsc") + id + QStringLiteral("'")
           + QStringLiteral(")\"") + QStringLiteral("  type=\"button\" value=\"错题反馈\" />");
    row += button + QStringLiteral("name=\"\" id =\"notes_") + id + QStringLiteral("\" onclick=\"window.location.href('http://note")
           + id + QStringLiteral("'") + QStringLiteral(")\"") + QStringLiteral("  type=\"button\" value=\"") + exist_notes
           + QStringLiteral("\" />");
    row += QStringLiteral(" </div>");
    return row;
}

bool showsExplanation(const QString &explain)
{
    // Both checks are case-sensitive, so "NULL" or "略 " still shows the paragraph.
    return !explain.contains(QLatin1String("null")) && explain != QStringLiteral("略");
}

QString answerElement(const QString &id, const QString &right, const QString &explain)
{
    // The value attribute carries the right letters, which selectAnswer and selectCheckboxAnswer
    // compare with the picked letters. For example, right "AC" gives value="AC".
    QString element = QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#CCE7F5\" id=answer_result_") + id
                      + QStringLiteral(" class=Answer value=\"") + right + QStringLiteral("\">正确答案：") + right;
    if (showsExplanation(explain))
        element += QStringLiteral("<p>答案解析：") + explain + QStringLiteral("</p></DIV></TD></TR>");
    else
        element += QStringLiteral("</DIV></TD></TR>");
    return element;
}

QString sharedOptionAnswer(const QString &id, const QString &answer, const QString &explain)
{
    // Unlike answerElement, the explanation paragraph is written even when showsExplanation would
    // refuse it.
    return QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_") + id
           + QStringLiteral(" class=Answer value=\"") + answer + QStringLiteral("\">正确答案：") + answer
           + QStringLiteral("<p>答案解析：") + explain + QStringLiteral("</p></DIV></TD></TR>");
}

QString subjectiveAnswer(const QString &id, const QString &explain)
{
    // value is empty, so a verdict compared against it never sees matching letters.
    return QStringLiteral("<DIV style=\"DISPLAY: none;background-color:#eff9ff\" id=answer_result_") + id
           + QStringLiteral(" class=Answer value=\"") + QStringLiteral("\">答案解析：") + explain
           + QStringLiteral("</DIV></TD></TR>");
}

QString stemSpan(const QString &id, const QString &code, const QString &stem)
{
    // result_<id> starts at "error", so an unanswered question counts as wrong until a pick sets
    // it to "right".
    return QStringLiteral("<span id=problem_") + id + QStringLiteral("><p>") + code + QStringLiteral("、&nbsp&nbsp") + stem
           + QStringLiteral("</p><div  style=\"DISPLAY: none\" value=\"error\" id=\"result_") + id
           + QStringLiteral("\"></div></span>");
}

Input groupInput(const QString &kind)
{
    // An empty kind is treated as "1", so it gives check boxes.
    const QString k = kind.isEmpty() ? QStringLiteral("1") : kind;
    if (k == QLatin1String("0"))
        return Input::Radio;
    if (k == QLatin1String("1"))
        return Input::CheckBox;
    return Input::None;
}

QString option(Input input, const QString &id, const QString &questionId, const QString &letter, const QString &text)
{
    if (input == Input::None)
        return QString();
    const bool radio = input == Input::Radio;
    // name answer_<id> does two jobs. The script splits it at "_" to get the question id, and
    // selectCheckboxAnswer collects all boxes of that name. Each input's own id comes from the
    // option's questionId.
    return (radio ? QStringLiteral("<input  style=\"cursor:hand;\" onclick=selectAnswer(this) name=\"answer_")
                  : QStringLiteral("<input  style=\"cursor:hand;\" onclick=selectCheckboxAnswer(this) name=\"answer_"))
           + id + QStringLiteral("\"  id=\"answer_select_") + questionId
           + (radio ? QStringLiteral("\" type=\"radio\" value=\"") : QStringLiteral("\" type=\"checkbox\" value=\"")) + letter
           + QStringLiteral("\" />") + letter + QStringLiteral("、") + text + QStringLiteral("</br></br>");
}

QString heading(const QString &title)
{
    return QStringLiteral("<div style=\"font-size:18px\"><p><b>") + title + QStringLiteral("</b></p></div>");
}

QString plainHeading(const QString &title)
{
    return QStringLiteral("<p><b>") + title + QStringLiteral("</b></p>");
}

} // namespace QuestionBlocks
