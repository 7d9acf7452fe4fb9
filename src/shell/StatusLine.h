#pragma once
#include <QStatusBar>
#include <QVector>

class QLabel;

// A status bar of fixed text panels, each with its width and alignment; the
// last panel takes the rest of the bar.
class StatusLine : public QStatusBar
{
    Q_OBJECT
public:
    struct Panel
    {
        int width;
        Qt::Alignment alignment;
        QString text;
    };

    explicit StatusLine(const QVector<Panel> &panels, QWidget *parent = nullptr);

    int panelCount() const { return int(m_labels.size()); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    QLabel *panelLabel(int index) const { return m_labels.value(index); }

private:
    QVector<QLabel *> m_labels;
};
