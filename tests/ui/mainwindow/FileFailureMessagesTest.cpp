// What the window says when a file cannot be written or read: the file's own
// error text first, as it stands and ended by a full stop, then the system's
// reason as a sentence of its own; and nothing is left in the folder. The faults
// are the system's own: names that are no file, a missing folder, and a limit on
// the size of files that stops the data part way as a full disk would.
#include "tests/support/MainWindowFixture.h"
#include "tests/support/SolutionFileSupport.h"

#include "ui/mainwindow/Unit1.h"

#include <QAction>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

struct FailureCase {
    const char* name;
    QAction* TForm1::*command;
    std::string file;                // in the test's folder
    std::optional<rlim_t> sizeLimit; // the largest file the command may write
    // "PATH" stands for the file's whole name, and "REASON" for the system's
    // words for `error`, in the language the program speaks them in.
    QString text;
    int error = 0;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FileFailureMessages : public MainWindowTest, public testing::WithParamInterface<FailureCase> {
protected:
    TempFolder folder;
};

TEST_P(FileFailureMessages, GiveTheFilesTextThenTheSystemsReason)
{
    const FailureCase& c = GetParam();
    Solve20x3();
    std::filesystem::create_directory(folder / "folder.tlm");
    std::filesystem::create_directory(folder / "folder.png");
    for (const char* pipe : {"pipe.tlm", "pipe.txt"}) {
        ASSERT_EQ(::mkfifo((folder / pipe).c_str(), 0644), 0);
    }
    const std::vector<std::string> before = folder.Files();

    dialogAnswers = {Name(folder / c.file)};
    {
        std::optional<FileSizeLimit> limit;
        if (c.sizeLimit) {
            limit.emplace(*c.sizeLimit);
        }
        (Window().*c.command)->trigger();
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].error);
    QString text = c.text;
    text.replace(QStringLiteral("PATH"), Name(folder / c.file));
    text.replace(QStringLiteral("REASON"), QString::fromUtf8(std::strerror(c.error)));
    EXPECT_EQ(messages[0].text, text);
    EXPECT_EQ(folder.Files(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FileFailureMessages,
    testing::Values(
        FailureCase{"SaveAsOverAFolder", &TForm1::SaveAs1, "folder.tlm", {}, "Cannot create file PATH.\nREASON.", EISDIR},
        FailureCase{"SaveAsOverAPipe", &TForm1::SaveAs1, "pipe.tlm", {}, "Cannot create file PATH.\nNot a file."},
        FailureCase{"SaveAsIntoAMissingFolder", &TForm1::SaveAs1, "missing/x.tlm", {},
                    "Cannot create file PATH.\nREASON.", ENOENT},
        // The solution file of the strip has 2624 bytes.
        FailureCase{"SaveAsStoppedPartWay", &TForm1::SaveAs1, "big.tlm", 1000, "Stream write error.\nREASON.", EFBIG},
        FailureCase{"OpenAPipe", &TForm1::Open1, "pipe.tlm", {}, "Cannot open file PATH.\nNot a file."},
        FailureCase{"OpenAMissingFile", &TForm1::Open1, "none.tlm", {}, "Cannot open file PATH.\nNo such file."},
        FailureCase{"ExportOverAFolder", &TForm1::ExportPicture1, "folder.png", {}, "Cannot create file PATH.\nREASON.",
                    EISDIR},
        // The picture of the strip has some 700 bytes.
        FailureCase{"ExportStoppedPartWay", &TForm1::ExportPicture1, "big.png", 100, "Cannot write file PATH.\nREASON.",
                    EFBIG},
        FailureCase{"SaveBoxPictureOverAPipe", &TForm1::SaveBoxPicture1, "pipe.txt", {},
                    "Cannot create file PATH.\nNot a file."},
        // The box picture of the strip has three lines of 20 cells.
        FailureCase{"SaveBoxPictureStoppedPartWay", &TForm1::SaveBoxPicture1, "big.txt", 10,
                    "Stream write error.\nREASON.", EFBIG}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
