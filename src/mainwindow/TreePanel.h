#pragma once
class QWidget;

// The views' common layout: a tree 256 pixels wide on the left, a splitter,
// and the content filling the rest.
void layOutTreePanel(QWidget *panel, QWidget *tree, QWidget *content);
