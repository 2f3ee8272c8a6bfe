#pragma once
// Labels with raised parts: the text between two "^" of a label's caption
// is shown by a label of its own, two points smaller and raised by a
// quarter of the label's height ("m^3^/s" shows m, a raised 3 and /s).
#include <QLabel>

// The horizontal gap in pixels between a label and its raised part (0
// until set).
void SetLabelARGap(int gap);
// Raises the parts of the label's caption; the labels it makes are owned
// (and freed by the next call) by owner. A caption whose first "^" is its
// last character raises Exception "Error 1 in LabelAR1() in unit LabelAR".
void LabelAR1(QLabel* label, QObject* owner);
void LabelARSelf(QLabel* label);
void LabelAROwner(QLabel* label);
// The labels made for owner by LabelAR1, in the order made.
QList<QLabel*> LabelARParts(QObject* owner);
