// The end of an exception that left one of our window procedures and that nobody
// took: one line on the error output, then terminate. Both backends share it.
#include <cstdio>
#include <exception>

#include "platform/window_manager.h"

namespace platform {

// Both backends fence our window procedures, as an exception may not cross
// Windows' own frames; one that nobody takes ends the program here, loudly.
void EndOnUnhandledException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Velmora: exception in a window procedure: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Velmora: unknown exception in a window procedure\n");
    }
    std::terminate();
}

}  // namespace platform
