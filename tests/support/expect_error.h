// Checks that an action raises one of the program's errors with its message:
// the exception's class and its exact French text, as the user reads it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "base/exceptions.h"

namespace testing_support {

// Passes when `action` raises an E (or a class derived from it) whose
// Message() is `message`; otherwise says what happened instead: nothing
// raised, another message, or another exception.
template <class E>
::testing::AssertionResult RaisesError(const std::function<void()>& action, const std::string& message) {
    try {
        action();
    } catch (const E& e) {
        if (e.Message() == message) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "raised \"" << e.Message() << "\", expected \"" << message << "\"";
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "raised another error (" << typeid(e).name() << "): " << e.what();
    }
    return ::testing::AssertionFailure() << "raised nothing, expected \"" << message << "\"";
}

}  // namespace testing_support
