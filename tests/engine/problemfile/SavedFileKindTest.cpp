// Which saved file a name holds: by its ending, in any case, and otherwise by
// its first bytes, a JSON object for a problem file.
#include "tests/support/SolutionFileSupport.h"

#include "engine/problemfile/SavedFileKind.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

struct KindCase {
    const char* name;
    std::string file;     // its name in the folder
    std::string contents; // written to it, unless it is "<none>"
    SavedFileKind kind;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

class SavedFile : public testing::TestWithParam<KindCase> {};

TEST_P(SavedFile, IsToldByItsEndingOrItsFirstBytes)
{
    const KindCase& c = GetParam();
    const TempFolder folder;
    if (c.contents != "<none>") {
        std::ofstream(folder / c.file, std::ios::binary) << c.contents;
    }
    EXPECT_EQ(SavedFileKindOf((folder / c.file).string()), c.kind);
}

const std::string kCellCount123 = std::string("{\0\0\0", 4); // a solution file of a box of 123 cells

INSTANTIATE_TEST_SUITE_P(
    Names, SavedFile,
    testing::Values(KindCase{"ProblemFileEnding", "a.tlmx", "<none>", SavedFileKind::ProblemFile},
                    KindCase{"ProblemFileEndingInCapitals", "a.TLMX", "\x01\x02", SavedFileKind::ProblemFile},
                    KindCase{"SolutionFileEnding", "a.tlm", "{\"format\": 1}", SavedFileKind::SolutionFile},
                    KindCase{"JsonObject", "a.json", "{\"format\": \"tilmera-problem\"}", SavedFileKind::ProblemFile},
                    KindCase{"JsonAfterSpaceAndAMark", "a", "\xEF\xBB\xBF \n{\n  \"format\"", SavedFileKind::ProblemFile},
                    KindCase{"SolutionFileOf123Cells", "a", kCellCount123, SavedFileKind::SolutionFile},
                    KindCase{"BoxPicture", "a.txt", "###\n", SavedFileKind::SolutionFile},
                    KindCase{"Empty", "a", "", SavedFileKind::SolutionFile},
                    KindCase{"Missing", "a", "<none>", SavedFileKind::SolutionFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedFile, APipeIsNotWaitedOn)
{
    const TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    EXPECT_EQ(SavedFileKindOf((folder / "pipe").string()), SavedFileKind::SolutionFile);
}

} // namespace
