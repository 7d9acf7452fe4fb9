#include "exam/paper/SectionGate.h"

namespace exam {

namespace {
const QString kNoTurningBack = QStringLiteral("提示：进入此部分后不能修改上一部分已答题目；本部分在答题过程中不能回退。\r");
} // namespace

QString refusedMoveMessage()
{
    return QStringLiteral("请答完您所答的题型，才允许答下一个题型");
}

QString multipleChoiceTip()
{
    return kNoTurningBack
        + QStringLiteral("多选题：（每题2个得分点）：以下每道考题有五个备选答案，每题至少有2个正确答案，多选、少选、漏选均不得分。");
}

QString sharedStemTip()
{
    return kNoTurningBack
        + QStringLiteral("共用题干单选题：（每个提问有1个得分点）：以下每道考题有2~6个提问，每个提问有五个备选答案，请选择一个最佳答案。");
}

QString caseTip()
{
    return kNoTurningBack
        + QStringLiteral("案例分析题：请从11个案例中任选8个案例作答。每个案例至少有3个提问，每个提问有6~12个备选答案，其中正确答案有1个或几个，"
                         "每选择一个正确答案得1个得分点，每选择一个错误答案扣1个得分点，扣至本提问得分点为0！");
}

GateCounts gateCounts(int single, int singleOpen, int multiple, int multipleOpen, int shared, int sharedOpen,
                      int cases, int casesOpen)
{
    GateCounts g;
    g.lastSingle = single;
    g.lastMultiple = g.lastSingle + multiple;
    g.lastShared = g.lastMultiple + shared;
    g.lastCase = g.lastShared + cases;
    g.openSingle = singleOpen;
    g.openMultiple = multipleOpen;
    g.openShared = sharedOpen;
    g.openCase = casesOpen;
    return g;
}

GateDecision answerStatus(const GateCounts &n, int c, int w, TipsShown &shown)
{
    const int b1 = n.lastSingle, b2 = n.lastMultiple, b3 = n.lastShared, b4 = n.lastCase;
    const int u1 = n.openSingle, u2 = n.openMultiple, u3 = n.openShared, u4 = n.openCase;
    GateDecision d;
    // 1. An unfinished single-choice section is not left forwards.
    if (u1 > 0 && c <= b1 && w > b1)
        d.refused = true;
    // 2. An unfinished multiple-choice section is not left either way.
    if (u2 > 0 && b1 < c && c <= b2 && (w <= b1 || w > b2))
        d.refused = true;
    // 3. Into the multiple-choice section.
    if (w > b1 && c <= b1 && u1 == 0 && !shown.multiple) {
        shown.multiple = true;
        d.tips << multipleChoiceTip();
    }
    // 4. An unfinished shared-stem section is not left either way.
    if (u3 > 0 && b2 < c && c <= b3 && (w <= b2 || w > b3))
        d.refused = true;
    // 5. Into the shared-stem section.
    if (w > b2 && c <= b2 && u2 == 0 && b3 > b2 && !shown.shared) {
        shown.shared = true;
        d.tips << sharedStemTip();
    }
    // 6. An unfinished case section is not left backwards.
    if (u4 > 0 && c > b3 && w <= b3)
        d.refused = true;
    // 7. Into the case section.
    if (w > b3 && c <= b3 && u2 == 0 && u3 == 0 && b4 > b3 && !shown.cases) {
        shown.cases = true;
        d.tips << caseTip();
    }
    return d;
}

} // namespace exam
