#include "pages/PageAction.h"

#include <QRegularExpression>

namespace {

bool wholeNumber(const QString &text, qint64 *value)
{
    // At most 18 digits, so the value always fits in qint64 and toLongLong cannot overflow.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    if (!digits.match(text).hasMatch())
        return false;
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}

// The action word (four letters) and its argument are the whole host of an
// http address; nothing may follow but the "/" the view adds.
bool splitAction(const QUrl &url, QString *word, QString *argument)
{
    // Only "" or "/" is allowed as a path; user info, a port, a query or a fragment all mean no
    // action.
    if (url.scheme() != QLatin1String("http") || !url.userInfo().isEmpty() || url.port() != -1
        || (!url.path().isEmpty() && url.path() != QLatin1String("/")) || url.hasQuery() || url.hasFragment())
        return false;
    // "ctfk12" gives word "ctfk" and argument "12". A host shorter than four letters gives a short
    // word that matches nothing.
    const QString host = url.host();
    *word = host.left(4);
    *argument = host.mid(4);
    return true;
}

} // namespace

PageAction parsePageAction(const QUrl &url, bool practice)
{
    PageAction action;
    QString word;
    QString argument;
    if (!splitAction(url, &word, &argument))
        return action;

    PageAction::Kind kind = PageAction::None;
    if (word == QLatin1String("ctfk"))
        kind = PageAction::Favourite;
    else if (word == QLatin1String("ctsc"))
        kind = PageAction::Feedback;
    else if (word == QLatin1String("note"))
        kind = PageAction::Note;
    else if (word == QLatin1String("stat") && practice)
        kind = PageAction::Progress;
    if (kind == PageAction::None)
        return action;

    if (kind == PageAction::Progress) {
        // "stat3_45" gives argument "3_45", so code 3 and id 45. "3_45_6" has three parts and is
        // refused.
        const QStringList parts = argument.split(QLatin1Char('_'));
        if (parts.size() != 2 || !wholeNumber(parts[0], &action.code) || !wholeNumber(parts[1], &action.id))
            return PageAction();
    } else if (!wholeNumber(argument, &action.id)) {
        return PageAction();
    }
    action.kind = kind;
    return action;
}

std::optional<qint64> parseExamAnswer(const QUrl &url)
{
    QString word;
    QString argument;
    qint64 number = 0;
    // "scbt_77" gives argument "_77", so 77. "scbt77" lacks the underscore and is refused.
    if (!splitAction(url, &word, &argument) || word != QLatin1String("scbt") || !argument.startsWith(QLatin1Char('_'))
        || !wholeNumber(argument.mid(1), &number))
        return std::nullopt;
    return number;
}
