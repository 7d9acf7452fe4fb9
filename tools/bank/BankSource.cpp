/*
 * Reads a JSON bank source, made of a main file and the files it lists under "includes", into a
 * Bank, and throws SourceError naming file, place and problem at the first fault found. readSource
 * builds a Reader. Its constructor loads every file through loadFile, which parses the JSON and
 * lets NumberScanner note the numbers a double cannot carry exactly. read() then fills the bank in
 * a fixed order: header, outline, tree, questions. That order matters because the tree and the
 * questions look up the config ids and chapter codes that earlier steps record in the Reader's
 * sets and hashes. Each value travels as a Node that carries its file and its place, so every
 * check can name where it failed. Questions are first gathered as Pending rows per tree code.
 * finishTable then gives them ids, stem links, numbers and option rows.
 */
#include "bank/BankSource.h"

#include "store/QuestionTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <memory>

namespace bank {

namespace {

// The most shared options a stem may list.
constexpr int kMaxSharedOptions = 26;

// The place of a file's root object. fieldPlace drops it, so a top-level field is named by its key
// alone: fieldPlace(kTopLevel, "tree") gives "tree".
const QString kTopLevel = QStringLiteral("top level");

// The place of an object's field and of an array's item, as messages name them:
// "questions[4].subs[1].answer".
QString fieldPlace(const QString &place, const QString &key)
{
    return place == kTopLevel ? key : place + QLatin1Char('.') + key;
}

QString itemPlace(const QString &place, int index)
{
    // For example, itemPlace("questions", 4) gives "questions[4]".
    return place + QStringLiteral("[%1]").arg(index);
}

// One source file as read: its name for messages, and the numbers whose
// written form the JSON values no longer show (see NumberScanner).
struct SourceText
{
    QString display;
    // Keyed by the same place strings that Node builds, so Node::whole can find a field's written
    // form with a plain lookup.
    QHash<QString, QByteArray> unusualNumbers;   // place → the number as written
};

// Every source error goes through here, in the form "file: place: what".
[[noreturn]] void failAt(const QString &file, const QString &place, const QString &what)
{
    throw SourceError(QStringLiteral("%1: %2: %3").arg(file, place, what));
}

// Walks the text of a file that the JSON parser accepted and notes every
// number that is not a plain whole number of at most 15 digits: the parser
// keeps numbers as doubles, so 1e19, 2.0000000000000001 and 9007199254740993
// would otherwise reach the bank rounded. Also refuses an object that names
// a field twice, since the parser silently keeps only one of them. The place
// of a value is only spelt out for the numbers it notes.
class NumberScanner
{
public:
    NumberScanner(const QByteArray &text, SourceText &into) : m_p(text.constData()), m_end(m_p + text.size()), m_into(into)
    {
    }

    void run()
    {
        // Steps over a UTF-8 byte order mark, so that value() sees the first real character.
        if (m_end - m_p >= 3 && qstrncmp(m_p, "\xEF\xBB\xBF", 3) == 0)
            m_p += 3;
        value();
    }

private:
    struct Step
    {
        QByteArray key;   // a field's name, UTF-8 with escapes resolved
        int index = -1;   // or an array item's index
    };

    // At the end of the text this returns '\0'. In value() that falls through to number(), which
    // then reads nothing.
    char peek() const { return m_p < m_end ? *m_p : '\0'; }
    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            ++m_p;
    }

    // Builds a place from the first depth steps in the same form Node uses. Steps {questions},
    // {4}, {answer} give "questions[4].answer".
    QString place(int depth) const
    {
        QString out = kTopLevel;
        for (int i = 0; i < depth; ++i) {
            const Step &step = m_path.at(i);
            out = step.index < 0 ? fieldPlace(out, QString::fromUtf8(step.key)) : itemPlace(out, step.index);
        }
        return out;
    }

    // The parser has already accepted the text, so the first character is enough to tell which
    // kind of value starts here. The literals true, false and null are simply skipped over.
    void value()
    {
        skipSpace();
        switch (peek()) {
        case '{': object(); break;
        case '[': array(); break;
        case '"': readString(nullptr); break;
        case 't': case 'f': case 'n':
            while (m_p < m_end && *m_p >= 'a' && *m_p <= 'z')
                ++m_p;
            break;
        default: number(); break;
        }
    }

    void object()
    {
        ++m_p;   // {
        skipSpace();
        if (peek() == '}') {
            ++m_p;
            return;
        }
        // The new step at this depth is overwritten with each key in turn and dropped again when
        // the object ends.
        const int depth = int(m_path.size());
        m_path.append(Step());
        QVarLengthArray<QByteArray, 16> keys;
        QSet<QByteArray> manyKeys;   // used instead once an object has many fields
        while (m_p < m_end) {
            skipSpace();
            QByteArray key;
            readString(&key);
            // Up to 16 keys are searched linearly in keys. Once manyKeys has been filled, it holds
            // every key of the object and the lookup uses it instead.
            const bool twice = manyKeys.isEmpty() ? std::find(keys.cbegin(), keys.cend(), key) != keys.cend()
                                                  : manyKeys.contains(key);
            if (twice)
                failAt(m_into.display, place(depth), QStringLiteral("field \"%1\" appears twice").arg(QString::fromUtf8(key)));
            // When a 17th key arrives, the 16 stored keys are copied into manyKeys. From then on
            // only the set grows.
            if (manyKeys.isEmpty() && keys.size() < 16) {
                keys.append(key);
            } else {
                if (manyKeys.isEmpty())
                    manyKeys = QSet<QByteArray>(keys.cbegin(), keys.cend());
                manyKeys.insert(key);
            }
            m_path[depth] = Step{key, -1};
            skipSpace();
            // Skips the colon. The walk takes the parser's acceptance as proof that a colon is
            // there.
            ++m_p;   // :
            value();
            skipSpace();
            // Consumes the ',' or '}' after the value. A '}' or the end of the text ends the
            // object.
            if (m_p >= m_end || *m_p++ == '}')
                break;
        }
        // Drops this object's step, so later places no longer include its keys.
        m_path.resize(depth);
    }

