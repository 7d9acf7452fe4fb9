#include "pages/PageFrame.h"

#include <QStringEncoder>
#include <QStringView>

#include <initializer_list>

namespace {

using Pieces = std::initializer_list<QStringView>;

// The page script is kept as the lines it was written in; they are joined
// without separators, so the whole script is one line of the head. "\t" is a
// TAB; every space counts.

// showAnswer(object,msg): the 显示答案/隐藏答案 button shows or hides element msg.
constexpr Pieces kShowAnswer = {
    u"function showAnswer(object,msg)",
    u"{",
    u"\tvar name ;",
    u"\tname = object.value;",
    u"\tif (name == \"显示答案\")",
    u"\t{",
    u"\t\tobject.value = \"隐藏答案\";",
    u"\t\tdocument.getElementById(msg).style.display='';",
    u"\t}",
    u"\telse",
    u"\t{",
    u"\t\tobject.value = \"显示答案\";",
    u"\t\tdocument.getElementById(msg).style.display='",
    u"none",
    u"';",
    u" }",
    u"}",
};

// scbt(object): flips a favourite caption; nothing in the generated markup calls it.
constexpr Pieces kScbt = {
    u"function scbt(object)",
    u"{",
    u"var name ;",
    u"\tname = object.value;",
    u" msg = object.id ;",
    u"\tif (name == \"收藏本题\")",
    u"\t{",
    u"\t\tobject.value = \"取消收藏\";",
    u"\t}",
    u"\telse",
    u"\t{",
    u"\t\tobject.value = \"收藏本题\";",
    u" }",
    u"}",
};

// Lines shared by selectAnswer and selectCheckboxAnswer: the question id is the
// part after "_" of the option's name; the verdict compares the picked letters
// with the right letters in answer_result_<id> and lands in result_<id>.
constexpr QStringView kSplitName = u"  var arrayTemp= obj.name.split(\"_\");     ";
constexpr QStringView kProblemId = u"  var problemId = arrayTemp[1];     ";
constexpr QStringView kClientAnswer = u"  var client_answer;        ";
constexpr QStringView kRightAnswer = u"  var right_answer;\t         ";
constexpr Pieces kOptionVerdict = {
    u"     right_answer = document.getElementById(\"answer_result_\" + problemId).getAttribute(\"value\") ;",
    u"     if (client_answer===right_answer && typeof(client_answer) != \"undefined\")",
    u"        {document.getElementById(\"result_\" + problemId).setAttribute(\"value\",\"right\");}",
    u"     else",
    u"        {document.getElementById(\"result_\" + problemId).setAttribute(\"value\",\"error\");}",
};
// Examination pages only: keep the picked letters for the examination window.
constexpr QStringView kRecordPick =
    u"     document.getElementById(\"useranswer_\" + problemId).setAttribute(\"value\",client_answer);";
constexpr QStringView kOptionEnd = u"}   ";

// selectAnswer(obj): a radio option was picked.
constexpr Pieces kSelectAnswerStart = {
    u"function selectAnswer(obj){    ",
    kSplitName, kProblemId, kClientAnswer, kRightAnswer,
    u"     client_answer = obj.value;              ",
};

// selectCheckboxAnswer(obj): the checked options' letters, sorted, are the answer.
constexpr Pieces kSelectCheckboxStart = {
    u"function selectCheckboxAnswer(obj){    ",
    kSplitName, kProblemId, kClientAnswer, kRightAnswer,
    u"var str=document.getElementsByName(\"answer_\"+problemId);",
    u"var objarray=str.length;",
    u"var chestr=\"\";",
    u"for (i=0;i<objarray;i++)",
    u"{",
    u"  if(str[i].checked == true)",
    u"  {",
    u"   chestr+=str[i].value;",
    u"  }",
    u"}",
    u"var strtemp = chestr.split(\"\"); ",
    u"strtemp.sort();",
    u"client_answer = strtemp.join(\"\");",
};

// B_radio_select(obj): the drop-down list problem_<id> of a shared-option question changed.
constexpr Pieces kDropDownSelect = {
    u"function B_radio_select(obj){  ",
    u"          var arrayTemp = obj.id.split(\"_\"); ",
    u"          var problemId = arrayTemp[1];        ",
    u"  var client_answer = obj.value;                 ",
    u"  var right_answer = document.getElementById(\"answer_result_\" + problemId).getAttribute(\"value\");",
    u"          if (client_answer === right_answer && typeof(client_answer) != \"undefined\") {",
    u"              document.getElementById(\"result_\" + problemId).setAttribute(\"value\", \"right\");",
    u"          } else {",
    u"              document.getElementById(\"result_\" + problemId).setAttribute(\"value\", \"error\");",
    u"          }",
    u"}",
};

constexpr Pieces kStyle = {
    u"<style>",
    u".button{ width:85px; height:26px; line-height:23px; color:#FFFFFF; background-color:#21AFF3;  border: 1px solid #0F99DB; cursor:pointer;}",
    u".button:hover{background-color:#4EBFF5;  border: 1px solid #0F99DB; }",
    u".wk{background-color:#FFFFFF; padding:10px; border: 1px solid #92B4CF; margin-bottom:10px;overflow:hidden; }",
    u".wk:hover{ background-color:#CCE7F5;}",
    u"</style>",
};

void append(QString &out, Pieces pieces)
{
    for (QStringView piece : pieces)
        out += piece;
}

enum class HeadKind { Ordinary, Examination };

QString buildHead(const QString &programFolder, HeadKind kind)
{
    const bool exam = kind == HeadKind::Examination;
    QString head;
    head.reserve(6000);
    head += u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
            u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">";
    head += u"<base href=\"file:///";
    head += programFolder;
    head += u"\">";
    head += u"<html xmlns=\"http://www.w3.org/1999/xhtml\">";
    head += u"<head>";
    head += u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />";
    head += u"<title>无标题文档</title>";

    head += u"<script>";
    append(head, kShowAnswer);
    append(head, kScbt);

    append(head, kSelectAnswerStart);
    append(head, kOptionVerdict);
    if (exam)
        head += kRecordPick;
    head += kOptionEnd;

    append(head, kSelectCheckboxStart);
    append(head, kOptionVerdict);
    if (exam)
        head += kRecordPick;
    head += kOptionEnd;

    if (!exam)
        append(head, kDropDownSelect);
    head += u"</script>";

    if (!exam)
        append(head, kStyle);
    head += u"</head>";
    return head;
}

} // namespace

