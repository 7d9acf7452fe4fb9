/*
 * Maps each question-tree code to its level and option tables, and builds SQL that counts a
 * chapter's questions as its largest LEVEL_CODE. countSql() counts one chapter; countExpression()
 * applies the same rule as a correlated CASE over many tree rows. Both leave out stems for code 6
 * and ignore codes without a level table.
 */
#include "store/QuestionTables.h"

namespace QuestionTables {

QString levelTable(int code)
{
    switch (code) {
    case 1: return QStringLiteral("ICOM_RADIO_LEVEL_TABLE");
    case 2: return QStringLiteral("ICOM_CHECK_LEVEL_TABLE");
    case 3: return QStringLiteral("ICOM_ALL_LEVEL_TABLE");
    case 4: return QStringLiteral("ICOM_EXERCISE_LEVEL_TABLE");
    case 6: return QStringLiteral("ICOM_MAIN_LEVEL_TABLE");
    case 8: return QStringLiteral("ICOM_B_RADIO_LEVEL_TABLE");
    default: return QString();
    }
}

QString optionTable(int code)
{
    switch (code) {
    case 1: return QStringLiteral("ICOM_RADIO_QUESTION_TABLE");
    case 2: return QStringLiteral("ICOM_CHECK_QUESTION_TABLE");
    case 3: return QStringLiteral("ICOM_ALL_QUESTION_TABLE");
    case 4: return QStringLiteral("ICOM_EXERCISE_QUESTION_TABLE");
    default: return QString();
    }
}

QString countSql(int code, qint64 treeId)
{
    const QString table = levelTable(code);
    if (table.isEmpty())
        return QString();
    if (code == 6)
        return QStringLiteral("select max(LEVEL_CODE) from ICOM_MAIN_LEVEL_TABLE where  UPPER_LEVEL_ID <> -1 and TREE_ID=")
            + QString::number(treeId);
    return QStringLiteral("select max(LEVEL_CODE) from ") + table + QStringLiteral(" where TREE_ID=")
        + QString::number(treeId);
}

QList<int> codesWithQuestions()
{
    return {1, 2, 3, 4, 6, 8};
}

QString countExpression(const QString &alias, const QList<int> &codes)
{
    QString expression = QStringLiteral("case %1.LEVEL_TYPE").arg(alias);
    // An empty list means every code with questions. A listed code without a table adds no branch
    // and falls to the else 0.
    for (int code : codes.isEmpty() ? codesWithQuestions() : codes) {
        const QString table = levelTable(code);
        if (table.isEmpty())
            continue;
        // Example: alias "t" with codes {1} gives "case t.LEVEL_TYPE when 1 then coalesce((select
        // max(LEVEL_CODE) from ICOM_RADIO_LEVEL_TABLE where TREE_ID=t.TREE_ID), 0) else 0 end".
        // coalesce makes a chapter without rows count 0.
        expression += QStringLiteral(" when %1 then coalesce((select max(LEVEL_CODE) from %2 where %3TREE_ID=%4.TREE_ID), 0)")
                          .arg(code)
                          .arg(table, code == 6 ? QStringLiteral("UPPER_LEVEL_ID <> -1 and ") : QString(), alias);
    }
    return expression + QStringLiteral(" else 0 end");
}

} // namespace QuestionTables
