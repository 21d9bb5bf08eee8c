#pragma once
// The boundary around every event handler: an exception that leaves a
// handler is shown by the exception report, and the event loop goes on.
// No exception ever travels through Qt's own code.
#include <functional>

namespace events {

// Runs a handler that may be called from inside another handler on the same
// call stack (the spin box calls its change handler from inside the solve
// command when it replaces a text that is not a number). An exception out of
// an inner handler goes on to the outer one, which ends too and reports it
// once; an exception out of the outermost handler is reported here.
void RunHandler(const std::function<void()>& handler);

// Runs the handler of an event delivered by the event loop: always the
// outermost handler, never throws.
void HandleEvent(const std::function<void()>& handler);

// Marks code that the event loop entered afresh: a Qt signal or event
// delivered to a control, or a modal box's own loop. Handlers run inside it
// count as outermost.
class EventEntry {
public:
    EventEntry();
    ~EventEntry();
    EventEntry(const EventEntry&) = delete;
    EventEntry& operator=(const EventEntry&) = delete;

private:
    int savedDepth_;
    void* savedFrame_;  // the interrupted event's frame, restored on leaving
};

// How many handlers are running on the current call stack since the event
// loop last entered it.
int HandlerDepth();

// True while a user event's handler runs on this thread's call stack since
// the event loop last entered it: its frame is set.
bool InAnyEvent();

// True the first time it is asked with `key` during the current user event
// (the outermost handler and everything it runs, nested handlers included),
// false after that until the next event. Outside of any handler every call
// is a first. For things a user wants to be told once per action, not once
// per occurrence.
bool FirstInThisEvent(const char* key);

}  // namespace events