QString pageHead(const QString &programFolder)
{
    return buildHead(programFolder, HeadKind::Ordinary);
}

QString examPageHead(const QString &programFolder)
{
    return buildHead(programFolder, HeadKind::Examination);
}

QString pageDocument(const QString &head, const QString &body)
{
    static constexpr QStringView bodyStart =
        u"<html><body  onselectstart=\"return false\" onselect=\"document.selection.empty()\">";
    static constexpr QStringView bodyEnd = u"</body></html>";
    QString document;
    document.reserve(head.size() + bodyStart.size() + body.size() + bodyEnd.size());
    document += head;
    document += bodyStart;
    document += body;
    document += bodyEnd;
    return document;
}

QString handOverText(const QString &document)
{
    QString out;
    out.reserve(document.size() + document.size() / 16 + 2);
    const QChar *p = document.constData();
    const QChar *const end = p + document.size();
    bool lineOpen = false;
    for (; p != end; ++p) {
        const char16_t c = p->unicode();
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && p + 1 != end && p[1] == u'\n')
                ++p;
            out += u"\r\n";
            lineOpen = false;
        } else {
            out += *p;
            lineOpen = true;
        }
    }
    if (lineOpen)
        out += u"\r\n";
    return out;
}

QByteArray pageBytes(const QString &document)
{
    // GB18030 holds every character; what cannot be encoded (a lone
    // surrogate) becomes one replacement mark. The bytes stay GB18030 either
    // way, as the page's label says.
    QStringEncoder encoder("GB18030");
    return encoder.encode(document);
}
