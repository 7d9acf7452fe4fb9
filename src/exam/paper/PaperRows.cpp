/*
 * Reads and updates the paper that the draw left in ICOM_Person_Machine, where question rows are
 * every row except level types 3 and 7 (kQuestionRows). questionRows feeds the answer sheet,
 * paperSections lists the sections and coverAllKinds completes that list. A page is read by its
 * position among the question rows. recordAnswer writes IF_TRUE and USER_ANSWER, which
 * answeredCount and kindCounts then count.
 */
#include "exam/paper/PaperRows.h"

#include "store/Connection.h"

#include <algorithm>

namespace exam {

namespace {

const QString kQuestionRows = QStringLiteral("level_type<>3 and level_type<>7");

// An unknown code gives 0, and handInPaper skips any section of kind 0.
int sectionKindOf(int subjectTypeId)
{
    switch (subjectTypeId) {
    case 1:
        return SingleChoice;
    case 2:
        return MultipleChoice;
    case 3:
        return SharedStemQuestion;
    case 7:
        return CaseQuestion;
    default:
        return 0;
    }
}

int subjectTypeOfKind(int kind)
{
    switch (kind) {
    case SingleChoice:
        return 1;
    case MultipleChoice:
        return 2;
    case SharedStemQuestion:
        return 3;
    case CaseQuestion:
        return 7;
    default:
        return 0;
    }
}

// Stem kinds and unknown kinds have no option table, so readExamPage leaves their options empty.
const char *optionTableOf(int kind)
{
    switch (kind) {
    case SingleChoice:
        return "ICOM_RADIO_QUESTION_TABLE";
    case MultipleChoice:
        return "ICOM_CHECK_QUESTION_TABLE";
    case SharedStemQuestion:
    case CaseQuestion:
        return "ICOM_ALL_QUESTION_TABLE";
    default:
        return nullptr;
    }
}

// Whole numbers only: anything else reads as absent.
std::optional<qint64> wholeNumber(const QVariant &value)
{
    // The value goes through text, so "12" parses, while "12.5", "" or a null value give nothing.
    bool ok = false;
    const qint64 n = value.toString().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

QString defaultSectionTitle(int kind)
{
    switch (kind) {
    case SingleChoice:
        return QStringLiteral("单选题");
    case MultipleChoice:
        return QStringLiteral("多选题");
    case SharedStemQuestion:
        return QStringLiteral("共用题干单选题");
    case CaseQuestion:
        return QStringLiteral("案例分析题");
    default:
        return QString();
    }
}

QVector<PaperRow> questionRows(Connection &c)
{
    QVector<PaperRow> rows;
    const QVector<QVariantList> found = c.selectRows(
        QStringLiteral("select lsid, level_type, serino, IF_TRUE from ICOM_Person_Machine where ") + kQuestionRows
        + QStringLiteral(" order by lsid"));
    rows.reserve(found.size());
    for (const QVariantList &r : found)
        rows.append({r.value(0).toInt(), r.value(1).toInt(), r.value(2).toString(), r.value(3).toInt()});
    return rows;
}

QVector<PaperSection> paperSections(Connection &c, TitleLevel level)
{
    QString sql = QStringLiteral("select SUBJECT_TYPE_ID, SUBJECT_TYPE_TITLE, Real_Type_id from problem_type_config");
    if (level == TitleLevel::Senior)
        sql += QStringLiteral(" where SUBJECT_TYPE_ID=2 or SUBJECT_TYPE_ID=7");
    sql += QStringLiteral(" order by CONFIG_ID, rowid");
    QVector<PaperSection> sections;
    for (const QVariantList &r : c.selectRows(sql)) {
        PaperSection s;
        s.subjectTypeId = r.value(0).toInt();
        s.title = r.value(1).toString();
        const int real = r.value(2).toInt();
        // When isQuestionKind rejects Real_Type_id, the subject code decides instead:
        // SUBJECT_TYPE_ID 3 gives SharedStemQuestion, and an unknown code gives 0.
        s.kind = isQuestionKind(real) ? real : sectionKindOf(s.subjectTypeId);
        sections.append(s);
    }
    return sections;
}

QVector<PaperSection> coverAllKinds(QVector<PaperSection> sections, const QVector<PaperRow> &rows)
{
    QVector<int> covered;
    // First pass: a kind already seen is set to 0, so hand-in skips that duplicate section, which
    // still stays in the list with its title.
    for (PaperSection &s : sections) {
        if (covered.contains(s.kind))
            s.kind = 0; // its rows are already on the sheet under the first section
        else if (s.kind != 0)
            covered.append(s.kind);
    }
    // The second pass appends sections only for kinds that have rows, in the order single,
    // multiple, shared stem, case. Example: config sections of kinds SingleChoice, MultipleChoice
    // and MultipleChoice, with case rows on the paper, become SingleChoice, MultipleChoice and 0,
    // plus a CaseQuestion section with the default title.
    for (int kind : {int(SingleChoice), int(MultipleChoice), int(SharedStemQuestion), int(CaseQuestion)}) {
        if (covered.contains(kind))
            continue;
        const bool present = std::any_of(rows.begin(), rows.end(), [kind](const PaperRow &r) { return r.kind == kind; });
        if (present)
            sections.append({subjectTypeOfKind(kind), defaultSectionTitle(kind), kind});
    }
    return sections;
}

std::optional<ExamPage> readExamPage(Connection &c, int page)
{
    // Pages are 1-based, and the row is found by offset among the question rows in lsid order, so
    // page n is the n-th question row whatever its lsid.
    if (page < 1)
        return std::nullopt;
    const QVariantList row = c.firstRow(
        QStringLiteral("select lsid, level_type, level_code, level_value, explain_value, upper_level_id, USER_ANSWER, "
                       "level_id from ICOM_Person_Machine where ")
            + kQuestionRows + QStringLiteral(" order by lsid limit 1 offset ?"),
        {page - 1});
    if (row.isEmpty())
        return std::nullopt;
    ExamPage p;
    p.lsid = row.value(0).toInt();
    p.kind = row.value(1).toInt();
    p.levelCode = row.value(2).toString();
    p.levelValue = row.value(3).toString();
    p.explain = row.value(4).toString();
    p.upperLevelId = row.value(5).toString();
    p.userAnswer = row.value(6).toString();
    const QVariant levelId = row.value(7);

    // Only sub-questions look up a stem, and upper_level_id must be a whole number other than -1.
    // The stem is then looked up in the scratch table by its level_id and the matching stem kind,
    // taking the lowest lsid; if nothing matches, hasStem stays false.
    if (p.kind == SharedStemQuestion || p.kind == CaseQuestion) {
        const std::optional<qint64> stem = wholeNumber(p.upperLevelId);
        if (stem && *stem != -1) {
            const QVariantList s = c.firstRow(
                QStringLiteral("select level_code, level_value from ICOM_Person_Machine where level_id=? and level_type=? "
                               "order by lsid limit 1"),
                {*stem, p.kind == SharedStemQuestion ? int(SharedStem) : int(CaseStem)});
            if (!s.isEmpty()) {
                p.hasStem = true;
                p.stemCode = s.value(0).toString();
                p.stemValue = s.value(1).toString();
            }
        }
    }
    // Options come from the bank table of the question's kind, not from the scratch copy, and an
    // option is right only when IF_RIGHT is exactly 1.
    if (const char *table = optionTableOf(p.kind)) {
        const QString sql = QStringLiteral("select QUESTION_ID, QUESTION_CODE, QUESTION_VALUE, IF_RIGHT from %1 "
                                           "where LEVEL_ID=? order by QUESTION_CODE, QUESTION_ID")
                                .arg(QLatin1String(table));
        for (const QVariantList &o : c.selectRows(sql, {levelId}))
            p.options.append({o.value(0).toLongLong(), o.value(1).toString(), o.value(2).toString(), o.value(3).toInt() == 1});
    }
    return p;
}

AnswerState stateOfVerdict(const QString &verdict)
{
    // The match is exact and case-sensitive, so "Right" or an empty verdict gives Unanswered.
    if (verdict == QLatin1String("right"))
        return AnsweredRight;
    if (verdict == QLatin1String("error"))
        return AnsweredWrong;
    return Unanswered;
}

int recordAnswer(Connection &c, int lsid, AnswerState state, const QString &answer)
{
    // The check and the update both carry kQuestionRows, so a stem sharing this lsid is neither
    // found nor written.
    const QVariantList exists = c.firstRow(
        QStringLiteral("select lsid from ICOM_Person_Machine where ") + kQuestionRows + QStringLiteral(" and lsid=?"), {lsid});
    if (exists.isEmpty())
        return -1;
    c.execCached(QStringLiteral("update ICOM_Person_Machine set IF_TRUE=?, USER_ANSWER=? where ") + kQuestionRows
                     + QStringLiteral(" and lsid=?"),
                 {int(state), answer, lsid});
    return answeredCount(c);
}

int answeredCount(Connection &c)
{
    return c.firstRow(QStringLiteral("select count(*) from ICOM_Person_Machine where IF_TRUE in (1,2)")).value(0).toInt();
}

KindCounts kindCounts(Connection &c)
{
    KindCounts k;
    // Open means IF_TRUE exactly 0, so a row whose IF_TRUE is NULL counts in the total but not as
    // open. A kind with no rows keeps both of its counts at 0.
    const QVector<QVariantList> rows = c.selectRows(QStringLiteral(
        "select level_type, count(*), sum(case when IF_TRUE=0 then 1 else 0 end) from ICOM_Person_Machine "
        "where level_type in (1,2,99,88) group by level_type order by level_type"));
    for (const QVariantList &r : rows) {
        const int total = r.value(1).toInt();
        const int open = r.value(2).toInt();
        switch (r.value(0).toInt()) {
        case SingleChoice:
            k.single = total;
            k.singleOpen = open;
            break;
        case MultipleChoice:
            k.multiple = total;
            k.multipleOpen = open;
            break;
        case SharedStemQuestion:
            k.shared = total;
            k.sharedOpen = open;
            break;
        case CaseQuestion:
            k.cases = total;
            k.casesOpen = open;
            break;
        default:
            break;
        }
    }
    return k;
}

} // namespace exam
