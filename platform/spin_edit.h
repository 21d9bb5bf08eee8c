#pragma once
// The integer spin box: a free-text field with up and down buttons. Unlike
// QSpinBox it never rejects what is typed; its value is whatever the text
// reads as, and reading a text that is not an integer writes the minimum
// value into it first.
#include <QAbstractButton>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

class QLineEdit;

// One of the two step buttons: a small bevelled button with an arrow.
class SpinStepButton : public QAbstractButton {
    Q_OBJECT
public:
    SpinStepButton(Qt::ArrowType arrow, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::ArrowType arrow_;
};

class TCSpinEdit : public QWidget {
    Q_OBJECT
public:
    // The auto-repeat of a held step button.
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 100;

    explicit TCSpinEdit(QWidget* parent = nullptr);

    // The text read as a 32-bit integer. A text that is not one is first
    // replaced by MinValue written out (a change like any other, so OnChange
    // runs inside this call and what it throws leaves through here); then
    // MinValue is returned.
    std::int32_t Value();
    // Writes the number as the text (clamped when the limits are set).
    void setValue(std::int32_t value);

    QString Text() const;
    void setText(const QString& text);

    // The up and down buttons and the Up and Down keys set Value() plus or
    // minus Increment. A step that would leave the 32-bit range stops at its
    // end: the value stays at 2147483647 (or -2147483648) instead of wrapping
    // round to the other sign, and an unchanged text is no change.
    std::int32_t Increment() const { return increment_; }
    void setIncrement(std::int32_t increment) { increment_ = increment; }
    // Equal limits (both 0 by default) mean no limits at all.
    std::int32_t MinValue() const { return minValue_; }
    void setMinValue(std::int32_t value) { minValue_ = value; }
    std::int32_t MaxValue() const { return maxValue_; }
    void setMaxValue(std::int32_t value) { maxValue_ = value; }

    // Called on every change of the text, typed or set by the program or by
    // the spin box itself, at once and before the change returns. A plain
    // call, not a signal, run through events::RunHandler: when the change is
    // made inside a running handler (Value() inside the solve command), an
    // exception from OnChange travels back through the call that made the
    // change; when the change came from the event loop (typing, a button,
    // a key) the exception is reported there.
    std::function<void()> OnChange;

    // The parts, for the window's tab order and for tests.
    QLineEdit* editor() const { return editor_; }
    QAbstractButton* upButton() const { return up_; }
    QAbstractButton* downButton() const { return down_; }
    QTimer* repeatTimer() { return &repeat_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int direction);
    void changeText(const QString& text);
    void notifyChange();
    void typedTextChanged();
    void startRepeat(SpinStepButton* button, int direction);
    void repeatTick();
    bool limited() const { return minValue_ != maxValue_; }
    std::int32_t clamped(std::int64_t value) const;

    QLineEdit* editor_;
    SpinStepButton* up_;
    SpinStepButton* down_;
    QTimer repeat_;
    SpinStepButton* heldButton_ = nullptr;
    int heldDirection_ = 0;
    bool settingText_ = false;
    std::int32_t increment_ = 1;
    std::int32_t minValue_ = 0;
    std::int32_t maxValue_ = 0;
};
