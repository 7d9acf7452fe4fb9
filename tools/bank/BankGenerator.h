#pragma once
#include "bank/BankModel.h"

namespace bank {

// A synthetic bank for performance work: the same seed and size always give
// the same bank. About `questions` answerable questions spread over chapters of
// every tree code, an outline and a three-level question tree.
Bank generateBank(qint64 questions, quint32 seed);

} // namespace bank
