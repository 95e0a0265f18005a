#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The captions of a window that its controls cut off: each label, option, check box, frame
// title and button must be as large as its text asks, and lie inside its parent. Each entry
// names the caption and the size it asks for against the size it has.
QStringList clippedCaptions(const QWidget &window);

// Shows `window` (when it is not shown yet) and waits until it is on screen; empty when no
// caption is cut off, otherwise a report naming the window, `state` and each clipped caption.
QString captionProblems(QWidget &window, const QString &state = {});
