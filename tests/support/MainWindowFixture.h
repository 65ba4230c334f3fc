// The six windows as the program creates them, with messages recorded instead of
// shown, and helpers that drive the main window the way a user does.
#pragma once

#include "tests/support/BoxPictures.h"
#include "tests/support/Patience.h"
#include "ui/Forms.h"
#include "platform/MessageBox.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TForm1;

// A path as a file dialog's answer gives it.
inline QString Name(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

struct ShownMessage {
    bool error = false;
    QString text;
};

// The question asked before solutions are discarded, and whether it offered Save.
struct AskedQuestion {
    QString text;
    bool canSave = false;
};

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TForm1& Window() const;
    // Left-clicks the grid cell (x, y) with the real mouse events.
    void ClickCell(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    // Clicks every box cell of a text picture ('#' a box cell), starting at the
    // grid's top-left cell.
    void DrawBox(const std::string& picture);
    // Runs the event loop until the search ends (or the time runs out).
    bool WaitForSearchEnd(int timeoutMs = kPatienceMilliseconds);
    // Chooses the set of pieces with this many squares in the options window.
    void ChooseSet(int pieceSize);
    // Starts a search that stores packings now and then for a very long time (the
    // hexominoes in MirrorSymmetricHexominoBox()), and waits for its first.
    void StartLongSearch();
    // Searches the 20 x 3 pentomino strip to its end (8 packings) and forgets the
    // final message.
    void Solve20x3();
    // Closes the six windows without a question and creates them again, as a new
    // run of the program with the settings the last one left.
    void ReopenWindows();
    // After the set is changed the search is forgotten: no packer, nothing
    // shown, and the scroll bar and the counter back at 1.
    void ExpectSearchForgotten() const;

    std::vector<ShownMessage> messages;
    // Answers for the coming file dialogs, in order: a name, or an empty text to
    // cancel. A dialog with no answer left is cancelled.
    std::deque<QString> dialogAnswers;
    int dialogsShown = 0;
    std::vector<AskedQuestion> questions;
    // Answers for the coming questions before solutions are discarded, in order;
    // with none left, Discard, so that a command goes on as it did before it asked.
    std::deque<DiscardAnswer> questionAnswers;
    // Answers for Export Picture's question of the cell size, in order (nothing
    // cancels); with none left, the size offered.
    std::deque<std::optional<std::int32_t>> cellSizeAnswers;
    int cellSizesAsked = 0;

private:
    std::unique_ptr<ApplicationForms> forms;
};

