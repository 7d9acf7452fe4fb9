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

} // namespace QuestionTables