    void array()
    {
        ++m_p;   // [
        skipSpace();
        if (peek() == ']') {
            ++m_p;
            return;
        }
        const int depth = int(m_path.size());
        m_path.append(Step());
        // Each item's index is stored in the step before the item is read, so numbers inside it
        // are placed as "...[index]".
        for (int index = 0; m_p < m_end; ++index) {
            m_path[depth].index = index;
            value();
            skipSpace();
            if (m_p >= m_end || *m_p++ == ']')
                break;
        }
        m_path.resize(depth);
    }

    // Passes a string; into, when given, receives it with its escapes
    // resolved, as the parser resolves them.
    void readString(QByteArray *into)
    {
        ++m_p;   // opening quote
        const char *start = m_p;
        bool escaped = false;
        while (m_p < m_end && *m_p != '"') {
            escaped = escaped || *m_p == '\\';
            // A backslash skips two bytes, so an escaped quote does not end the string.
            m_p += *m_p == '\\' ? 2 : 1;
        }
        const QByteArray raw = into ? QByteArray(start, int(m_p - start)) : QByteArray();
        ++m_p;   // closing quote
        if (!into)
            return;
        // Without any backslash, the raw UTF-8 bytes are already exactly what the parser stored.
        if (!escaped) {
            *into = raw;
            return;
        }
        const QJsonDocument doc = QJsonDocument::fromJson("[\"" + raw + "\"]");
        *into = doc.array().at(0).toString().toUtf8();
    }

    void number()
    {
        const char *start = m_p;
        bool plain = true;
        int digits = 0;
        // Collects every character that can belong to a JSON number. The parser has already
        // checked their order.
        while (m_p < m_end && (std::isdigit(uchar(*m_p)) || *m_p == '-' || *m_p == '+' || *m_p == '.' || *m_p == 'e' || *m_p == 'E')) {
            if (std::isdigit(uchar(*m_p)))
                ++digits;
            else if (!(*m_p == '-' && m_p == start))
                plain = false;
            ++m_p;
        }
        if (!plain || digits > 15)
            m_into.unusualNumbers.insert(place(int(m_path.size())), QByteArray(start, int(m_p - start)));
    }

    const char *m_p;
    const char *m_end;
    SourceText &m_into;
    QVector<Step> m_path;
};

// Allowed values of a whole-number field, with the rule the message states.
struct Range
{
    qint64 low;
    qint64 high;
    // The message shown when a value falls outside low..high.
    const char *rule;
};

// The default range for fields without a rule of their own. Its rule text is empty.
const Range kAnyNumber{-kLargestWholeNumber, kLargestWholeNumber, ""};
const Range kId{1, kLargestWholeNumber, "ids are whole numbers from 1 up"};
const Range kParent{-1, kLargestWholeNumber, "a parent is -1 (top level) or an id"};
const Range kQuestionNumber{1, kLargestWholeNumber, "question numbers are whole numbers from 1 up"};
const Range kCount{0, kLargestWholeNumber, "a count is a whole number from 0 up"};

// One JSON value and where it came from, for error messages.
struct Node
{
    QJsonValue value;
    // Shared by all Nodes of one file, so each of them reaches that file's name and noted numbers.
    std::shared_ptr<const SourceText> source;
    QString place;

    const QString &file() const { return source->display; }

    [[noreturn]] void fail(const QString &what) const { failAt(file(), place, what); }
    // On a non-object, toObject gives an empty object, so the child's value is undefined. Its
    // place is still extended, so a later failure names the field.
    Node child(const QString &key) const { return {value.toObject().value(key), source, fieldPlace(place, key)}; }
    // False whenever the value is not an object.
    bool has(const QString &key) const { return value.toObject().contains(key); }
    QJsonObject object() const
    {
        if (!value.isObject())
            fail(QStringLiteral("expected an object"));
        return value.toObject();
    }
    QVector<Node> items() const
    {
        if (!value.isArray())
            fail(QStringLiteral("expected an array"));
        QVector<Node> out;
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            out.push_back({array.at(i), source, itemPlace(place, i)});
        return out;
    }

    // This value as an exact whole number within the range.
    qint64 whole(const Range &range) const
    {
        if (!value.isDouble())
            fail(QStringLiteral("expected a whole number"));
        qint64 number = 0;
        // An entry exists only for numbers NumberScanner noted: those with a fraction, an
        // exponent, a plus sign or more than 15 digits.
        const QByteArray written = source->unusualNumbers.value(place);
        if (!written.isEmpty()) {
            // Allows an optional minus and digits without a leading zero. So 2.0 and 1e3 are
            // refused even though their value is whole.
            static const QRegularExpression digitsOnly(QStringLiteral("^-?(0|[1-9][0-9]*)$"));
            const QString text = QString::fromLatin1(written);
            if (!digitsOnly.match(text).hasMatch())
                fail(QStringLiteral("expected a whole number written in digits, found %1").arg(text));
            bool ok = false;
            number = written.toLongLong(&ok);
            // toLongLong also reports failure when the digits exceed qint64, which the double
            // alone could not reveal.
            if (!ok || number > kLargestWholeNumber || number < -kLargestWholeNumber)
                fail(QStringLiteral("%1 is too large: whole numbers may not go beyond %2 either way")
                         .arg(text).arg(kLargestWholeNumber));
        } else {
            // A number that was not noted has at most 15 digits and no fraction or exponent, so
            // the double holds it exactly.
            number = value.toInteger();
        }
        if (number < range.low || number > range.high)
            fail(QStringLiteral("%1 is out of range: %2").arg(number).arg(QString::fromLatin1(range.rule)));
        return number;
    }
    qint64 integer(const QString &key, const Range &range = kAnyNumber) const
    {
        if (!has(key))
            fail(QStringLiteral("missing field \"%1\"").arg(key));
        return child(key).whole(range);
    }
    qint64 integerOr(const QString &key, qint64 fallback, const Range &range = kAnyNumber) const
    {
        // Unlike integer(), this first requires the value to be an object, and it treats an
        // explicit null like an absent field.
        const QJsonValue v = object().value(key);
        if (v.isUndefined() || v.isNull())
            return fallback;
        return child(key).whole(range);
    }

