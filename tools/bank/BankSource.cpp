#include "bank/BankSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace bank {

namespace {

const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNO");

// One JSON value and where it came from, for error messages.
struct Node
{
    QJsonValue value;
    QString file;
    QString place;

    [[noreturn]] void fail(const QString &what) const
    {
        throw SourceError(QStringLiteral("%1: %2: %3").arg(file, place, what));
    }
    Node child(const QString &key) const
    {
        return {value.toObject().value(key), file, place + QLatin1Char('.') + key};
    }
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
            out.push_back({array.at(i), file, place + QStringLiteral("[%1]").arg(i)});
        return out;
    }
    qint64 integer(const QString &key) const
    {
        if (!has(key))
            fail(QStringLiteral("missing field \"%1\"").arg(key));
        return integerOr(key, 0);
    }
    qint64 integerOr(const QString &key, qint64 fallback) const
    {
        const QJsonValue v = object().value(key);
        if (v.isUndefined() || v.isNull())
            return fallback;
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || d != std::floor(d))
            child(key).fail(QStringLiteral("expected a whole number"));
        return qint64(d);
    }
    QString text(const QString &key) const
    {
        if (!has(key))
            fail(QStringLiteral("missing field \"%1\"").arg(key));
        const QJsonValue v = object().value(key);
        if (!v.isString())
            child(key).fail(QStringLiteral("expected a text"));
        return v.toString();
    }
    QString textOr(const QString &key, const QString &fallback) const
    {
        return has(key) ? text(key) : fallback;
    }
};

// All entries of one top-level array across the main file and its includes.
struct Sources
{
    QString baseDir;
    Node main;
    QVector<Node> files;   // main first, then includes

    QVector<Node> all(const QString &key) const
    {
        QVector<Node> out;
        for (const Node &f : files)
            if (f.has(key))
                out += f.child(key).items();
        return out;
    }
};

Node loadFile(const QString &path, const QString &display)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError(QStringLiteral("%1: cannot read: %2").arg(display, file.errorString()));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw SourceError(QStringLiteral("%1: offset %2: %3").arg(display).arg(error.offset).arg(error.errorString()));
    if (!doc.isObject())
        throw SourceError(QStringLiteral("%1: the top level must be an object").arg(display));
    return {doc.object(), display, QStringLiteral("top level")};
}

class Reader
{
public:
    explicit Reader(const QString &path)
    {
        const QFileInfo info(path);
        m_src.baseDir = info.absolutePath();
        m_src.main = loadFile(path, info.fileName());
        m_src.files << m_src.main;
        if (m_src.main.has(QStringLiteral("includes"))) {
            for (const Node &inc : m_src.main.child(QStringLiteral("includes")).items()) {
                if (!inc.value.isString())
                    inc.fail(QStringLiteral("expected a file name"));
                const Node f = loadFile(m_src.baseDir + QLatin1Char('/') + inc.value.toString(), inc.value.toString());
                if (f.has(QStringLiteral("kemu")) || f.has(QStringLiteral("includes")))
                    f.fail(QStringLiteral("an included file may not set \"kemu\" or \"includes\""));
                m_src.files << f;
            }
        }
    }

