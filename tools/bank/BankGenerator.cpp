/*
 * Generates a synthetic question bank of a requested size from fixed lists of drugs, topics and
 * phrases. Generator::run fills the type tables, then makeOutline, then makeTree. makeTree keeps
 * adding chapters until the count of answerable questions reaches the target, and fillChapter
 * fills each chapter into the table of its code through plain, group and sharedOptions. All
 * randomness comes from one QRandomGenerator seeded by the caller, so the same seed and arguments
 * give the same bank. Row and option ids are positions in their table, so they depend on call
 * order.
 */
#include "bank/BankGenerator.h"

#include <QRandomGenerator>
#include <QSet>
#include <QStringList>

namespace bank {

namespace {

// Word lists drawn at random for titles, question texts, options and explanations.
const QStringList kDrugs = {
    QStringLiteral("阿莫西林"), QStringLiteral("头孢曲松"), QStringLiteral("阿奇霉素"), QStringLiteral("左氧氟沙星"),
    QStringLiteral("万古霉素"), QStringLiteral("华法林"), QStringLiteral("肝素"), QStringLiteral("阿司匹林"),
    QStringLiteral("氯吡格雷"), QStringLiteral("美托洛尔"), QStringLiteral("氨氯地平"), QStringLiteral("依那普利"),
    QStringLiteral("呋塞米"), QStringLiteral("螺内酯"), QStringLiteral("地高辛"), QStringLiteral("胺碘酮"),
    QStringLiteral("二甲双胍"), QStringLiteral("格列美脲"), QStringLiteral("胰岛素"), QStringLiteral("阿托伐他汀"),
    QStringLiteral("奥美拉唑"), QStringLiteral("地塞米松"), QStringLiteral("布洛芬"), QStringLiteral("吗啡"),
    QStringLiteral("苯妥英钠"), QStringLiteral("卡马西平"), QStringLiteral("丙戊酸钠"), QStringLiteral("锂盐"),
};
const QStringList kTopics = {
    QStringLiteral("主要不良反应"), QStringLiteral("作用机制"), QStringLiteral("禁忌证"), QStringLiteral("药动学特点"),
    QStringLiteral("相互作用"), QStringLiteral("用药监护要点"), QStringLiteral("剂量调整原则"), QStringLiteral("临床适应证"),
};
const QStringList kPhrases = {
    QStringLiteral("可抑制细胞壁合成"), QStringLiteral("主要经肾排泄"), QStringLiteral("需监测血药浓度"),
    QStringLiteral("可引起QT间期延长"), QStringLiteral("与食物同服可减少胃肠反应"), QStringLiteral("肝功能不全者慎用"),
    QStringLiteral("妊娠期禁用"), QStringLiteral("可致低钾血症"), QStringLiteral("具有首过效应"),
    QStringLiteral("半衰期较长，每日一次给药"), QStringLiteral("为CYP3A4抑制剂"), QStringLiteral("过量可用特异性拮抗剂解救"),
};

class Generator
{
public:
    // A largeChapter of 0 or less turns off the oversized chapters.
    Generator(qint64 questions, quint32 seed, int largeChapter)
        : m_target(questions), m_rng(seed), m_largeChapter(largeChapter) {}

    Bank run()
    {
        m_bank.kemuId = QStringLiteral("药学（性能测试题库）");
        m_bank.kemuMz = QStringLiteral("perf");
        const char *titles[] = {"单选题", "多选题", "共用题干单选题", "案例分析题", "配伍选择题", "简答题"};
        for (int i = 0; i < 6; ++i) {
            m_bank.subjectTypes << SubjectType{i + 1, QString::fromUtf8(titles[i])};
            m_bank.typeConfigs << TypeConfig{i + 1, i + 1};
        }
        m_bank.problemTypes = {{1, 1, QStringLiteral("单选题"), 20, 1},
                               {2, 2, QStringLiteral("多选题"), 10, 2},
                               {3, 3, QStringLiteral("共用题干单选题"), 8, 99},
                               {4, 7, QStringLiteral("案例分析题"), 8, 88}};
        makeOutline();
        makeTree();
        // The bank is moved out, so run gives a filled bank only on its first call.
        return std::move(m_bank);
    }

private:
    // Uniform index into the list; the list must not be empty.
    QString pick(const QStringList &list) { return list.at(int(m_rng.bounded(quint32(list.size())))); }

    QString sentence()
    {
        return pick(kDrugs) + QStringLiteral("的") + pick(kTopics) + QStringLiteral("，下列说法正确的是");
    }

