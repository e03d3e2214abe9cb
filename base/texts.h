// Small text rules of the class library: the error box's full stop, reading
// a whole number from a text, and the menu's automatic access keys.
#pragma once

#include <string>
#include <vector>

namespace base {

// The standard error box shows the message with a full stop added only when
// its last character comes after "." in the character table.
std::string ErrorBoxText(const std::string& message);

// StrToIntDef: the text read as a whole 32-bit number (optional blanks and
// sign, decimal digits, nothing after), or `fallback` when it is none (an
// empty text included). A spin edit reads its value so, with its minimum.
int StrToIntDef(const std::string& text, int fallback);

// Brings a value into minValue..maxValue (no limits when they are equal).
int SpinCheckValue(int value, int minValue, int maxValue);

// The captions with an access key ("&") given to each that has none: the
// first letter not yet taken, preferring the first letters of words.
// Captions that already carry a "&" keep it and take that key.
std::vector<std::string> WithAutomaticHotkeys(const std::vector<std::string>& captions);

}  // namespace base
