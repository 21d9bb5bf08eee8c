#include "platform/event_boundary.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/exception_report.h"

namespace events {
namespace {

// What the current user event has already been told, kept by its outermost
// handler. A modal box's loop starts events of its own; when such an event
// is over, the interrupted one carries on with its own frame.
struct EventFrame {
    std::vector<std::string> seen;
};

// The boundary's whole state: how many handlers run on this call stack since
// the event loop last entered it, and the frame of the user event they
// serve. Every change to it is undone by restoring the saved value, never
// by counting back, so no path (an exception, a nested loop left early, a
// box closed by an event it never saw) can leave a frame set. Per thread: a
// worker is never inside the window's events.
struct BoundaryState {
    int depth = 0;
    EventFrame* frame = nullptr;
};
thread_local BoundaryState state;

// One running handler; the outermost one owns the event's frame.
class HandlerLevel {
public:
    HandlerLevel() : saved_(state) {
        ++state.depth;
        if (state.depth == 1) state.frame = &frame_;
    }
    ~HandlerLevel() { state = saved_; }
    HandlerLevel(const HandlerLevel&) = delete;
    HandlerLevel& operator=(const HandlerLevel&) = delete;

private:
    EventFrame frame_;
    BoundaryState saved_;
};

}  // namespace

void RunHandler(const std::function<void()>& handler) {
    HandlerLevel level;
    try {
        handler();
    } catch (...) {
        if (state.depth > 1) throw;
        try {
            ShowExceptionReport(std::current_exception());
        } catch (...) {
            // Nothing is left to show a failing report with; the loop goes on.
        }
    }
}

void HandleEvent(const std::function<void()>& handler) {
    EventEntry entry;
    RunHandler(handler);
}

EventEntry::EventEntry() : savedDepth_(state.depth), savedFrame_(state.frame) {
    state.depth = 0;
    state.frame = nullptr;
}

EventEntry::~EventEntry() {
    state.depth = savedDepth_;
    state.frame = static_cast<EventFrame*>(savedFrame_);
}

int HandlerDepth() { return state.depth; }

bool InAnyEvent() { return state.frame != nullptr; }

bool FirstInThisEvent(const char* key) {
    if (!state.frame || state.depth == 0) return true;
    for (const std::string& seen : state.frame->seen)
        if (seen == key) return false;
    state.frame->seen.emplace_back(key);
    return true;
}

}  // namespace events