    void makeOutline()
    {
        qint64 id = 0;
        // One unit per 2000 target questions, at least four. For 10000, 5 units each with four
        // items use ids 1 to 25.
        const qint64 units = qMax<qint64>(4, m_target / 2000);
        for (qint64 u = 0; u < units; ++u) {
            const qint64 unit = ++id;
            // Units take -1 where the items below take the unit's id.
            m_bank.outline << OutlineItem{unit, -1, QStringLiteral("第%1单元 %2").arg(u + 1).arg(pick(kTopics)), {}, false};
            for (int k = 0; k < 4; ++k) {
                OutlineItem item{++id, unit, QStringLiteral("%1 %2").arg(pick(kDrugs), pick(kTopics)), {}, true};
                item.text = QStringLiteral("<p><b>%1</b></p><p>要求：掌握%2；熟悉%3。</p>")
                                .arg(item.title, pick(kPhrases), pick(kPhrases));
                m_bank.outline << item;
            }
        }
    }

    // Chapter codes in rotation; the choice kinds dominate as in a real bank.
    int nextCode()
    {
        // Of the 14 slots, code 1 has five, code 2 three, code 3 two, and codes 4, 5, 6 and 8 one
        // each.
        static const int rotation[] = {1, 2, 1, 3, 1, 2, 4, 1, 6, 2, 8, 1, 3, 5};
        // m_chapters keeps counting across chapters, so the rotation carries on and the 15th
        // chapter is code 1 again.
        return rotation[m_chapters++ % (sizeof(rotation) / sizeof(rotation[0]))];
    }

    void makeTree()
    {
        qint64 id = 0;
        qint64 order = 0;
        // Five parts of four sections each: ids 1 to 25, each part's id followed by its four
        // sections.
        const int tops = 5;
        const int sectionsPerTop = 4;
        QVector<qint64> sections;
        for (int t = 0; t < tops; ++t) {
            const qint64 top = ++id;
            m_bank.tree << TreeNode{top, -1, QStringLiteral("第%1篇").arg(t + 1), 0, ++order, {}};
            for (int s = 0; s < sectionsPerTop; ++s) {
                sections << ++id;
                m_bank.tree << TreeNode{id, top, QStringLiteral("第%1篇 第%2部分").arg(t + 1).arg(s + 1), 0, ++order, {}};
            }
        }
        // Chapters go round the sections; the first one takes five turns in
        // each round, so it is clearly the largest node.
        QVector<qint64> turns(5, sections.first());
        // One round is 24 turns: five for the first section and one for each of the other 19.
        turns += sections.mid(1);
        QHash<qint64, int> chaptersOf;
        qint64 made = 0;
        // Stops only once enough answerable questions exist; code 5 chapters add none, so they
        // never end the loop.
        while (m_answerable < m_target) {
            const qint64 section = turns.at(int(made++ % turns.size()));
            const int code = nextCode();
            const qint64 chapter = ++id;
            // chaptersOf numbers the chapters of each section from 1.
            m_bank.tree << TreeNode{chapter, section, QStringLiteral("第%1节 %2").arg(++chaptersOf[section]).arg(pick(kTopics)),
                                    code, ++order, {}};
            // At most 100 per chapter, or the remainder when that is less: with 250 left it asks
            // for 100, with 30 left for 30.
            int size = int(qMin<qint64>(100, m_target - m_answerable));
            // The first chapter of each code from 1 to 4 gets largeChapter questions instead, once
            // per code, even if that passes the target.
            if (m_largeChapter > 0 && code >= 1 && code <= 4 && !m_largeDone.contains(code)) {
                m_largeDone.insert(code);
                size = m_largeChapter;
            }
            fillChapter(chapter, code, size);
        }
    }

    // Builds a row without adding it. Its id is the table's next position, so the caller must
    // append it before building another.
    LevelRow row(QuestionTable &table, qint64 chapter, qint64 code, qint64 upper, qint64 config, const QString &text)
    {
        LevelRow r;
        r.id = qint64(table.rows.size()) + 1;
        r.treeId = chapter;
        r.levelCode = code;
        r.upperId = upper;
        r.configId = config;
        r.text = text;
        // One row in eight gets the short fixed explanation and the rest a phrase.
        r.explain = m_rng.bounded(8) == 0 ? QStringLiteral("略") : pick(kPhrases) + QStringLiteral("，故选此项。");
        return r;
    }

    // rights must not exceed count, or the loop below can never collect enough distinct letters.
    void addOptions(QuestionTable &table, qint64 levelId, int count, int rights)
    {
        QString right;
        // Draws letters among the first count until rights distinct ones are collected; repeats
        // are skipped.
        while (right.size() < rights) {
            const QChar letter = kOptionLetters.at(int(m_rng.bounded(quint32(count))));
            if (!right.contains(letter))
                right += letter;
        }
        // All count options are added in letter order, each marked correct when its letter was
        // drawn.
        for (int i = 0; i < count; ++i)
            table.options << OptionRow{qint64(table.options.size()) + 1, levelId, kOptionLetters.at(i), pick(kPhrases),
                                       right.contains(kOptionLetters.at(i))};
    }