    Bank read()
    {
        readHeader();
        readOutline();
        readTree();
        readQuestions();
        return std::move(m_bank);
    }

private:
    void readHeader()
    {
        const Node &m = m_src.main;
        if (!m.has(QStringLiteral("kemu")))
            m.fail(QStringLiteral("missing field \"kemu\""));
        const Node kemu = m.child(QStringLiteral("kemu"));
        kemu.object();
        m_bank.kemuId = kemu.text(QStringLiteral("ID"));
        m_bank.kemuMz = kemu.text(QStringLiteral("mz"));
        m_bank.subjectId = m.integerOr(QStringLiteral("subject_id"), 1);

        QSet<qint64> typeIds;
        for (const Node &n : m_src.all(QStringLiteral("subject_types"))) {
            const SubjectType t{n.integer(QStringLiteral("id")), n.text(QStringLiteral("title"))};
            if (typeIds.contains(t.id))
                n.fail(QStringLiteral("duplicate subject type id %1").arg(t.id));
            typeIds << t.id;
            m_bank.subjectTypes << t;
        }
        for (const Node &n : m_src.all(QStringLiteral("subject_type_configs"))) {
            const TypeConfig c{n.integer(QStringLiteral("config_id")), n.integer(QStringLiteral("subject_type_id"))};
            if (m_configs.contains(c.configId))
                n.fail(QStringLiteral("duplicate config_id %1").arg(c.configId));
            if (!typeIds.contains(c.subjectTypeId))
                n.fail(QStringLiteral("subject_type_id %1 is not among \"subject_types\"").arg(c.subjectTypeId));
            m_configs << c.configId;
            m_bank.typeConfigs << c;
        }
        for (const Node &n : m_src.all(QStringLiteral("problem_type_config"))) {
            ProblemType p;
            p.configId = n.integer(QStringLiteral("config_id"));
            p.subjectTypeId = n.integer(QStringLiteral("subject_type_id"));
            p.title = n.text(QStringLiteral("title"));
            p.problemNo = n.integer(QStringLiteral("problem_no"));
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
        for (const Node &n : m_src.all(QStringLiteral("outline"))) {
            OutlineItem o;
            o.id = n.integer(QStringLiteral("id"));
            o.parent = n.integer(QStringLiteral("parent"));
            o.title = n.text(QStringLiteral("title"));
            if (o.title.size() > 100)
                n.child(QStringLiteral("title")).fail(QStringLiteral("longer than 100 characters"));
            o.hasText = n.has(QStringLiteral("text"));
            if (o.hasText) {
                o.text = n.text(QStringLiteral("text"));
                checkPictures(n.child(QStringLiteral("text")), o.text);
            }
            if (seen.contains(o.id))
                n.fail(QStringLiteral("duplicate outline id %1").arg(o.id));
            seen.insert(o.id, n);
            m_bank.outline << o;
        }
        for (const OutlineItem &o : m_bank.outline)
            if (o.parent != -1 && !seen.contains(o.parent))
                seen[o.id].child(QStringLiteral("parent")).fail(QStringLiteral("parent %1 is not an outline id").arg(o.parent));
    }

    void readTree()
    {
        QHash<qint64, Node> seen;
        for (const Node &n : m_src.all(QStringLiteral("tree"))) {
            TreeNode t;
            t.id = n.integer(QStringLiteral("id"));
            t.parent = n.integer(QStringLiteral("parent"));
            t.title = n.text(QStringLiteral("title"));
            t.code = int(n.integerOr(QStringLiteral("code"), 0));
            t.order = n.integerOr(QStringLiteral("order"), t.id);
            if (t.code < 0 || t.code > 8)
                n.child(QStringLiteral("code")).fail(QStringLiteral("unknown tree code %1").arg(t.code));
            if (seen.contains(t.id))
                n.fail(QStringLiteral("duplicate tree id %1").arg(t.id));
            if (n.has(QStringLiteral("config"))) {
                const qint64 config = n.integer(QStringLiteral("config"));
                if (!m_configs.contains(config))
                    n.child(QStringLiteral("config")).fail(QStringLiteral("config %1 is not among \"subject_type_configs\"").arg(config));
                m_chapterConfig.insert(t.id, config);
            }
            seen.insert(t.id, n);
            m_chapterCode.insert(t.id, t.code);
            m_bank.tree << t;
        }
        for (const TreeNode &t : m_bank.tree)
            if (t.parent != -1 && !seen.contains(t.parent))
                seen[t.id].child(QStringLiteral("parent")).fail(QStringLiteral("parent %1 is not a tree id").arg(t.parent));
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
        int order = 0;       // page-order key within the chapter
        bool explicitCode = false;
    };

    void readQuestions()
    {
        QMap<int, QVector<Pending>> pending;
        int sequence = 0;
        for (const Node &n : m_src.all(QStringLiteral("questions"))) {
            const qint64 chapter = n.integer(QStringLiteral("chapter"));
            if (!m_chapterCode.contains(chapter))
                n.child(QStringLiteral("chapter")).fail(QStringLiteral("chapter %1 is not a tree id").arg(chapter));
            const int code = m_chapterCode.value(chapter);
            static const QSet<int> withQuestions = {1, 2, 3, 4, 6, 8};
            if (!withQuestions.contains(code))
                n.child(QStringLiteral("chapter")).fail(
                    QStringLiteral("chapter %1 has tree code %2, which holds no questions").arg(chapter).arg(code));
            QVector<Pending> &rows = pending[code];
            addEntry(rows, n, code, chapter, ++sequence);
        }
        for (auto it = pending.begin(); it != pending.end(); ++it)
            finishTable(it.key(), it.value());
    }

    qint64 configOf(const Node &n, qint64 chapter, qint64 fallback) const
    {
        qint64 config = n.integerOr(QStringLiteral("config"), m_chapterConfig.value(chapter, fallback));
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
        if (options.size() < 2 || options.size() > kLetters.size())
            n.child(QStringLiteral("options")).fail(QStringLiteral("needs 2 to 15 options, has %1").arg(options.size()));
        for (const Node &o : options) {
            if (!o.value.isString())
                o.fail(QStringLiteral("expected a text"));
            checkPictures(o, o.value.toString());
            p.options << o.value.toString();
        }
        p.answer = n.text(QStringLiteral("answer"));
        QSet<QChar> letters;
        for (const QChar ch : p.answer) {
            const int index = kLetters.indexOf(ch);
            if (index < 0 || index >= options.size())
                n.child(QStringLiteral("answer")).fail(
                    QStringLiteral("names letter %1, but there are only %2 options").arg(ch).arg(options.size()));
            if (letters.contains(ch))
                n.child(QStringLiteral("answer")).fail(QStringLiteral("names letter %1 twice").arg(ch));
            letters << ch;
        }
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
        p.row.explain = n.textOr(QStringLiteral("explain"), QStringLiteral("略"));
        checkPictures(n.child(QStringLiteral("explain")), p.row.explain);
        p.row.configId = configOf(n, chapter, fallbackConfig);
        p.row.id = n.integerOr(QStringLiteral("id"), 0);
        p.explicitCode = n.has(QStringLiteral("code"));
        p.row.levelCode = n.integerOr(QStringLiteral("code"), 0);
        return p;
    }

    // Reads one entry of the questions array (a question or a stem with subs).
    void addEntry(QVector<Pending> &rows, const Node &n, int code, qint64 chapter, int sequence)
    {
        Pending p = basics(n, chapter, 0, sequence);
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
            p.order = int(k) * 1000000 + sequence;   // the page lists rows by kind
            break;
        }
        }

