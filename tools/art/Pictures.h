#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

// One picture the program loads at run time: its file name in the Images
// folder (the suffix picks the format) and its pixels.
struct Picture {
    QString fileName;
    QImage image;
};
using PictureSet = std::vector<Picture>;

// The groups of pictures, each drawn by its own file.
void addFramePictures(PictureSet &out);   // splash, title bar, logo, title-bar buttons
void addToolBarPictures(PictureSet &out); // toolbar background and its eight buttons
void addHomePictures(PictureSet &out);    // home view
void addTreePictures(PictureSet &out);    // tree node icons
void addMessagePictures(PictureSet &out); // message box
void addPracticePictures(PictureSet &out); // practice window
void addRecordPictures(PictureSet &out);  // note, error-report and search dialogs
void addDataPictures(PictureSet &out);    // backup and restore dialogs
void addExamPictures(PictureSet &out);    // examination screens, window and score report

// Emblem of the product: a rounded plate with an open book under a spark;
// shared by the splash, the logo and the home view.
void drawEmblem(QPainter &p, const QRectF &box, const QColor &plateTop, const QColor &plateBottom,
                const QColor &glyph);

// The white close cross on a transparent 27 x 22 button, as on the title bar.
QImage closeButtonGlyph();
