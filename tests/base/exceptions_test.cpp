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
};

TEST(Exceptions, CarryTheLibraryMessagesFormatted) {
    const MessageCase cases[] = {
        {[] { throw base::EStringListError(-1); }, "EStringListError", "Indice de liste hors limites (-1)"},
        {[] { throw base::EFOpenError("C:\\a b\\x.jpg"); }, "EFOpenError",
         "Impossible d'ouvrir le fichier C:\\a b\\x.jpg"},
        {[] { throw base::EFCreateError("C:\\W\\Wallpaper.bmp"); }, "EFCreateError",
         "Impossible de créer le fichier C:\\W\\Wallpaper.bmp"},
        {[] { throw base::EWriteError(); }, "EWriteError", "Erreur d'écriture dans le flux"},
        {[] { throw base::EJPEG(53); }, "EJPEG", "Erreur JPEG #53"},
        {[] { throw base::EOutOfResources(); }, "EOutOfResources", "Ressources système insuffisantes"},
        {[] { throw base::EOutOfResources::InsertLine(); }, "EOutOfResources", "Impossible d'insérer une ligne"},
        // A path holding a "%" is text, not a format.
        {[] { throw base::EFOpenError("C:\\100%s\\%d.jpg"); }, "EFOpenError",
         "Impossible d'ouvrir le fichier C:\\100%s\\%d.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.raise();
            FAIL() << "nothing raised";
        } catch (const base::Exception& e) {
            EXPECT_STREQ(e.ClassName(), c.className);
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_STREQ(e.what(), c.message.c_str());
        }
    }
}

TEST(Exceptions, AJpegErrorIsAnInvalidPicture) {
    EXPECT_THROW(throw base::EJPEG(1), base::EInvalidGraphic);
    EXPECT_THROW(throw base::EOutOfResources(), base::EOutOfMemory);
    EXPECT_THROW(throw base::EFCreateError("x"), base::EStreamError);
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
