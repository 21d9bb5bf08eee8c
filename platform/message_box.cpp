#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <utility>

#include "platform/event_boundary.h"

namespace msgbox {
namespace {

void showModal(const Box& box) {
    QMessageBox dialog(QMessageBox::Critical, box.ownTitle ? QString::fromStdString(box.title) : QString(),
                       QString::fromStdString(box.text), QMessageBox::Ok, QApplication::activeWindow());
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
