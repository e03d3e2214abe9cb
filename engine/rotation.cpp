// A rotation tick (the next or a drawn picture, previewed then applied, an invalid one
// passed over) and "Image au hasard", which applies without moving the current item.
#include "engine/rotation.h"

#include "base/exceptions.h"

namespace engine {

void Tick(const Rotation& rotation, bool randomMode) {
    PictureList& pictures = rotation.pictures;
    try {
        const int drawn = rotation.random.Pick(pictures.Count());
        const int current = pictures.Current();
        const int next = current == pictures.Count() - 1 ? 0 : current + 1;
        pictures.SetCurrent(randomMode ? drawn : next);
        const std::string path = pictures.At(pictures.Current());
        rotation.loadPreview(path);
        rotation.apply(path);
    } catch (const base::EInvalidGraphic&) {
        // Skip the bad picture: at the last position the move is refused and
        // the next sequential tick starts again from the top.
        pictures.SetCurrent(pictures.Current() + 1);
    }
}

void ApplyRandomPicture(const Rotation& rotation) {
    const int drawn = rotation.random.Pick(rotation.pictures.Count());
    rotation.apply(rotation.pictures.At(drawn));
}

}  // namespace engine
