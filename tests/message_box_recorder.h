#pragma once
// Records the program's message boxes instead of showing them, for as long
// as it lives.
#include <vector>

#include "platform/message_box.h"

class MessageBoxRecorder {
public:
    MessageBoxRecorder()
        : previous_(msgbox::setBackend([this](const msgbox::Box& box) { boxes.push_back(box); })) {}
    ~MessageBoxRecorder() { msgbox::setBackend(previous_); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<msgbox::Box> boxes;

private:
    msgbox::Backend previous_;
};
