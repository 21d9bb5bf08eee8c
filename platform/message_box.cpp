#include "platform/message_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QString>
#include <utility>

#include "platform/event_boundary.h"

namespace msgbox {
namespace {

// Only a key pressed while a box is open answers it. A key still held from
// before (the Return that closed the previous box, its release gone with
// that box) reaches the next box as the X server repeats it: a release and
// a press with one timestamp, or events Qt marks auto-repeated. That closed
// each new box at once, unseen: with no window manager, every box of the
// rest of the session. Such events for the box and its buttons are
// dropped while it runs; a fresh press answers it as ever.
class KeysPressedWhileOpen : public QObject {
public:
    explicit KeysPressedWhileOpen(QWidget* box) : box_(box) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~KeysPressedWhileOpen() override { QCoreApplication::instance()->removeEventFilter(this); }
    KeysPressedWhileOpen(const KeysPressedWhileOpen&) = delete;
    KeysPressedWhileOpen& operator=(const KeysPressedWhileOpen&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (widget != box_ && !box_->isAncestorOf(widget))) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat()) return true;
        if (type == QEvent::KeyRelease) {
            releasedKey_ = key->key();
            releasedAt_ = key->timestamp();
            return false;
        }
        // A press with the very time of the release before it is a repeat.
        return key->key() == releasedKey_ && key->timestamp() == releasedAt_;
    }

private:
    QWidget* box_;
    int releasedKey_ = 0;
    quint64 releasedAt_ = 0;
};

void showModal(const Box& box) {
    QMessageBox dialog(QMessageBox::Critical, box.ownTitle ? QString::fromStdString(box.title) : QString(),
                       QString::fromStdString(box.text), QMessageBox::Ok, QApplication::activeWindow());
    const KeysPressedWhileOpen freshKeysOnly(&dialog);
    // The box's own loop delivers events to the window behind it (timers,
    // repaints); each of those starts afresh at the event boundary.
    events::EventEntry entry;
    dialog.exec();
}

Backend& current() {
    static Backend backend = showModal;
    return backend;
}

}  // namespace

Backend setBackend(Backend backend) {
    if (!backend) backend = showModal;
    return std::exchange(current(), std::move(backend));
}

void showCritical(const std::string& title, const std::string& text) {
    const Backend backend = current();  // a copy: the backend may replace itself
    backend(Box{true, title, text});
}

void showUntitledError(const std::string& text) {
    const Backend backend = current();
    backend(Box{false, {}, text});
}

}  // namespace msgbox
