#pragma once
#include "bank/BankModel.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace bank {

// A source that cannot be built. The message names the file and the place,
// e.g. "choice.json: questions[4].answer: …".
class SourceError : public std::runtime_error
{
public:
    explicit SourceError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Limits of a source. Whole numbers stay within what a double holds exactly,
// since the program reads some ids as floating point.
constexpr qint64 kLargestWholeNumber = 9007199254740991;   // 2^53 - 1
constexpr int kLongestText = 1 << 20;                       // characters of one text
constexpr qint64 kLargestSourceFile = qint64(32) << 20;     // bytes of one file
constexpr qint64 kLargestSourceTotal = qint64(128) << 20;   // bytes of a source with its includes

// Reads a hand-written bank source (JSON, with its includes and the pictures
// beside it) and checks it completely. Throws SourceError. filesRead, when
// given, receives the canonical paths of every file the source consists of.
Bank readSource(const QString &path, QStringList *filesRead = nullptr);

} // namespace bank
