// The wallpaper rotation: starting it, each tick of its timer, and the
// random picture command. They work on the picture list's current item; the
// preview and the apply operation are handed in.
#pragma once

#include <functional>
#include <string>

#include "engine/lists.h"
#include "engine/random_pick.h"

namespace engine {

struct Rotation {
    PictureList& pictures;
    RandomPick& random;
    // Loads a picture into the preview; raises EInvalidGraphic for a bad picture.
    std::function<void(const std::string&)> loadPreview;
    // Puts a picture on the desktop.
    std::function<void(const std::string&)> apply;
};

// One tick: a draw every time; then the drawn picture (random mode) or the
// next one with wrap-around; preview, apply. A picture that isn't valid moves
// the current item one further and ends the tick silently; any other error
// leaves the tick.
void Tick(const Rotation& rotation, bool randomMode);

// Puts a random picture on the desktop; the current item and the preview
// stay. Nothing is recovered from.
void ApplyRandomPicture(const Rotation& rotation);

}  // namespace engine
