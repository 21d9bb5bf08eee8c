#pragma once
// A one-line label that never asks for the width of its text: what does not
// fit is elided with "…" at the end, and the whole text is in its tooltip
// and in text(), which a screen reader reads. A status line built from a
// typed function of any length keeps its window's size.
#include <QLabel>

class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Whether the text is cut at the label's present width.
    bool elided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
