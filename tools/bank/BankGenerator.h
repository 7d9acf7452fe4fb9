#pragma once
#include "bank/BankModel.h"

namespace bank {

// A synthetic bank for performance work: the same seed and size always give
// the same bank. About `questions` answerable questions spread over chapters of
// every tree code, an outline and a three-level question tree.
//
// `largeChapter` > 0 makes the first chapter of each of the codes 1, 2, 3 and 4
// that large (at least that many questions), for timing long pages.
Bank generateBank(qint64 questions, quint32 seed, int largeChapter = 0);

} // namespace bank
