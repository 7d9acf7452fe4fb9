/*
 * Puts a tree and a content widget side by side in a splitter that fills the panel with no
 * margins.
 */
#include "mainwindow/TreePanel.h"

#include <QHBoxLayout>
#include <QSplitter>

void layOutTreePanel(QWidget *panel, QWidget *tree, QWidget *content)
{
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, panel);
    splitter->setHandleWidth(4);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(tree);
    splitter->addWidget(content);
    // Extra width goes to the content; the tree keeps its size.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({256, 777});
    layout->addWidget(splitter);
}
