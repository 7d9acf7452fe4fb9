/*
 * Scores a handed-in paper and files its wrong answers. handInPaper empties TBL_KNOWLEDGE_SCORE,
 * then for each section that has a kind it collects the answer states of the section's rows in
 * lsid order. Each wrong row goes through fileErrorQuestion, and scoreSection turns the states
 * into a SectionScore using pointsPerQuestion and accuracyPercent. knowledgeScores reads the
 * written rows back.
 */
#include "exam/paper/Scoring.h"

#include "store/Connection.h"
#include "store/Records.h"
#include "store/Transaction.h"

#include <algorithm>

namespace exam {

namespace {

// The share formatted with two decimals and read back, as the points are shown.
double twoDecimals(double value)
{
    // Example: 24 points over 7 questions is 3.428…, which is kept as 3.43; over 8 questions it is
    // 3.00.
    return QString::number(value, 'f', 2).toDouble();
}

QVector<int> tableCodesLike(int subjectTypeId)
{
    // Shared-stem and case sub-questions are both copied from ICOM_ALL_LEVEL_TABLE, so a record
    // under either code counts as the same question.
    if (subjectTypeId == 3 || subjectTypeId == 7)
        return {3, 7};
    return {subjectTypeId};
}

} // namespace

std::optional<double> pointsPerQuestion(int subjectTypeId, int n, TitleLevel level)
{
    if (n <= 0)
        return std::nullopt;
    switch (subjectTypeId) {
    case 1:
        return 1.0;
    case 2:
        return 2.0;
    case 3:
        // The share is rounded before it is multiplied back, so 7 questions give a section total
        // of about 7 × 3.43 = 24.01 rather than 24.
        return twoDecimals(24.0 / n);
    case 7:
        return twoDecimals((level == TitleLevel::Deputy ? 36.0 : 50.0) / n);
    default:
        return std::nullopt;
    }
}

double accuracyPercent(int right, int n)
{
    if (n <= 0)
        return 0;
    // right / n to two decimals, computed on whole numbers so that a half is
    // recognised exactly: q hundredths and a remainder r of n.
    const qint64 scaled = qint64(right) * 100;
    // Example, 2 of 3: scaled is 200, q is 66 and r is 2; since 2r = 4 > 3, the result becomes 67.
    qint64 q = scaled / n;
    const qint64 r = scaled % n;
    if (2 * r > n || (2 * r == n && q % 2 == 1))
        ++q;
    return double(q);
}

std::optional<SectionScore> scoreSection(const PaperSection &section, const QVector<int> &states, TitleLevel level)
{
    const int n = int(states.size());
    const std::optional<double> points = pointsPerQuestion(section.subjectTypeId, n, level);
    if (!points)
        return std::nullopt;
    SectionScore s;
    s.subjectTypeId = QString::number(section.subjectTypeId);
    s.title = section.title;
    s.problemTotal = n;
    s.rightTotal = int(std::count(states.begin(), states.end(), int(AnsweredRight)));
    // Only AnsweredRight rows earn points; wrong and unanswered rows add nothing.
    s.scoreTotal = n * *points;
    s.score = s.rightTotal * *points;
    s.accuracy = accuracyPercent(s.rightTotal, n);
    return s;
}

bool fileErrorQuestion(Connection &c, qint64 levelId, int subjectTypeId, qint64 treeId)
{
    // Checked and added in one transaction.
    Transaction work(c);
    // An existing record under any of the codes ends the call without adding anything, and the
    // transaction is still committed.
    for (int code : tableCodesLike(subjectTypeId)) {
        if (Records::countOf(c, Records::ErrorQuestion, levelId, code) != 0) {
            work.commit();
            return false;
        }
    }
    const bool added = Records::addRecord(c, Records::ErrorQuestion, {levelId, subjectTypeId, treeId});
    work.commit();
    return added;
}

HandInResult handInPaper(Connection &c, const QVector<PaperSection> &sections, TitleLevel level)
{
    HandInResult result;
    Transaction work(c);
    c.execSql(QStringLiteral("delete from TBL_KNOWLEDGE_SCORE"));
    const QString rowsOfKind = QStringLiteral(
        "select IF_TRUE, level_id, tree_id from ICOM_Person_Machine where level_type=? order by lsid");
    for (const PaperSection &section : sections) {
        // Kind 0 marks a section that coverAllKinds found to be a duplicate or that paperSections
        // could not map.
        if (section.kind == 0)
            continue;
        QVector<int> states;
        for (const QVariantList &row : c.selectRows(rowsOfKind, {section.kind})) {
            const int state = row.value(0).toInt();
            states << state;
            // Wrong answers are filed before the section is scored, so a section with no points
            // rule, which gets no score row, still has its wrong answers filed.
            if (state == AnsweredWrong
                && fileErrorQuestion(c, row.value(1).toLongLong(), section.subjectTypeId, row.value(2).toLongLong()))
                ++result.filed;
        }
        const std::optional<SectionScore> score = scoreSection(section, states, level);
        if (!score)
            continue;
        // Rows go in section order, the order in which knowledgeScores reads them back by rowid.
        c.execCached(QStringLiteral("insert into TBL_KNOWLEDGE_SCORE (SUBJECT_TYPE_ID, SUBJECT_TYPE_TITLE, PROBLEM_TOTAL, "
                                    "RIGHT_TOTAL, SCORE_TOTAL, SCORE, ACCURACY) values (?,?,?,?,?,?,?)"),
                     {score->subjectTypeId, score->title, score->problemTotal, score->rightTotal, score->scoreTotal,
                      score->score, score->accuracy});
        result.scores << *score;
    }
    work.commit();
    return result;
}

QVector<SectionScore> knowledgeScores(Connection &c)
{
    QVector<SectionScore> scores;
    for (const QVariantList &r : c.selectRows(QStringLiteral(
             "select SUBJECT_TYPE_ID, SUBJECT_TYPE_TITLE, PROBLEM_TOTAL, RIGHT_TOTAL, SCORE_TOTAL, SCORE, ACCURACY "
             "from TBL_KNOWLEDGE_SCORE order by rowid"))) {
        SectionScore s;
        // The code is kept as text, the same form scoreSection stores.
        s.subjectTypeId = r.value(0).toString();
        s.title = r.value(1).toString();
        s.problemTotal = r.value(2).toInt();
        s.rightTotal = r.value(3).toInt();
        s.scoreTotal = r.value(4).toDouble();
        s.score = r.value(5).toDouble();
        s.accuracy = r.value(6).toDouble();
        scores << s;
    }
    return scores;
}

} // namespace exam
