// Save file names as an administrator reads them in the save folder, and the names
// earlier versions gave, which the store still finds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "player/save_file_name.h"

namespace player {
namespace {

Learner learner(const std::string& utf8) {
    return learnerFromText(utf8);
}

// A blank becomes a hyphen, so a real hyphen has to become %2D, and the percent sign itself
// becomes %25 so that no name can imitate a code. Only A to Z are lowered: É keeps its capital. A
// dot is coded only at the front; those in J.R. stay.
TEST(SaveFileName, IsTheNameInUtf8WithUnsafeCharactersAsCodes) {
    const struct {
        const char* name;
        std::string learner;
        std::string file;
    } cases[] = {
        {"plain", "Pat Lee", "pat-lee.save.json"},
        {"accents", "Jos\u00e9 M\u00fcller", "jos\u00e9-m\u00fcller.save.json"},
        {"capitals beyond A to Z stay", "\u00c9MILE Z\u00c4HRINGER",
         "\u00c9mile-z\u00c4hringer.save.json"},
        {"Greek letters", "\u03a3\u03c3\u00b5\u03c4 \u00d1\u00fc\u00df",
         "\u03a3\u03c3\u00b5\u03c4-\u00d1\u00fc\u00df.save.json"},
        {"a hyphen, told from a blank", "Anne-Marie Lee", "anne%2Dmarie-lee.save.json"},
        {"an apostrophe and dots", "J.R. O'Brien", "j.r.-o'brien.save.json"},
        {"a dot in front would hide the file", ".Pat", "%2Epat.save.json"},
        {"a slash", "AC/DC", "ac%2Fdc.save.json"},
        {"the code character itself", "50% Off", "50%25-off.save.json"},
        {"shell and Windows specials", "a*b?c:d", "a%2Ab%3Fc%3Ad.save.json"},
        {"a line character, as its UTF-8 bytes", "Pat \u2552", "pat-%E2%95%92.save.json"},
        {"a smiley of codes 1 to 31", "\u263a Lee", "%E2%98%BA-lee.save.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(saveFileName(learner(c.learner)), c.file);
    }
}

// The names are picked to collide if a code were ambiguous. Anne-Marie Lee gives anne%2Dmarie-lee,
// while Anne%2Dmarie Lee has its percent sign coded too and gives anne%252Dmarie-lee.
TEST(SaveFileName, DiffersForNamesThatDifferOtherThanInTheCaseOfAToZ) {
    const std::string names[] = {"Anne Marie Lee",
                                 "Anne-Marie Lee",
                                 "Anne Marie-Lee",
                                 "Anne%2Dmarie Lee",
                                 "Jos\u00e9 Lee",
                                 "JOS\u00c9 Lee",
                                 "Jose Lee",
                                 ".Pat",
                                 "%2Epat",
                                 "Pat.",
                                 "Pat_"};
    std::set<std::string> files;
    // insert reports false in second when the file name is already in the set, so the message
    // names the later learner of a clashing pair.
    for (const std::string& name : names)
        EXPECT_TRUE(files.insert(saveFileName(learner(name))).second) << name;
    EXPECT_EQ(saveFileName(learner("PAT LEE")), saveFileName(learner("pat lee")));
}

// Here é is the single byte 82 and ü the byte 81, both in hex, where the present names keep the
// letters themselves. The two plain ASCII names below come out the same under both schemes, as the
// table above shows, so only names with other characters have a different earlier file.
TEST(SaveFileName, EarlierNamesHoldTheCodePageBytesAsCodes) {
    EXPECT_EQ(earlierSaveFileName(learner("Jos\u00e9 M\u00fcller")), "jos%82-m%81ller.save.json");
    EXPECT_EQ(earlierSaveFileName(learner("Anne-Marie Lee")), "anne%2Dmarie-lee.save.json");
    EXPECT_EQ(earlierSaveFileName(learner("Pat Lee")), "pat-lee.save.json");
}

}  // namespace
}  // namespace player
