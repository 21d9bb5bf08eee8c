#pragma once
// Every modal message box of the program goes through here. The backend is
// replaceable so that tests record the boxes instead of waiting for a user.
#include <functional>
#include <string>

namespace msgbox {

// What one box shows. Every box of the program has the error icon and one
// OK button; a box with no title of its own leaves the title to the system
// (the application's name).
struct Box {
    bool ownTitle = false;
    std::string title;  // UTF-8; used only when ownTitle is set
    std::string text;   // UTF-8
};

using Backend = std::function<void(const Box&)>;

// Installs a backend and returns the one it replaces. An empty backend
// restores the real, modal one.
Backend setBackend(Backend backend);

// A modal error box with the given title and text and one OK button.
void showCritical(const std::string& title, const std::string& text);

// A modal error box with one OK button and no title of its own.
void showUntitledError(const std::string& text);

}  // namespace msgbox
