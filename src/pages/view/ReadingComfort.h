#pragma once
#include <QObject>
#include <QPointer>
#include <QVector>

class BrowserView;
class QWidget;

// How question pages are shown to this user: the text size (the views' zoom)
// and night mode (dark colours, pictures kept readable on a light card). Both
// are the user's own settings, kept between runs in the user's configuration
// folder ("Lumora/Lumora.ini"), never in the bank file; neither touches the
// markup of a page, which stays exactly as built.
class ReadingComfort : public QObject
{
    Q_OBJECT
public:
    // The one instance, reading the settings when first asked for.
    static ReadingComfort *instance();

    static constexpr double MinZoom = 0.5;
    static constexpr double MaxZoom = 3.0;

    double zoomFactor() const { return m_zoom; }
    bool nightMode() const { return m_night; }

    void setZoomFactor(double factor);
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void setNightMode(bool on);

    // The view shows every page at the user's text size and colours, from now
    // on and whenever they change.
    static void follow(BrowserView *view);
    // Ctrl + plus, Ctrl + minus and Ctrl + 0 in `window` change the text size.
    static void addShortcuts(QWidget *window);

signals:
    void changed();

private:
    ReadingComfort();
    void save() const;
    void apply(BrowserView *view) const;

    double m_zoom = 1.0;
    bool m_night = false;
    QVector<QPointer<BrowserView>> m_views;
};
