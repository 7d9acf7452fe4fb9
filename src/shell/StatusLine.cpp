/*
 * Builds one QLabel per Panel in the given order, named Panel0, Panel1 and so on, and keeps the
 * labels in m_labels for access by index. Each panel but the last gets a fixed width and stretch
 * 0; the last gets its width as a minimum and stretch 1. Out-of-range indices read as empty text,
 * and writes to them are ignored.
 */
#include "shell/StatusLine.h"

#include "shell/UiFont.h"

#include <QLabel>

StatusLine::StatusLine(const QVector<Panel> &panels, QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    setStyleSheet(QStringLiteral("QStatusBar::item { border: 1px solid #b9c6d3; border-radius: 0px; }"
                                 "QLabel { color: #25384a; padding: 0 4px; }"));
    for (int i = 0; i < panels.size(); ++i) {
        auto *label = new QLabel(panels[i].text, this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFont(uiFont(12));
        label->setAlignment(panels[i].alignment | Qt::AlignVCenter);
        const bool last = i == panels.size() - 1;
        if (last)
            label->setMinimumWidth(panels[i].width);
        else
            label->setFixedWidth(panels[i].width);
        addWidget(label, last ? 1 : 0);
        m_labels << label;
    }
}

QString StatusLine::panelText(int index) const
{
    const QLabel *label = m_labels.value(index);
    return label ? label->text() : QString();
}

void StatusLine::setPanelText(int index, const QString &text)
{
    if (QLabel *label = m_labels.value(index))
        label->setText(text);
}
