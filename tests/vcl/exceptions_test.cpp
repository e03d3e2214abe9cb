/*
 * Throws the class library's exceptions and checks what a handler sees of them: the class name,
 * the exact message, and the base classes they can be caught by. A table of throwing functions
 * feeds one loop, which catches each exception as vcl::Exception. The last test pins the bytes of
 * an accented letter, which depend on the platform.
 */
#include "vcl/exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// raise has to throw: if it returns, the loop reaches FAIL, which ends the test and leaves the
// later cases untried.
struct MessageCase {
    std::function<void()> raise;
    const char* className;
    std::string message;
};

TEST(Exceptions, CarryTheLibraryMessagesFormatted) {
    const MessageCase cases[] = {
        {[] { throw vcl::EStringListError(-1); }, "EStringListError", "Indice de liste hors limites (-1)"},
        {[] { throw vcl::EFOpenError("C:\\a b\\x.jpg"); }, "EFOpenError",
         "Impossible d'ouvrir le fichier C:\\a b\\x.jpg"},
        {[] { throw vcl::EFCreateError("C:\\W\\Wallpaper.bmp"); }, "EFCreateError",
         "Impossible de créer le fichier C:\\W\\Wallpaper.bmp"},
        {[] { throw vcl::EWriteError(); }, "EWriteError", "Erreur d'écriture dans le flux"},
        {[] { throw vcl::EJPEG(53); }, "EJPEG", "Erreur JPEG #53"},
        {[] { throw vcl::EOutOfResources(); }, "EOutOfResources", "Ressources système insuffisantes"},
        {[] { throw vcl::EOutOfResources::InsertLine(); }, "EOutOfResources", "Impossible d'insérer une ligne"},
        // A path holding a "%" is text, not a format.
        {[] { throw vcl::EFOpenError("C:\\100%s\\%d.jpg"); }, "EFOpenError",
         "Impossible d'ouvrir le fichier C:\\100%s\\%d.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.raise();
            FAIL() << "nothing raised";
        } catch (const vcl::Exception& e) {
            EXPECT_STREQ(e.ClassName(), c.className);
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_STREQ(e.what(), c.message.c_str());
        }
    }
}

TEST(Exceptions, AJpegErrorIsAnInvalidPicture) {
    // EXPECT_THROW also accepts a class derived from the one it names, so these lines check
    // inheritance.
    EXPECT_THROW(throw vcl::EJPEG(1), vcl::EInvalidGraphic);
    EXPECT_THROW(throw vcl::EOutOfResources(), vcl::EOutOfMemory);
    EXPECT_THROW(throw vcl::EFCreateError("x"), vcl::EStreamError);
}

TEST(Exceptions, AccentsAreAnsiInTheWindowsBuild) {
    const std::string message = vcl::EFCreateError("x").Message();
#ifdef _WIN32
    // One byte here against two in UTF-8, so the same message differs in length between builds.
    const std::string eAcute = "\xE9";  // Windows-1252
#else
    const std::string eAcute = "\xC3\xA9";  // UTF-8
#endif
    EXPECT_EQ(message, "Impossible de cr" + eAcute + "er le fichier x");
}

}  // namespace
