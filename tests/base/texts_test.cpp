// The class library's text rules: the error box's full stop, a spin edit's text read as
// a whole number, and the menus' automatic access keys.
#include "base/texts.h"

#include <gtest/gtest.h>

namespace {

// Calls the functions of base/texts.h directly on tables of literal inputs and compares each
// result with the one written beside it. No host or window is needed, and each loop traces its
// input so that a failure names the case. In the first table the last character decides: '.' is
// 0x2E, so '/' (0x2F) gains a stop while '-' (0x2D) and '.' itself don't.
TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterThatSortsAfterIt) {
    const struct {
        std::string message, shown;
    } cases[] = {
        {"Indice de liste hors limites (3)", "Indice de liste hors limites (3)"},  // ')' < '.'
        {"Echec à la définition des données pour 'duree'", "Echec à la définition des données pour 'duree'"},
        {"Impossible d'ouvrir le fichier C:\\a.jpg", "Impossible d'ouvrir le fichier C:\\a.jpg."},
        {"Erreur JPEG #53", "Erreur JPEG #53."},  // a digit sorts after '.'
        {"Déjà fini.", "Déjà fini."},
        {"fin,", "fin,"},   // ',' < '.'
        {"fin-", "fin-"},   // '-' < '.'
        {"fin/", "fin/."},  // '/' > '.'
        {"C:\\", "C:\\."},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(base::ErrorBoxText(c.message), c.shown);
    }
    // A last character above 127 (an accent in the program's text) sorts after '.'.
    EXPECT_EQ(base::ErrorBoxText("Ressources système insuffisantes é"),
              std::string("Ressources système insuffisantes é") + ".");
}

// The whole text must be a number: "12a" gives the fallback 1, not 12, and so does "99999999999",
// which is too large for an int. A leading blank or sign is accepted.
TEST(SpinEdit, ReadsItsTextAsAWholeNumberOrItsMinimum) {
    const struct {
        std::string text;
        int value;
    } cases[] = {{"15", 15}, {"", 1},      {"abc", 1}, {"12a", 1},         {"-4", -4}, {"+7", 7},
                 {" 8", 8},  {"500", 500}, {"1.5", 1}, {"99999999999", 1}, {"0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        EXPECT_EQ(base::StrToIntDef(c.text, 1), c.value);
    }
    EXPECT_EQ(base::SpinCheckValue(0, 1, 120), 1);
    EXPECT_EQ(base::SpinCheckValue(121, 1, 120), 120);
    EXPECT_EQ(base::SpinCheckValue(120, 1, 120), 120);
    // Equal limits mean no limits, so 500 isn't pulled down to 0.
    EXPECT_EQ(base::SpinCheckValue(500, 0, 0), 500);
}

// A caption takes its first letter that is still free: after Fermer has F, Fichier gets i and
// Format gets o. A key already marked with & is kept, and the second "A" has no letter left, so it
// stays without one.
TEST(MenuHotkeys, EachEntryGetsAKeyOfItsOwn) {
    using V = std::vector<std::string>;
    const struct {
        V captions, keyed;
    } cases[] = {
        {{"Image au hasard", "A Propos", "Fermer"}, {"&Image au hasard", "&A Propos", "&Fermer"}},
        {{"Fermer", "Fichier", "Format"}, {"&Fermer", "F&ichier", "F&ormat"}},
        {{"Ouvrir", "&Enregistrer", "Effacer"}, {"&Ouvrir", "&Enregistrer", "E&ffacer"}},
        {{"A", "A"}, {"&A", "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captions[0]);
        EXPECT_EQ(base::WithAutomaticHotkeys(c.captions), c.keyed);
    }
}

}  // namespace
