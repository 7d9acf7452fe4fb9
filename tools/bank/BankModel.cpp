#include "bank/BankModel.h"

namespace bank {

qint64 Bank::questionCount() const
{
    qint64 n = 0;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        for (const LevelRow &row : it->rows) {
            const bool plain = it.key() == 1 || it.key() == 2;
            const bool plainExerciseRow = it.key() == 4 && row.upperId == -1
                && (row.kind.toInt() == 1 || row.kind.toInt() == 2);
            if (plain || plainExerciseRow || row.upperId != -1)
                ++n;
        }
    }
    return n;
}

} // namespace bank
