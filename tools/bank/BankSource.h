#pragma once
#include "bank/BankModel.h"

#include <QString>
#include <stdexcept>

namespace bank {

// A source that cannot be built. The message names the file and the place,
// e.g. "choice.json: questions[4].answer: …".
class SourceError : public std::runtime_error
{
public:
    explicit SourceError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Reads a hand-written bank source (JSON, with its includes and the pictures
// beside it) and checks it completely. Throws SourceError.
Bank readSource(const QString &path);

} // namespace bank
