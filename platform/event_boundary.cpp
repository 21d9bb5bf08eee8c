#include "platform/event_boundary.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/exception_report.h"

namespace events {
namespace {

int depth = 0;

// What the current user event has already been told, kept by its outermost
// handler. A modal box's loop starts events of its own; when such an event
// is over, the interrupted one carries on with its own frame.
struct EventFrame {
    std::vector<std::string> seen;
};
EventFrame* currentFrame = nullptr;

struct DepthLevel {
    EventFrame frame;
    EventFrame* outerFrame = currentFrame;
    DepthLevel() {
        if (++depth == 1) currentFrame = &frame;
    }
    ~DepthLevel() {
        if (depth-- == 1) currentFrame = outerFrame;
    }
};

}  // namespace

void RunHandler(const std::function<void()>& handler) {
    DepthLevel level;
    try {
        handler();
    } catch (...) {
        if (depth > 1) throw;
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

EventEntry::EventEntry() : savedDepth_(depth) { depth = 0; }
EventEntry::~EventEntry() { depth = savedDepth_; }

int HandlerDepth() { return depth; }

bool FirstInThisEvent(const char* key) {
    if (!currentFrame || depth == 0) return true;
    for (const std::string& seen : currentFrame->seen)
        if (seen == key) return false;
    currentFrame->seen.emplace_back(key);
    return true;
}

}  // namespace events
