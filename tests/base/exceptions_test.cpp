// The class library's errors: their French messages formatted from their arguments, a
// JPEG error taken as an invalid picture, and the accents in Windows-1252 in the Windows build.
#include "base/exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct MessageCase {
    std::function<void()> raise;
    const char* className;
    std::string message;
    // Whether the rotation's and the preview's handler, which catches the
    // invalid-picture error alone, recovers from it: any other error must
    // reach the error box.
    bool invalidPicture;
};

// What the handlers see of each error: its class name, its message and
// whether the invalid-picture handler takes it. A class put under the wrong
// base would make an error silent, or show an invalid picture in a box.
TEST(Exceptions, CarryTheLibraryMessagesAndOnlyJpegErrorsAreInvalidPictures) {
    const MessageCase cases[] = {
        {[] { throw base::EStringListError(-1); }, "EStringListError", "Indice de liste hors limites (-1)", false},
        {[] { throw base::EFOpenError("C:\\a b\\x.jpg"); }, "EFOpenError",
         "Impossible d'ouvrir le fichier C:\\a b\\x.jpg", false},
        {[] { throw base::EFCreateError("C:\\W\\Wallpaper.bmp"); }, "EFCreateError",
         "Impossible de créer le fichier C:\\W\\Wallpaper.bmp", false},
        {[] { throw base::EWriteError(); }, "EWriteError", "Erreur d'écriture dans le flux", false},
        {[] { throw base::EJPEG(53); }, "EJPEG", "Erreur JPEG #53", true},
        {[] { throw base::EOutOfResources(); }, "EOutOfResources", "Ressources système insuffisantes", false},
        {[] { throw base::EOutOfResources::InsertLine(); }, "EOutOfResources", "Impossible d'insérer une ligne", false},
        // A path holding a "%" is text, not a format.
        {[] { throw base::EFOpenError("C:\\100%s\\%d.jpg"); }, "EFOpenError",
         "Impossible d'ouvrir le fichier C:\\100%s\\%d.jpg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        bool recovered = false;
        try {
            try {
                c.raise();
                FAIL() << "nothing raised";
            } catch (const base::EInvalidGraphic&) {
                recovered = true;
                throw;
            }
        } catch (const base::Exception& e) {
            EXPECT_STREQ(e.ClassName(), c.className);
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_STREQ(e.what(), c.message.c_str());
        }
        EXPECT_EQ(recovered, c.invalidPicture);
    }
}

TEST(Exceptions, AccentsAreAnsiInTheWindowsBuild) {
    const std::string message = base::EFCreateError("x").Message();
#ifdef _WIN32
    const std::string eAcute = "\xE9";  // Windows-1252
#else
    const std::string eAcute = "\xC3\xA9";  // UTF-8
#endif
    EXPECT_EQ(message, "Impossible de cr" + eAcute + "er le fichier x");
}

}  // namespace
