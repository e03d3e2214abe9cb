// What the simulator does when the program asks for something it doesn't
// model (a control message, a style, a window long) or misuses a handle: it
// reports a misuse at once, and the test programs' handler fails the test
// that made it. It never answers such a call as if it were modelled.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sim {

using MisuseHandler = std::function<void(const std::string& what)>;

// Sets the process's handler and returns the previous one. Without a handler
// a misuse is written on stderr and ends the process, so that none goes unseen.
MisuseHandler SetMisuseHandler(MisuseHandler handler);

// Hands `what` to the handler.
void ReportMisuse(const std::string& what);

// For a test whose point is a misuse: while it lives, misuses are kept here
// instead of reported.
class ExpectedMisuses {
public:
    ExpectedMisuses();
    ~ExpectedMisuses();
    ExpectedMisuses(const ExpectedMisuses&) = delete;
    ExpectedMisuses& operator=(const ExpectedMisuses&) = delete;
    const std::vector<std::string>& Seen() const { return seen_; }

private:
    MisuseHandler previous_;
    std::vector<std::string> seen_;
};

}  // namespace sim
