#include "platform/spin_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <algorithm>
#include <limits>
#include <optional>

#include "platform/event_boundary.h"
#include "platform/number_text.h"

namespace {

constexpr int kButtonWidth = 15;

}  // namespace

SpinStepButton::SpinStepButton(Qt::ArrowType arrow, QWidget* parent)
    : QAbstractButton(parent), arrow_(arrow) {
    setFocusPolicy(Qt::NoFocus);
}

void SpinStepButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, palette().color(QPalette::Button));

    // A raised bevel, sunken while the button is held down over it.
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const bool down = isDown();
    painter.setPen(down ? dark : light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(down ? light : dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());

    // A small filled triangle in the middle, one pixel lower/right when down.
    const int shift = down ? 1 : 0;
    const int cx = r.width() / 2 + shift;
    const int cy = r.height() / 2 + shift;
    QPolygon arrow;
    if (arrow_ == Qt::UpArrow)
        arrow << QPoint(cx - 3, cy + 1) << QPoint(cx + 3, cy + 1) << QPoint(cx, cy - 2);
    else
        arrow << QPoint(cx - 3, cy - 1) << QPoint(cx + 3, cy - 1) << QPoint(cx, cy + 2);
    const QColor ink =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    painter.setPen(ink);
    painter.setBrush(ink);
    painter.drawPolygon(arrow);
}

TCSpinEdit::TCSpinEdit(QWidget* parent)
    : QWidget(parent),
      editor_(new QLineEdit(this)),
      up_(new SpinStepButton(Qt::UpArrow, this)),
      down_(new SpinStepButton(Qt::DownArrow, this)) {
    // The control takes the focus as a whole and hands it to its edit, so
    // that it can stand in a tab order as one stop.
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(editor_);
    editor_->setTextMargins(0, 0, kButtonWidth, 0);
    editor_->installEventFilter(this);
    editor_->setText(QStringLiteral("0"));

    connect(editor_, &QLineEdit::textChanged, this, [this] { typedTextChanged(); });

    connect(up_, &QAbstractButton::pressed, this, [this] { startRepeat(up_, +1); });
    connect(down_, &QAbstractButton::pressed, this, [this] { startRepeat(down_, -1); });
    // Dragged off the button, the repeat pauses; released anywhere, it stops
    // (a release off the button emits no signal: the event filter sees it).
    connect(up_, &QAbstractButton::released, &repeat_, &QTimer::stop);
    connect(down_, &QAbstractButton::released, &repeat_, &QTimer::stop);
    up_->installEventFilter(this);
    down_->installEventFilter(this);
    // clicked() comes on release over the button.
    connect(up_, &QAbstractButton::clicked, this, [this] {
        events::EventEntry entry;
        step(+1);
    });
    connect(down_, &QAbstractButton::clicked, this, [this] {
        events::EventEntry entry;
        step(-1);
    });
    connect(&repeat_, &QTimer::timeout, this, [this] { repeatTick(); });
}

std::int32_t TCSpinEdit::Value() {
    if (const std::optional<std::int32_t> value = numtext::textToInt32(editor_->text().toStdString()))
        return *value;
    changeText(QString::number(minValue_));
    return minValue_;
}

void TCSpinEdit::setValue(std::int32_t value) {
    changeText(QString::number(limited() ? clamped(value) : value));
}

QString TCSpinEdit::Text() const { return editor_->text(); }

void TCSpinEdit::setText(const QString& text) { changeText(text); }

std::int32_t TCSpinEdit::clamped(std::int64_t value) const {
    std::int64_t low = std::numeric_limits<std::int32_t>::min();
    std::int64_t high = std::numeric_limits<std::int32_t>::max();
    if (limited()) {
        low = minValue_;
        high = maxValue_;
    }
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

void TCSpinEdit::step(int direction) {
    const std::int64_t value = Value();
    setValue(clamped(value + std::int64_t{direction} * increment_));
}

void TCSpinEdit::changeText(const QString& text) {
    if (text == editor_->text()) return;  // the same text is no change
    settingText_ = true;
    editor_->setText(text);
    settingText_ = false;
    // Outside of QLineEdit's signal, so that an exception of a nested
    // command travels straight back to our caller.
    notifyChange();
}

void TCSpinEdit::notifyChange() {
    if (OnChange) events::RunHandler(OnChange);
}

void TCSpinEdit::typedTextChanged() {
    if (settingText_) return;  // changeText notifies by itself
    events::EventEntry entry;
    notifyChange();
}

void TCSpinEdit::startRepeat(SpinStepButton* button, int direction) {
    heldButton_ = button;
    heldDirection_ = direction;
    repeat_.start(kRepeatDelayMs);
}

void TCSpinEdit::repeatTick() {
    // A modal box opened by the change takes the mouse: stop repeating rather
    // than stepping behind it.
    if (!heldButton_ || !isEnabled() || QApplication::activeModalWidget()) {
        repeat_.stop();
        return;
    }
    repeat_.setInterval(kRepeatIntervalMs);
    // Only while the pointer is still over the held button.
    if (!heldButton_->isDown()) return;
    events::EventEntry entry;
    step(heldDirection_);
}

void TCSpinEdit::resizeEvent(QResizeEvent*) {
    editor_->setGeometry(rect());
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, editor_);
    const int inner = height() - 2 * frame;
    const int upHeight = (inner + 1) / 2;
    const int left = width() - frame - kButtonWidth;
    up_->setGeometry(left, frame, kButtonWidth, upHeight);
    down_->setGeometry(left, frame + upHeight, kButtonWidth, inner - upHeight);
}

bool TCSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == up_ || watched == down_) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        repeat_.stop();
        heldButton_ = nullptr;
    }
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                events::EventEntry entry;
                step(key->key() == Qt::Key_Up ? +1 : -1);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && limited()) {
            // Leaving the control brings the value inside the limits.
            events::EventEntry entry;
            const std::int32_t value = Value();
            setValue(value);
        }
    }
    return QWidget::eventFilter(watched, event);
}