        if (kind == 1 || kind == 2) {
            readChoice(p, n, kind == 1 ? 1 : 2, kind == 1 ? 1 : kLetters.size());
            rows << p;
            return;
        }
        if (kind == 8) {
            const qint64 count = n.integer(QStringLiteral("answer_count"));
            if (count < 1 || count > kLetters.size())
                n.child(QStringLiteral("answer_count")).fail(QStringLiteral("must be 1 to 15, is %1").arg(count));
            p.row.answerCount = count;
        }
        if (!n.has(QStringLiteral("subs")))
            n.fail(QStringLiteral("missing field \"subs\""));
        const int stemIndex = rows.size();
        rows << p;
        for (const Node &s : n.child(QStringLiteral("subs")).items()) {
            Pending sub = basics(s, chapter, p.row.configId, p.order);
            sub.isSub = true;
            if (code == 4)
                sub.row.kind = p.row.kind;
            if (kind == 3)
                readChoice(sub, s, 1, 1);
            else if (kind == 7)
                readChoice(sub, s, 1, kLetters.size());
            else if (kind == 8) {
                const QString answer = s.text(QStringLiteral("answer"));
                const int index = answer.size() == 1 ? kLetters.indexOf(answer.at(0)) : -1;
                if (index < 0 || index >= p.row.answerCount.toInt())
                    s.child(QStringLiteral("answer")).fail(QStringLiteral("must be one letter within the %1 shared options")
                                                               .arg(p.row.answerCount.toInt()));
                sub.row.answer = answer;
            } else if (s.has(QStringLiteral("options"))) {
                s.child(QStringLiteral("options")).fail(QStringLiteral("subjective questions have no options"));
            }
            rows[stemIndex].subs << rows.size();
            rows << sub;
        }
    }

    void finishTable(int code, QVector<Pending> &rows)
    {
        // Ids: explicit ones first, then the rest in file order.
        QSet<qint64> used;
        for (const Pending &p : rows) {
            if (p.row.id == 0)
                continue;
            if (p.row.id < 0)
                p.node.child(QStringLiteral("id")).fail(QStringLiteral("ids are positive"));
            if (used.contains(p.row.id))
                p.node.child(QStringLiteral("id")).fail(QStringLiteral("duplicate id %1 in this question table").arg(p.row.id));
            used << p.row.id;
        }
        qint64 next = 1;
        for (Pending &p : rows) {
            if (p.row.id != 0)
                continue;
            while (used.contains(next))
                ++next;
            p.row.id = next;
            used << next;
        }
        for (Pending &p : rows)
            for (int s : p.subs)
                rows[s].row.upperId = p.row.id;

        // Numbers: per chapter in page order; a stem takes its first sub's number.
        QVector<int> tops;
        for (int i = 0; i < rows.size(); ++i)
            if (!rows[i].isSub)
                tops << i;
        std::stable_sort(tops.begin(), tops.end(), [&](int a, int b) { return rows[a].order < rows[b].order; });
        QHash<qint64, qint64> counter;
        for (int i : tops) {
            Pending &top = rows[i];
            qint64 &n = counter[top.row.treeId];
            if (!top.explicitCode)
                top.row.levelCode = top.subs.isEmpty() && !top.options.isEmpty() ? ++n : n + 1;
            for (int s : top.subs) {
                Pending &sub = rows[s];
                ++n;
                if (!sub.explicitCode)
                    sub.row.levelCode = n;
            }
        }

        QuestionTable &table = m_bank.tables[code];
        qint64 optionId = 0;
        for (const Pending &p : rows) {
            table.rows << p.row;
            for (int i = 0; i < p.options.size(); ++i) {
                const QString letter = kLetters.at(i);
                table.options << OptionRow{++optionId, p.row.id, letter, p.options.at(i), p.answer.contains(letter)};
            }
        }
    }

    void checkPictures(const Node &where, const QString &html) const
    {
        static const QRegularExpression src(QStringLiteral(R"(src\s*=\s*["']?([^"'\s>]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
        auto it = src.globalMatch(html);
        while (it.hasNext()) {
            const QString ref = it.next().captured(1);
            if (ref.contains(QLatin1Char(':')) || ref.startsWith(QLatin1Char('/')))
                continue;   // absolute address; not ours to check
            if (!QFileInfo::exists(m_src.baseDir + QLatin1Char('/') + ref))
                where.fail(QStringLiteral("picture \"%1\" is not beside the source").arg(ref));
        }
    }

    Sources m_src;
    Bank m_bank;
    QSet<qint64> m_configs;
    QHash<qint64, int> m_chapterCode;
    QHash<qint64, qint64> m_chapterConfig;
};

} // namespace

Bank readSource(const QString &path)
{
    return Reader(path).read();
}

} // namespace bank
