#include "event_boundary.h"

#include <exception>

#include "exception_report.h"

namespace events {
namespace {

int depth = 0;

struct DepthLevel {
    DepthLevel() { ++depth; }
    ~DepthLevel() { --depth; }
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

}  // namespace events
