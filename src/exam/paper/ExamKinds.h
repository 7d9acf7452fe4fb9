#pragma once
#include <QString>

// The vocabulary of the simulated examination: the title level a candidate
// sits, and the kind codes of the rows of a paper (LEVEL_TYPE of
// ICOM_Person_Machine).
namespace exam {

// The title level chosen on the type screen. Its radio group holds
// 0 "正高级职称" and 1 "副高级职称"; only index 1 means the deputy-senior
// paper, any other index the senior one.
enum class TitleLevel { Senior, Deputy };

inline TitleLevel titleLevelOfIndex(int itemIndex)
{
    return itemIndex == 1 ? TitleLevel::Deputy : TitleLevel::Senior;
}

// Kinds of paper rows. Stems (3, 7) are shown above their sub-questions and
// never answered; every other kind is a question row.
enum Kind {
    SingleChoice = 1,
    MultipleChoice = 2,
    SharedStem = 3,
    CaseStem = 7,
    SharedStemQuestion = 99,
    CaseQuestion = 88,
};

inline bool isQuestionKind(int kind)
{
    return kind == SingleChoice || kind == MultipleChoice || kind == SharedStemQuestion || kind == CaseQuestion;
}

// Check boxes (several right letters) or radio buttons (one).
inline bool answeredWithCheckBoxes(int kind)
{
    return kind == MultipleChoice || kind == CaseQuestion;
}

// IF_TRUE of a question row.
enum AnswerState { Unanswered = 0, AnsweredRight = 1, AnsweredWrong = 2 };

} // namespace exam
