#pragma once
#include "exam/ExamWidgets.h"
#include "exam/paper/ExamKinds.h"

#include <QVector>

class PictureButton;

// The second screen of the examination: the candidate's particulars and the
// choice of the title level. It lives for the whole run, so the level chosen
// last is chosen again next time. Starting replaces both screens by a new
// examination window.
class TFrm_PeopleMachineType : public ExamScreen
{
    Q_OBJECT
public:
    explicit TFrm_PeopleMachineType(QWidget *parent = nullptr);
    ~TFrm_PeopleMachineType() override;

    QLabel *Image1 = nullptr;  // background
    QLabel *Image2 = nullptr;  // head of the photo column
    QLabel *Image3 = nullptr;  // identity photo
    QLabel *Image4 = nullptr;  // card behind the particulars
    QLabel *Label12 = nullptr; // title over the photo column
    QVector<QLabel *> particulars; // the eleven lines, top to bottom
    RadioGroup *RzRadioGroup1 = nullptr;
    PictureButton *SpeedButton1 = nullptr; // back to the login screen
    PictureButton *SpeedButton2 = nullptr; // start the examination

    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();

    // The messages that follow the start of an examination of a level.
    static QStringList startMessages(exam::TitleLevel level);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

extern TFrm_PeopleMachineType *Frm_PeopleMachineType;

// The level chosen on the type screen (deputy-senior when there is none).
exam::TitleLevel selectedTitleLevel();
