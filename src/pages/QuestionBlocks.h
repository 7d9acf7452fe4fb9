#pragma once
#include "store/QuestionRows.h"

#include <QString>

// The pieces every question page is made of: the question's box and stem, its
// options, the hidden answer with the right letters, and the row of four
// buttons. They are fixed fragments with values pasted between them, so the
// page script (showAnswer, selectAnswer, …) and the page actions (ctfk, ctsc,
// note, stat) find what they rely on. Values are pasted as they stand: texts
// may carry markup of their own.
namespace QuestionBlocks {

// The captions of a question's favourite and note buttons, from how many
// favourites and notes it has under the page's tree code.
QString favouriteCaption(qint64 favourites);   // "收藏本题" or "取消收藏"
QString noteCaption(qint64 notes);             // "添加笔记" or "查看笔记"

// The button row. The collections pages have three spaces after
// class="button", the practice pages two.
enum class Spacing { Collections, Practice };
QString PublicFourButton(const QString &Problem_Level_Id, const QString &shouCang, const QString &exist_notes,
                         Spacing spacing = Spacing::Collections);

// The explanation paragraph is left out for "略" and for an explanation that
// contains "null" anywhere.
bool showsExplanation(const QString &explain);

// The hidden answer of a choice question: the right letters in its value and
// after "正确答案：", then the explanation by the rule above.
QString answerElement(const QString &id, const QString &right, const QString &explain);
// The hidden answer of a shared-option sub-question (always with explanation).
QString sharedOptionAnswer(const QString &id, const QString &answer, const QString &explain);
// The hidden reference answer of a subjective question.
QString subjectiveAnswer(const QString &id, const QString &explain);

// The stem span with the hidden verdict, as the collections pages write it:
// "<span id=problem_…><p>code、&nbsp&nbsp stem</p><div … id="result_…"></div></span>".
QString stemSpan(const QString &id, const QString &code, const QString &stem);

// How a question is answered: radio buttons, check boxes, or no inputs at all.
enum class Input { Radio, CheckBox, None };

// The inputs of a group's questions by the group's kind: an empty kind counts
// as 1; 0 gives radio buttons, 1 check boxes, any other kind none.
Input groupInput(const QString &kind);

// One option input of the collections pages: a radio button (selectAnswer) or
// a check box (selectCheckboxAnswer), then its letter and text; nothing for
// Input::None.
QString option(Input input, const QString &id, const QString &questionId, const QString &letter,
               const QString &text);

// The end of a choice question's block: its options (each written by
// `optionHtml(option)`), its button row with the captions its records give,
// its hidden answer with the right letters, then "</div>".
template <class OptionHtml>
QString choiceTail(const QuestionRows::Chapter &chapter, const QuestionRows::Level &question, OptionHtml optionHtml,
                   Spacing spacing)
{
    const QString id = QString::number(question.levelId);
    QString html;
    QString right;
    for (const QuestionRows::Option &o : chapter.options(question.levelId)) {
        html += optionHtml(o);
        if (o.right)
            right += o.code;
    }
    html += PublicFourButton(id, favouriteCaption(chapter.favourites.value(question.levelId)),
                             noteCaption(chapter.notes.value(question.levelId)), spacing);
    html += answerElement(id, right, question.explainValue);
    html += QStringLiteral("</div>");
    return html;
}

// The heading of a page: the kind of its questions.
QString heading(const QString &title);          // "<div style=…><p><b>title</b></p></div>"
QString plainHeading(const QString &title);     // "<p><b>title</b></p>"

// The box every question of the collections pages opens with.
extern const QString BoxStart;   // "<div class=\"wk\"  style=\"font-size:16px\" >"

} // namespace QuestionBlocks