    // This value as a text of at most kLongestText characters without NUL.
    QString string() const
    {
        if (!value.isString())
            fail(QStringLiteral("expected a text"));
        const QString s = value.toString();
        // A text containing NUL is refused outright, wherever it appears.
        if (s.contains(QChar(0)))
            fail(QStringLiteral("contains a NUL character (\\u0000)"));
        if (s.size() > kLongestText)
            fail(QStringLiteral("is %1 characters long; a text may hold at most %2").arg(s.size()).arg(kLongestText));
        return s;
    }
    QString text(const QString &key) const
    {
        if (!has(key))
            fail(QStringLiteral("missing field \"%1\"").arg(key));
        return child(key).string();
    }
    QString textOr(const QString &key, const QString &fallback) const
    {
        // A field that is present but null is not replaced by the fallback: string() refuses it as
        // "expected a text".
        return has(key) ? text(key) : fallback;
    }
};

// All entries of one top-level array across the main file and its includes.
struct Sources
{
    QString baseDir;        // the main file's folder, canonical
    Node main;
    QVector<Node> files;    // main first, then includes
    // One budget for all files, reduced by each loadFile call, with the main file counted first.
    qint64 bytesLeft = kLargestSourceTotal;

    // Joins the arrays under key in file order, main file first. A file without the key adds
    // nothing; a key whose value is not an array fails in items().
    QVector<Node> all(const QString &key) const
    {
        QVector<Node> out;
        for (const Node &f : files)
            if (f.has(key))
                out += f.child(key).items();
        return out;
    }
};

Node loadFile(const QString &path, const QString &display, qint64 &bytesLeft)
{
    // Faults of the file as a whole are placed at "whole file".
    auto fail = [&](const QString &what) { failAt(display, QStringLiteral("whole file"), what); };
    if (QFileInfo(path).isDir())
        fail(QStringLiteral("is a folder, not a source file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError(QStringLiteral("%1: cannot read: %2").arg(display, file.errorString()));
    const QString tooLarge = QStringLiteral("larger than %1 bytes (%2 MiB), the most a source file may hold; "
                                            "split it into files listed under \"includes\"")
                                 .arg(kLargestSourceFile).arg(kLargestSourceFile >> 20);
    // The reported size is checked first, so an oversized file is refused before any of it is
    // read.
    if (file.size() > kLargestSourceFile)
        fail(tooLarge);
    // Read no more than the limit, whatever the file claims to hold.
    const QByteArray bytes = file.read(kLargestSourceFile + 1);
    if (bytes.size() > kLargestSourceFile)
        fail(tooLarge);
    // The budget is checked before it is reduced, so a file that does not fit leaves bytesLeft
    // unchanged.
    if (bytes.size() > bytesLeft)
        fail(QStringLiteral("the source and its includes together hold more than %1 bytes (%2 MiB), the most a bank may be built from")
                 .arg(kLargestSourceTotal).arg(kLargestSourceTotal >> 20));
    bytesLeft -= bytes.size();

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw SourceError(QStringLiteral("%1: offset %2: %3").arg(display).arg(error.offset).arg(error.errorString()));
    if (!doc.isObject())
        throw SourceError(QStringLiteral("%1: the top level must be an object").arg(display));
    auto text = std::make_shared<SourceText>();
    text->display = display;
    // The scanner runs only on text the parser has accepted, because its walk takes the JSON to be
    // valid.
    NumberScanner(bytes, *text).run();
    // The root node starts at kTopLevel, so child places read as plain field names.
    return {doc.object(), text, kTopLevel};
}

// Refuses a graph of parent links in which following the parents from some
// node comes back to a node already passed: such a tree has no top, and the
// views that walk it towards the top would never end. Every parent is known
// to be -1 or an id of the same list.
void refuseCircles(const QVector<QPair<qint64, qint64>> &links, const QHash<qint64, Node> &nodes)
{
    // Every id in links is unique, because callers refuse duplicate ids before calling.
    QHash<qint64, qint64> parentOf;
    for (const auto &link : links)
        parentOf.insert(link.first, link.second);
    enum { OnThisWalk = 1, ReachesTop = 2 };
    QHash<qint64, int> state;
    for (const auto &link : links) {
        QVector<qint64> walk;
        // Follows parents upward until it reaches -1 or a node already known to reach the top.
        // Since every walked node is then marked, each node is walked only once across all links.
        for (qint64 at = link.first; at != -1 && state.value(at) != ReachesTop; at = parentOf.value(at)) {
            // Meeting a node of the current walk again closes a circle. With links 5 → 7 and 7 →
            // 5, the walk from 5 passes 5 and 7, returns to 5, and reports "5 -> 7 -> 5". A node
            // that is its own parent gives "3 -> 3".
            if (state.value(at) == OnThisWalk) {
                QStringList circle;
                for (int i = int(walk.indexOf(at)); i < walk.size(); ++i)
                    circle << QString::number(walk.at(i));
                circle << QString::number(at);
                // The error is placed at the parent field of the node where the circle closes.
                nodes.value(at).child(QStringLiteral("parent"))
                    .fail(QStringLiteral("the parents run in a circle (%1), so the node never reaches the top level")
                              .arg(circle.join(QStringLiteral(" -> "))));
            }
            state.insert(at, OnThisWalk);
            walk << at;
        }
        // Everything on a walk that ended without a circle reaches the top, so later walks may
        // stop there.
        for (qint64 id : walk)
            state.insert(id, ReachesTop);
    }
}

class Reader
{
public:
    explicit Reader(const QString &path)
    {
        const QFileInfo info(path);
        // Canonical, so fileBeside can compare link-resolved paths against it by prefix.
        m_src.baseDir = info.absoluteDir().canonicalPath();
        m_src.main = loadFile(path, info.fileName(), m_src.bytesLeft);
        m_src.files << m_src.main;
        // The main file counts as read, so an include that names it is refused like a repeated
        // include.
        m_inputs << info.canonicalFilePath();
        if (m_src.main.has(QStringLiteral("includes"))) {
            for (const Node &inc : m_src.main.child(QStringLiteral("includes")).items()) {
                const QString name = inc.string();
                // Include names follow the same rules as picture names: relative, inside the main
                // file's folder, and existing.
                const QString file = fileBeside(inc, name, QStringLiteral("included file"));
                if (m_inputs.contains(file))
                    inc.fail(QStringLiteral("\"%1\" is read already (the main file, or listed twice)").arg(name));
                m_inputs << file;
                // An include is shown in messages by its name as written in "includes".
                const Node f = loadFile(file, name, m_src.bytesLeft);
                // Only the main file may list includes, so includes go one level deep and the
                // header comes from the main file alone.
                if (f.has(QStringLiteral("kemu")) || f.has(QStringLiteral("includes")))
                    f.fail(QStringLiteral("an included file may not set \"kemu\" or \"includes\""));
                m_src.files << f;
            }
        }
    }

    // The order is required. readHeader fills m_configs, which readTree and configOf check
    // against; readTree fills m_chapterCode and m_chapterConfig, which readQuestions uses.
    Bank read()
    {
        readHeader();
        readOutline();
        readTree();
        readQuestions();
        return std::move(m_bank);
    }

    // The canonical paths of the main file, its includes and every referenced picture. A QSet
    // gives them in no set order.
    QStringList inputs() const { return m_inputs.values(); }

private:
    void readHeader()
    {
        const Node &m = m_src.main;
        if (!m.has(QStringLiteral("kemu")))
            m.fail(QStringLiteral("missing field \"kemu\""));
        const Node kemu = m.child(QStringLiteral("kemu"));
        // Called only for its check that "kemu" is an object.
        kemu.object();
        m_bank.kemuId = kemu.text(QStringLiteral("ID"));
        m_bank.kemuMz = kemu.text(QStringLiteral("mz"));
        // subject_id is optional and defaults to 1, with no range beyond the general whole-number
        // limit.
        m_bank.subjectId = m.integerOr(QStringLiteral("subject_id"), 1);

        QSet<qint64> typeIds;
        for (const Node &n : m_src.all(QStringLiteral("subject_types"))) {
            const SubjectType t{n.integer(QStringLiteral("id"), kId), n.text(QStringLiteral("title"))};
            if (typeIds.contains(t.id))
                n.fail(QStringLiteral("duplicate subject type id %1").arg(t.id));
            typeIds << t.id;
            m_bank.subjectTypes << t;
        }
        for (const Node &n : m_src.all(QStringLiteral("subject_type_configs"))) {
            // A config must name a subject type read above. Its id goes into m_configs for later
            // lookups.
            const TypeConfig c{n.integer(QStringLiteral("config_id"), kId), n.integer(QStringLiteral("subject_type_id"), kId)};
            if (m_configs.contains(c.configId))
                n.fail(QStringLiteral("duplicate config_id %1").arg(c.configId));
            if (!typeIds.contains(c.subjectTypeId))
                n.fail(QStringLiteral("subject_type_id %1 is not among \"subject_types\"").arg(c.subjectTypeId));
            m_configs << c.configId;
            m_bank.typeConfigs << c;
        }
        for (const Node &n : m_src.all(QStringLiteral("problem_type_config"))) {
            ProblemType p;
            // Problem types check only their two kinds against the fixed lists below. Their
            // config_id and subject_type_id are not looked up in m_configs or among the subject
            // types.
            p.configId = n.integer(QStringLiteral("config_id"));
            p.subjectTypeId = n.integer(QStringLiteral("subject_type_id"));
            p.title = n.text(QStringLiteral("title"));
            p.problemNo = n.integer(QStringLiteral("problem_no"), kCount);
            p.realTypeId = n.integer(QStringLiteral("real_type_id"));
            static const QSet<qint64> kinds = {1, 2, 3, 7};
            static const QSet<qint64> realKinds = {1, 2, 99, 88};
            if (!kinds.contains(p.subjectTypeId))
                n.child(QStringLiteral("subject_type_id")).fail(QStringLiteral("unknown examination kind %1 (1, 2, 3 or 7)").arg(p.subjectTypeId));
            if (!realKinds.contains(p.realTypeId))
                n.child(QStringLiteral("real_type_id")).fail(QStringLiteral("unknown examination kind %1 (1, 2, 99 or 88)").arg(p.realTypeId));
            m_bank.problemTypes << p;
        }
    }

    void readOutline()
    {
        QHash<qint64, Node> seen;
        QVector<QPair<qint64, qint64>> links;
        for (const Node &n : m_src.all(QStringLiteral("outline"))) {
            OutlineItem o;
            o.id = n.integer(QStringLiteral("id"), kId);
            o.parent = n.integer(QStringLiteral("parent"), kParent);
            o.title = n.text(QStringLiteral("title"));
            // Outline titles have their own limit of 100 characters.
            if (o.title.size() > 100)
                n.child(QStringLiteral("title")).fail(QStringLiteral("longer than 100 characters"));
            // Records whether "text" was given at all, so an empty text stays distinguishable from
            // none.
            o.hasText = n.has(QStringLiteral("text"));
            if (o.hasText) {
                o.text = n.text(QStringLiteral("text"));
                checkPictures(n.child(QStringLiteral("text")), o.text);
            }
            // The duplicate check comes after the fields are read, so a bad field of a duplicate
            // entry is reported first.
            if (seen.contains(o.id))
                n.fail(QStringLiteral("duplicate outline id %1").arg(o.id));
            seen.insert(o.id, n);
            links.append({o.id, o.parent});
            m_bank.outline << o;
        }
        // Parents are checked only after all entries of all files are read, so a parent may come
        // later or from another include.
        for (const OutlineItem &o : m_bank.outline)
            if (o.parent != -1 && !seen.contains(o.parent))
                seen[o.id].child(QStringLiteral("parent")).fail(QStringLiteral("parent %1 is not an outline id").arg(o.parent));
        // Every parent is now -1 or a known id, as refuseCircles requires.
        refuseCircles(links, seen);
    }

    void readTree()
    {
        QHash<qint64, Node> seen;
        QVector<QPair<qint64, qint64>> links;
        for (const Node &n : m_src.all(QStringLiteral("tree"))) {
            TreeNode t;
            t.id = n.integer(QStringLiteral("id"), kId);
            t.parent = n.integer(QStringLiteral("parent"), kParent);
            t.title = n.text(QStringLiteral("title"));
            // Checked before narrowing, so a huge number cannot wrap into a valid code.
            const qint64 code = n.integerOr(QStringLiteral("code"), 0);
            // Codes run from 0 to 8. A missing "code" gives 0, the code of inner nodes.
            if (code < 0 || code > 8)
                n.child(QStringLiteral("code")).fail(QStringLiteral("unknown tree code %1").arg(code));
            t.code = int(code);
            // Without "order", a node is ordered by its id.
            t.order = n.integerOr(QStringLiteral("order"), t.id);
            // For example, "choice.json: tree[3]".
            t.origin = n.file() + QStringLiteral(": ") + n.place;
            if (seen.contains(t.id))
                n.fail(QStringLiteral("duplicate tree id %1").arg(t.id));
            if (n.has(QStringLiteral("config"))) {
                // Range kId refuses 0, which leaves 0 free to mean "no default" in configOf.
                const qint64 config = n.integer(QStringLiteral("config"), kId);
                if (!m_configs.contains(config))
                    n.child(QStringLiteral("config")).fail(QStringLiteral("config %1 is not among \"subject_type_configs\"").arg(config));
                // The chapter's default config for questions that name none.
                m_chapterConfig.insert(t.id, config);
            }
            seen.insert(t.id, n);
            links.append({t.id, t.parent});
            // Lets readQuestions find each chapter's code, and hence its table, by tree id.
            m_chapterCode.insert(t.id, t.code);
            m_bank.tree << t;
        }
        for (const TreeNode &t : m_bank.tree)
            if (t.parent != -1 && !seen.contains(t.parent))
                seen[t.id].child(QStringLiteral("parent")).fail(QStringLiteral("parent %1 is not a tree id").arg(t.parent));
        refuseCircles(links, seen);
    }

    // --- questions

    struct Pending   // a row before ids and numbers are assigned
    {
        LevelRow row;
        Node node;
        QStringList options;
        QString answer;
        QVector<int> subs;   // indexes into the same table's pending rows
        bool isSub = false;
        bool isStem = false;
        int order = 0;       // page-order key within the chapter
        bool explicitCode = false;
    };

    void readQuestions()
    {
        // A QMap, so tables are finished in ascending tree-code order. sequence numbers the
        // entries of all files from 1 in reading order.
        QMap<int, QVector<Pending>> pending;
        int sequence = 0;
        for (const Node &n : m_src.all(QStringLiteral("questions"))) {
            const qint64 chapter = n.integer(QStringLiteral("chapter"), kId);
            if (!m_chapterCode.contains(chapter))
                n.child(QStringLiteral("chapter")).fail(QStringLiteral("chapter %1 is not a tree id").arg(chapter));
            const int code = m_chapterCode.value(chapter);
            // A chapter whose code has no level table in QuestionTables cannot hold questions.
            if (QuestionTables::levelTable(code).isEmpty())
                n.child(QStringLiteral("chapter")).fail(
                    QStringLiteral("chapter %1 has tree code %2, which holds no questions").arg(chapter).arg(code));
            // All chapters of one tree code share one pending list, because they share one table.
            QVector<Pending> &rows = pending[code];
            addEntry(rows, n, code, chapter, ++sequence);
        }
        for (auto it = pending.begin(); it != pending.end(); ++it)
            finishTable(it.key(), it.value());
    }

    qint64 configOf(const Node &n, qint64 chapter, qint64 fallback) const
    {
        // The order of preference is the entry's own config, then the chapter's default, then
        // fallback. So a sub without a config takes the chapter's default when the chapter has
        // one, and its stem's config otherwise.
        qint64 config = n.integerOr(QStringLiteral("config"), m_chapterConfig.value(chapter, fallback), kId);
        // 0 can come only from fallback, since an explicit 0 is refused by kId. Top-level entries
        // pass fallback 0.
        if (config == 0)
            n.fail(QStringLiteral("missing field \"config\" (and the chapter has no default)"));
        if (!m_configs.contains(config))
            n.child(QStringLiteral("config")).fail(QStringLiteral("config %1 is not among \"subject_type_configs\"").arg(config));
        return config;
    }

    void readChoice(Pending &p, const Node &n, int minRight, int maxRight)
    {
        if (!n.has(QStringLiteral("options")))
            n.fail(QStringLiteral("missing field \"options\""));
        const QVector<Node> options = n.child(QStringLiteral("options")).items();
        // kOptionLetters holds 15 letters, which is why the message says 2 to 15.
        if (options.size() < 2 || options.size() > kOptionLetters.size())
            n.child(QStringLiteral("options")).fail(QStringLiteral("needs 2 to 15 options, has %1").arg(options.size()));
        for (const Node &o : options) {
            const QString option = o.string();
            checkPictures(o, option);
            p.options << option;
        }
        p.answer = n.text(QStringLiteral("answer"));
        QSet<QChar> letters;
        for (const QChar ch : p.answer) {
            const int index = kOptionLetters.indexOf(ch);
            // With 4 options, an answer naming "E" fails here with "names letter E, but there are
            // only 4 options".
            if (index < 0 || index >= options.size())
                n.child(QStringLiteral("answer")).fail(
                    QStringLiteral("names letter %1, but there are only %2 options").arg(ch).arg(options.size()));
            if (letters.contains(ch))
                n.child(QStringLiteral("answer")).fail(QStringLiteral("names letter %1 twice").arg(ch));
            letters << ch;
        }
        // An empty answer yields 0 letters and fails whenever minRight is 1 or more. The upper
        // bound can only trip when it is below the number of options, so a range whose top is the
        // full letter count is reported as "at least".
        if (letters.size() < minRight || letters.size() > maxRight) {
            const QString need = minRight == maxRight ? QStringLiteral("exactly %1").arg(minRight)
                                                      : QStringLiteral("at least %1").arg(minRight);
            n.child(QStringLiteral("answer")).fail(QStringLiteral("needs %1 right letter(s), has %2").arg(need).arg(letters.size()));
        }
    }

    Pending basics(const Node &n, qint64 chapter, qint64 fallbackConfig, int order)
    {
        n.object();
        Pending p;
        p.node = n;
        p.order = order;
        p.row.treeId = chapter;
        p.row.text = n.text(QStringLiteral("text"));
        checkPictures(n.child(QStringLiteral("text")), p.row.text);
        // A missing explanation becomes "略". That text has no src attribute, so the picture check
        // on the absent field finds nothing to report.
        p.row.explain = n.textOr(QStringLiteral("explain"), QStringLiteral("略"));
        checkPictures(n.child(QStringLiteral("explain")), p.row.explain);
        p.row.configId = configOf(n, chapter, fallbackConfig);
        // 0 means "assign later" in finishTable. Explicit ids start at 1.
        p.row.id = n.integerOr(QStringLiteral("id"), 0, kId);
        p.explicitCode = n.has(QStringLiteral("code"));
        // The question number stays 0 until finishTable counts it, unless "code" gives it.
        // explicitCode records which case applies.
        p.row.levelCode = n.integerOr(QStringLiteral("code"), 0, kQuestionNumber);
        return p;
    }

    // Reads one entry of the questions array (a question or a stem with subs).
    void addEntry(QVector<Pending> &rows, const Node &n, int code, qint64 chapter, int sequence)
    {
        Pending p = basics(n, chapter, 0, sequence);
        // For codes 1, 2, 6 and 8 the kind follows from the code. Codes 3 and 4 read it from the
        // entry's "kind" field.
        int kind = 0;        // what the entry is: 1/2 choice, 3/7 groups, 6 subjective, 8 shared options
        switch (code) {
        case 1: kind = 1; break;
        case 2: kind = 2; break;
        case 6: kind = 6; break;
        case 8: kind = 8; break;
        case 3: {
            const qint64 k = n.integer(QStringLiteral("kind"));
            if (k != 0 && k != 1)
                n.child(QStringLiteral("kind")).fail(QStringLiteral("unknown group kind %1 (0 shared stem, 1 case analysis)").arg(k));
            p.row.kind = k;
            // Group kind 0 is a shared stem, read as kind 3. Group kind 1 is a case analysis, read
            // as kind 7.
            kind = k == 0 ? 3 : 7;
            break;
        }
        case 4: {
            const qint64 k = n.integer(QStringLiteral("kind"));
            static const QSet<qint64> kinds = {1, 2, 3, 6, 7, 8};
            if (!kinds.contains(k))
                n.child(QStringLiteral("kind")).fail(QStringLiteral("unknown row kind %1 (1, 2, 3, 6, 7 or 8)").arg(k));
            p.row.kind = k;
            kind = int(k);
            // An entry of kind 1 read fifth gets key 1000005 and so sorts before every kind 2
            // entry, whose keys start at 2000001.
            p.order = int(k) * 1000000 + sequence;   // the page lists rows by kind
            break;
        }
        }

        if (kind == 1 || kind == 2) {
            // Kind 1 needs exactly one right letter. Kind 2 needs two or more.
            readChoice(p, n, kind == 1 ? 1 : 2, kind == 1 ? 1 : kOptionLetters.size());
            rows << p;
            return;
        }
        if (kind == 8) {
            // More than 15 shared options is allowed (the lists offer A to O
            // only), and so is 0 (the lists offer no letter): banks have both.
            const qint64 count = n.integer(QStringLiteral("answer_count"));
            // answer_count may be 0 to 26, independent of how many letters the answers may use.
            if (count < 0 || count > kMaxSharedOptions)
                n.child(QStringLiteral("answer_count")).fail(QStringLiteral("must be 0 to %1, is %2").arg(kMaxSharedOptions).arg(count));
            p.row.answerCount = count;
        }
        if (!n.has(QStringLiteral("subs")))
            n.fail(QStringLiteral("missing field \"subs\""));
        const QVector<Node> subs = n.child(QStringLiteral("subs")).items();
        // A group without questions would still be counted by its stem's number.
        if (subs.isEmpty() && kind != 6)
            n.child(QStringLiteral("subs")).fail(QStringLiteral("a group needs at least one sub-question"));
        p.isStem = true;
        // The stem's index is taken before it is appended, so its subs can be linked to it by
        // position.
        const int stemIndex = rows.size();
        rows << p;
        for (const Node &s : subs) {
            // Subs share their stem's page-order key and take its config when nothing nearer gives
            // one.
            Pending sub = basics(s, chapter, p.row.configId, p.order);
            sub.isSub = true;
            // A group's questions carry its kind too: pages that show a
            // recorded question without its stem take their inputs from it.
            if (code == 3 || code == 4)
                sub.row.kind = p.row.kind;
            if (kind == 3)
                readChoice(sub, s, 1, 1);
            else if (kind == 7)
                readChoice(sub, s, 1, kOptionLetters.size());
            else if (kind == 8) {
                const QString answer = s.text(QStringLiteral("answer"));
                const int shared = p.row.answerCount.toInt();
                // answer_count 0 allows all 15 letters. Otherwise the letters are capped at 15:
                // answer_count 4 allows A to D, and 20 allows A to O.
                const int letters = shared == 0 ? int(kOptionLetters.size()) : qMin(shared, int(kOptionLetters.size()));
                // The answer must be exactly one character. "AB" or an empty answer gives -1 and
                // fails.
                const int index = answer.size() == 1 ? kOptionLetters.indexOf(answer.at(0)) : -1;
                if (index < 0 || index >= letters)
                    s.child(QStringLiteral("answer")).fail(QStringLiteral("must be one letter within the %1 shared options")
                                                               .arg(letters));
                sub.row.answer = answer;
            } else if (s.has(QStringLiteral("options"))) {
                s.child(QStringLiteral("options")).fail(QStringLiteral("subjective questions have no options"));
            }
            // rows.size() before the append is the index the sub will take.
            rows[stemIndex].subs << rows.size();
            rows << sub;
        }
    }

    void finishTable(int code, QVector<Pending> &rows)
    {
        // Ids: explicit ones first, then the rest in file order.
        QSet<qint64> used;
        // Explicit ids must be unique across the whole table, that is, across all chapters of the
        // tree code.
        for (const Pending &p : rows) {
            if (p.row.id == 0)
                continue;
            if (used.contains(p.row.id))
                p.node.child(QStringLiteral("id")).fail(QStringLiteral("duplicate id %1 in this question table").arg(p.row.id));
            used << p.row.id;
        }
        qint64 next = 1;
        for (Pending &p : rows) {
            if (p.row.id != 0)
                continue;
            // Gaps are filled from the smallest free id. With explicit ids 1 and 3, three rows
            // without ids get 2, 4 and 5.
            while (used.contains(next))
                ++next;
            p.row.id = next;
            used << next;
        }
        // Runs after all ids are final, because subs point to their stem's assigned id.
        for (Pending &p : rows)
            for (int s : p.subs)
                rows[s].row.upperId = p.row.id;

        // Numbers: per chapter in page order; a stem takes its first sub's number.
        QVector<int> tops;
        for (int i = 0; i < rows.size(); ++i)
            if (!rows[i].isSub)
                tops << i;
        // stable_sort keeps reading order among equal keys. Outside code 4 the keys are the
        // sequence numbers, so this is plain reading order.
        std::stable_sort(tops.begin(), tops.end(), [&](int a, int b) { return rows[a].order < rows[b].order; });
        QHash<qint64, qint64> counter;
        QVector<int> questions;   // rows that are questions, in page order
        for (int i : tops) {
            Pending &top = rows[i];
            // One counter per chapter, since numbering restarts in each chapter.
            qint64 &n = counter[top.row.treeId];
            if (!top.explicitCode)
                top.row.levelCode = top.isStem ? n + 1 : ++n;
            // Stems are not questions of their own. Only their subs are numbered and checked as
            // questions.
            if (!top.isStem)
                questions << i;
            for (int s : top.subs) {
                Pending &sub = rows[s];
                ++n;
                if (!sub.explicitCode)
                    sub.row.levelCode = n;
                questions << s;
            }
        }
        checkNumbers(rows, questions);

        QuestionTable &table = m_bank.tables[code];
        // Option ids run from 1 through the whole table. The letter comes from the option's
        // position, and an option is right when the answer contains its letter.
        qint64 optionId = 0;
        for (const Pending &p : rows) {
            // Rows are stored in reading order, each stem directly followed by its subs, not in
            // page order.
            table.rows << p.row;
            for (int i = 0; i < p.options.size(); ++i) {
                const QString letter = kOptionLetters.at(i);
                table.options << OptionRow{++optionId, p.row.id, letter, p.options.at(i), p.answer.contains(letter)};
            }
        }
    }

    // The chapter list counts a chapter's questions by their largest number,
    // so the questions of a chapter must be numbered 1 to N, each number once.
    static void checkNumbers(const QVector<Pending> &rows, const QVector<int> &questions)
    {
        QHash<qint64, qint64> inChapter;
        // Counts each chapter's questions. In checkNumbers, that count is the highest number
        // allowed.
        for (int i : questions)
            ++inChapter[rows[i].row.treeId];
        QHash<QPair<qint64, qint64>, int> holder;   // (chapter, number) → row
        for (int i : questions) {
            const Pending &q = rows[i];
            const qint64 chapter = q.row.treeId;
            const qint64 number = q.row.levelCode;
            // An explicit number is blamed on its "code" field. A counted number is blamed on the
            // whole entry.
            const Node where = q.explicitCode ? q.node.child(QStringLiteral("code")) : q.node;
            const QString what = q.explicitCode ? QStringLiteral("number %1").arg(number)
                                                : QStringLiteral("number %1 (counted on in page order)").arg(number);
            const auto key = qMakePair(chapter, number);
            if (holder.contains(key))
                where.fail(QStringLiteral("%1 is taken already by %2 in chapter %3; each question of a chapter needs a number of its own")
                               .arg(what, rows[holder.value(key)].node.place).arg(chapter));
            holder.insert(key, i);
            // Numbers are 1 or more and each is used once, so none exceeding the count forces
            // exactly 1 to N. With 3 questions numbered 1, 2 and 4, the 4 fails here.
            if (number > inChapter.value(chapter))
                where.fail(QStringLiteral("%1 is beyond the %2 question(s) of chapter %3, which would then be counted as %1; "
                                          "number a chapter's questions 1 to %2")
                               .arg(what).arg(inChapter.value(chapter)).arg(chapter).arg(number));
        }
    }

    // A file that a source names (a picture, an include): relative to the main
    // file's folder and inside it, also after following links.
    QString fileBeside(const Node &where, const QString &ref, const QString &what) const
    {
        if (ref.isEmpty())
            where.fail(QStringLiteral("empty name of %1").arg(what));
        // Rejects, in order: an empty name, an absolute path, a backslash, a ".." segment, a
        // missing file, a path that leaves the folder once links are resolved, and anything that
        // is not a regular file.
        if (ref.startsWith(QLatin1Char('/')))
            where.fail(QStringLiteral("%1 \"%2\" is an absolute path; name it relative to the source's folder").arg(what, ref));
        if (ref.contains(QLatin1Char('\\')))
            where.fail(QStringLiteral("%1 \"%2\": write / between folder names").arg(what, ref));
        if (ref.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            where.fail(QStringLiteral("%1 \"%2\" leads out of the source's folder").arg(what, ref));
        const QFileInfo info(m_src.baseDir + QLatin1Char('/') + ref);
        if (!info.exists())
            where.fail(QStringLiteral("%1 \"%2\" is not beside the source").arg(what, ref));
        const QString canonical = info.canonicalFilePath();
        // The trailing slash keeps a base of "/data/bank" from accepting "/data/bank2/x".
        const QString inside = m_src.baseDir.endsWith(QLatin1Char('/')) ? m_src.baseDir : m_src.baseDir + QLatin1Char('/');
        if (!canonical.startsWith(inside))
            where.fail(QStringLiteral("%1 \"%2\" leads out of the source's folder (through a link)").arg(what, ref));
        if (!info.isFile())
            where.fail(QStringLiteral("%1 \"%2\" is not a file").arg(what, ref));
        return canonical;
    }

    void checkPictures(const Node &where, const QString &html)
    {
        // Captures a src attribute's value, quoted or not, up to a quote, a space or '>'. For
        // example, <img src="img/a.png"> gives img/a.png.
        static const QRegularExpression src(QStringLiteral(R"(src\s*=\s*["']?([^"'\s>]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
        // A leading scheme such as "http:" marks an address. Other schemes are refused, and a
        // drive prefix like "C:" matches as one.
        static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
        auto it = src.globalMatch(html);
        while (it.hasNext()) {
            const QString ref = it.next().captured(1);
            const QRegularExpressionMatch named = scheme.match(ref);
            if (named.hasMatch()) {
                static const QStringList remote = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("data")};
                if (remote.contains(named.captured(1).toLower()))
                    continue;   // an address on the net or in the page; not a file of the bank
                where.fail(QStringLiteral("picture \"%1\": a picture is a file beside the source or an http, https or data address")
                               .arg(ref));
            }
            // The page reads the reference as an address: a query or fragment
            // is no part of the file name, and %xx stands for a character.
            QString file = ref.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
            file = QUrl::fromPercentEncoding(file.toUtf8());
            // Each picture file counts as an input of the bank, just like the sources.
            m_inputs << fileBeside(where, file, QStringLiteral("picture"));
        }
    }

    Sources m_src;
    Bank m_bank;
    QSet<QString> m_inputs;   // every file read, canonical
    // The config ids from "subject_type_configs", checked by tree nodes and questions.
    QSet<qint64> m_configs;
    // Tree id to tree code, for every tree node.
    QHash<qint64, int> m_chapterCode;
    // Tree id to the default config of chapters that set one.
    QHash<qint64, qint64> m_chapterConfig;
};

} // namespace

Bank readSource(const QString &path, QStringList *filesRead)
{
    Reader reader(path);
    Bank bank = reader.read();
    // filesRead is optional. When it is given, it receives every file read, pictures included.
    if (filesRead)
        *filesRead = reader.inputs();
    return bank;
}

} // namespace bank
