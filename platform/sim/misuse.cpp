// The misuse report: one handler for the process, set by the test programs.
#include "platform/sim/misuse.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace sim {

namespace {

std::mutex& HandlerLock() {
    static std::mutex lock;
    return lock;
}

MisuseHandler& Handler() {
    static MisuseHandler handler;
    return handler;
}

}  // namespace

MisuseHandler SetMisuseHandler(MisuseHandler handler) {
    std::lock_guard<std::mutex> lock(HandlerLock());
    std::swap(Handler(), handler);
    return handler;
}

// The handler is copied out of the lock: a test's handler may report again.
void ReportMisuse(const std::string& what) {
    MisuseHandler handler;
    {
        std::lock_guard<std::mutex> lock(HandlerLock());
        handler = Handler();
    }
    if (handler) {
        handler(what);
        return;
    }
    std::fprintf(stderr, "sim: misuse of the simulated Windows: %s\n", what.c_str());
    std::abort();
}

ExpectedMisuses::ExpectedMisuses()
    : previous_(SetMisuseHandler([this](const std::string& what) { seen_.push_back(what); })) {}

ExpectedMisuses::~ExpectedMisuses() { SetMisuseHandler(std::move(previous_)); }

}  // namespace sim
