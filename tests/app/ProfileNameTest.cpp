#include "app/ProfileName.h"

#include <gtest/gtest.h>

// Names alike are those that some file system may take for one file name: letter case
// (FAT, exFAT and NTFS upper-case, a case-folding folder folds, Unicode's full way:
// "ß" is "SS"), and the encoding of accents (composed or not). Anything else keeps two
// names apart, blanks included.
TEST(ProfileName, NamesAreAlikeWhenOnlyLetterCaseOrTheEncodingOfAccentsDiffers)
{
    const struct {
        const char* a;
        const char* b;
        bool alike;
    } cases[] = {
        {"Alice", "Alice", true},
        {"Alice", "ALICE", true},
        {"alice", "aLiCe", true},
        {"Stra\u00dfe", "STRASSE", true},
        {"Stra\u00dfe", "stra\u1e9ee", true},
        {"\u0131", "I", true},            // dotless i, which upper-casing makes I
        {"\u212a", "k", true},            // the Kelvin sign
        {"\uff21", "\uff41", true},       // full-width A and a
        {"Zo\u00eb", "ZOE\u0308", true},  // composed and decomposed
        {"\u01f0", "J\u030c", true},      // j with caron, upper-cased into two
        {"Alice", "Alic\u00e9", false},
        {"Alice", "Alice ", false},
        {"Alice", " Alice", false},
        {"Ann", "Anne", false},
        {"1", "\u00b9", false},           // superscript one is no letter case of 1
        {"", " ", false},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(ProfileName::alike(a, b), c.alike) << c.a << " / " << c.b;
        EXPECT_EQ(ProfileName::alike(b, a), c.alike) << c.b << " / " << c.a;
    }
}
