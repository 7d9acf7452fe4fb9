/*
 * Counts a bank's answerable questions, in total and per chapter, by passing every row of every
 * table through isQuestion together with that table's tree code.
 */
#include "bank/BankModel.h"

namespace bank {

bool Bank::isQuestion(int code, const LevelRow &row)
{
    if (code == 1 || code == 2 || row.upperId != -1)
        return true;
    // A top-level row of code 4 counts only with kind 1 or 2. Top-level rows of codes other than
    // 1, 2 and 4 never count, since they are group stems.
    return code == 4 && (row.kind.toInt() == 1 || row.kind.toInt() == 2);
}

qint64 Bank::questionCount() const
{
    qint64 n = 0;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        for (const LevelRow &row : it->rows)
            n += isQuestion(it.key(), row) ? 1 : 0;
    return n;
}

QHash<qint64, qint64> Bank::questionsPerChapter() const
{
    QHash<qint64, qint64> counts;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        for (const LevelRow &row : it->rows)
            if (isQuestion(it.key(), row))
                ++counts[row.treeId];
    return counts;
}

} // namespace bank