    void plain(QuestionTable &t, qint64 chapter, qint64 &n, int config, int rights, QVariant kind = {})
    {
        // ++n numbers the question within the chapter and is the unit counted toward the target.
        LevelRow r = row(t, chapter, ++n, -1, config, sentence());
        r.kind = kind;
        t.rows << r;
        addOptions(t, r.id, 5, rights);
    }

    void group(QuestionTable &t, qint64 chapter, qint64 &n, int config, QVariant kind, int subs, int rights)
    {
        // The stem takes the number n + 1 without advancing n, so it shares that number with its
        // first sub-question and is not counted itself; the age in its text is 20 plus 0 to 59, so
        // 20 to 79.
        LevelRow stem = row(t, chapter, n + 1, -1, config,
                            QStringLiteral("患者，%1岁，因病就诊，医嘱给予%2治疗。").arg(20 + m_rng.bounded(60)).arg(pick(kDrugs)));
        stem.kind = kind;
        t.rows << stem;
        for (int s = 0; s < subs; ++s) {
            LevelRow sub = row(t, chapter, ++n, stem.id, config, sentence());
            sub.kind = kind;
            t.rows << sub;
            // rights 0 leaves the sub-questions without options, and 9 gives each of them 1 to 3
            // correct answers.
            if (rights > 0)
                addOptions(t, sub.id, 5, rights == 9 ? 1 + int(m_rng.bounded(3)) : rights);
        }
    }

    void sharedOptions(QuestionTable &t, qint64 chapter, qint64 &n, int config, QVariant kind, int subs)
    {
        // The stem lists five drugs, A to E, and records answerCount 5; the sub-questions get no
        // option rows.
        LevelRow stem = row(t, chapter, n + 1, -1, config, QStringLiteral("A. %1 B. %2 C. %3 D. %4 E. %5")
                                                              .arg(pick(kDrugs), pick(kDrugs), pick(kDrugs), pick(kDrugs), pick(kDrugs)));
        stem.kind = kind;
        stem.answerCount = 5;
        t.rows << stem;
        for (int s = 0; s < subs; ++s) {
            LevelRow sub = row(t, chapter, ++n, stem.id, config, pick(kPhrases) + QStringLiteral("的药物是"));
            sub.kind = kind;
            // A letter answer drawn from the first five letters, matching the five entries of the
            // stem.
            sub.answer = QString(kOptionLetters.at(int(m_rng.bounded(5))));
            t.rows << sub;
        }
    }

    void fillChapter(qint64 chapter, int code, int questions)
    {
        // Code 5 chapters stay empty and add nothing toward the target.
        if (code == 5)
            return;
        QuestionTable &t = m_bank.tables[code];
        qint64 n = 0;
        // Whole questions or groups are added on each turn, so n can pass questions: code 6 adds 3
        // per turn, so a chapter of 100 ends with 102.
        while (n < questions) {
            const qint64 before = n;
            switch (code) {
            case 1: plain(t, chapter, n, 1, 1); break;
            case 2: plain(t, chapter, n, 2, 2 + int(m_rng.bounded(3))); break;
            case 3: group(t, chapter, n, n % 2 ? 3 : 4, qint64(n % 2 ? 0 : 1), 4, n % 2 ? 1 : 9); break;
            case 6: group(t, chapter, n, 6, {}, 3, 0); break;
            case 8: sharedOptions(t, chapter, n, 5, {}, 4); break;
            // Each pass adds 10 + 5 + 4 + 4 + 3 + 4 = 30 counted questions.
            case 4:
                // A past paper: plain questions, then groups of every kind.
                for (int i = 0; i < 10; ++i) plain(t, chapter, n, 1, 1, 1);
                for (int i = 0; i < 5; ++i) plain(t, chapter, n, 2, 2, 2);
                group(t, chapter, n, 3, 3, 4, 1);
                group(t, chapter, n, 4, 7, 4, 9);
                group(t, chapter, n, 6, 6, 3, 0);
                sharedOptions(t, chapter, n, 5, 8, 4);
                break;
            }
            // Counts sub-questions, including those of codes 6 and 8 that have no option rows;
            // stems are not counted.
            m_answerable += n - before;
        }
    }

    // The number of questions to reach; makeTree compares it with m_answerable.
    qint64 m_target;
    QRandomGenerator m_rng;
    Bank m_bank;
    // Position in the code rotation of nextCode.
    int m_chapters = 0;
    qint64 m_answerable = 0;
    int m_largeChapter = 0;
    // The codes from 1 to 4 that have already had their large chapter.
    QSet<int> m_largeDone;
};

} // namespace

Bank generateBank(qint64 questions, quint32 seed, int largeChapter)
{
    return Generator(questions, seed, largeChapter).run();
}

} // namespace bank
