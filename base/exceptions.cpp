// Messages of the class library's exceptions.
#include "base/exceptions.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace base {

// Builds each exception's message while the exception is being constructed, so a handler only
// reads a finished text. Format measures the text first and then writes it, and gives an empty
// text when formatting fails or yields nothing.
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring call uses up args, so the writing call needs a copy taken before it.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (n > 0) {
        // Room for the NUL that vsnprintf adds: "Erreur JPEG #53" measures 15 and needs 16 bytes,
        // or its last digit would be cut.
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        text.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(again);
    return text;
}

EStringListError::EStringListError(int index) : Exception(Format("Indice de liste hors limites (%d)", index)) {}

EFOpenError::EFOpenError(const std::string& path)
    : EStreamError(Format("Impossible d'ouvrir le fichier %s", path.c_str())) {}

EFCreateError::EFCreateError(const std::string& path)
    : EStreamError(Format("Impossible de créer le fichier %s", path.c_str())) {}

EReadError::EReadError() : EStreamError("Erreur de lecture du flux") {}

EWriteError::EWriteError() : EStreamError("Erreur d'écriture dans le flux") {}

EJPEG::EJPEG(int code) : EInvalidGraphic(Format("Erreur JPEG #%d", code)), code_(code) {}

EResNotFound::EResNotFound(const std::string& name) : Exception(Format("Ressource %s introuvable", name.c_str())) {}

EOutOfResources::EOutOfResources() : EOutOfMemory("Ressources système insuffisantes") {}

// Returned, not thrown: the throw is left to the caller.
EOutOfResources EOutOfResources::InsertLine() { return EOutOfResources("Impossible d'insérer une ligne"); }

}  // namespace base
