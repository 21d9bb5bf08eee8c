#pragma once
// A frame around a control while it has the keyboard focus, for controls
// that draw no focus of their own (the chart). It is drawn by a widget of
// its own just outside the control, so the control's pictures and files
// stay as they were; without the focus nothing of it shows.
#include <QFocusFrame>

// A QFocusFrame, which screen readers pass over, with a plain frame of its
// own that it keeps in place itself.
class FocusFrame : public QFocusFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 2;  // the frame's lines, and their gap to the control

    enum class Place {
        Outside,  // a sibling around the control, under it
        Inside,   // along the control's own edges, over it (for plots whose drawing keeps a margin)
    };
    explicit FocusFrame(QWidget* target, Place place = Place::Outside);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    QWidget* target_;
    Place place_;
};
