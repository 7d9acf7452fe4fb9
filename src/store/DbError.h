#pragma once
#include <stdexcept>
#include <QString>

// A failed database operation. what() carries the database layer's own text,
// which is what the user sees in the standard error box.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};
