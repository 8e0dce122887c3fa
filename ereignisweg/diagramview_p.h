#pragma once

#include "diagramview.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>

// What only the diagram's tests read.
namespace ereignisweg {

// What the view draws, in the diagram's own coordinates (scrolling left out).
struct DiagramViewInspector {
    const DiagramView& view;

    int participantCount() const;
    QString participantName(int i) const;
    int participantX(int i) const;
    int arrowCount() const;
    // The band of a step row across the diagram, and its arrow from caller to callee.
    QRect bandRect(int row) const;
    QLine arrowLine(int row) const;
    // Where an arrow's call and note are drawn, together.
    QRect wordsRect(int row) const;
    int headHeight() const;
    // The pixel size its texts are drawn at.
    int textPixelSize() const;
    // The diagram's own coordinates of a point of the viewport.
    QPoint toDiagram(const QPoint& viewportPoint) const;
};

} // namespace ereignisweg
