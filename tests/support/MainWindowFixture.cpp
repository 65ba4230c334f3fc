/*
 * Drives the real windows with mouse events while scripted handlers stand in for the message,
 * file, question and cell-size dialogs. Each handler records that it was called, and those that
 * need an answer take it from the front of a queue the test fills beforehand. The handlers hold a
 * pointer to the fixture, so SetUp installs them before the forms exist and TearDown removes them
 * after the forms are gone. Searches move on only while events are processed, so the helpers wait
 * on the window's own state instead of sleeping.
 */
#include "tests/support/MainWindowFixture.h"

#include "controls/Digitbox.h"
#include "engine/search/QuiloPacker.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "ui/widgets/PaintBox.h"
#include "ui/mainwindow/CellSizeDialog.h"
#include "ui/widgets/SpeedButton.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/pieceset/Unit2.h"

#include <QAction>
#include <QApplication>
#include <QRadioButton>
#include <QSettings>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

void MainWindowTest::SetUp()
{
    SetMessageHandler([this](MessageKind kind, const QString& text) {
        messages.push_back({kind == MessageKind::Error, text});
    });
    SetFileDialogHandler([this](const FileDialog&) -> std::optional<QString> {
        ++dialogsShown;
        QString answer;
        if (!dialogAnswers.empty()) {
            answer = dialogAnswers.front();
            dialogAnswers.pop_front();
        }
        if (answer.isEmpty()) {
            return std::nullopt;
        }
        return answer;
    });
    SetQuestionHandler([this](const QString& text, bool canSave) {
        questions.push_back({text, canSave});
        if (questionAnswers.empty()) {
            return DiscardAnswer::Discard;
        }
        const DiscardAnswer answer = questionAnswers.front();
        questionAnswers.pop_front();
        return answer;
    });
    // Every test starts as a new user, with nothing remembered.
    QSettings().clear();
    // Export Picture's question keeps the size it offers unless a test answers.
    SetCellSizeHandler([this](std::int32_t offered) -> std::optional<std::int32_t> {
        ++cellSizesAsked;
        // A queued std::nullopt means cancel, so the default depends on the queue being empty, not
        // on the answer's value. With 32 offered and nothing queued, the result is 32.
        if (cellSizeAnswers.empty()) {
            return offered;
        }
        const std::optional<std::int32_t> answer = cellSizeAnswers.front();
        cellSizeAnswers.pop_front();
        return answer;
    });
    forms = std::make_unique<ApplicationForms>();
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
}

void MainWindowTest::ReopenWindows()
{
    // Without this reset the assignment below would build the second set of windows while the
    // first still exists, since the new object is made before the old one is deleted.
    forms.reset();
    forms = std::make_unique<ApplicationForms>();
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1, kPatienceMilliseconds));
}

void MainWindowTest::TearDown()
{
    // The forms go first, so that whatever they ask or store while closing still meets the
    // handlers and is wiped with the settings.
    forms.reset();
    QSettings().clear();
    SetMessageHandler({});
    SetFileDialogHandler({});
    SetQuestionHandler({});
    SetCellSizeHandler({});
}

// Form1 is read at each call, so after ReopenWindows this gives the new window; a reference kept
// from before must not be used.
TForm1& MainWindowTest::Window() const { return *Form1; }

void MainWindowTest::ClickCell(int x, int y, Qt::MouseButton button)
{
    // The cell's middle, wherever the grid is zoomed and scrolled to.
    const int s = Window().CellSize;
    // With a CellSize of 20, cell (3, 2) is the 20 by 20 square at (60, 40) before ViewRect maps
    // it. Origin is taken off below because mouseClick wants a position relative to the widget.
    const QPoint middle = Window().PaintBox1->ViewRect(QRect(x * s, y * s, s, s)).center();
    QTest::mouseClick(Window().PaintBox1, button, Qt::NoModifier, middle - Window().PaintBox1->Origin());
}

void MainWindowTest::DrawBox(const std::string& picture)
{
    int x = 0;
    int y = 0;
    // Any character but '#' and a line break just moves one column on: "##\n.#" clicks (0, 0), (1,
    // 0) and (1, 1).
    for (char ch : picture) {
        if (ch == '\n') {
            ++y;
            x = 0;
            continue;
        }
        if (ch == '#') {
            ClickCell(x, y);
        }
        ++x;
    }
}

bool MainWindowTest::WaitForSearchEnd(int timeoutMs)
{
    // Returns true at once when no search is running, so a search that never started also counts
    // as ended.
    return QTest::qWaitFor([this] { return Window().Searching == 0; }, timeoutMs);
}


void MainWindowTest::ChooseSet(int pieceSize)
{
    QRadioButton* choice = pieceSize == 4 ? Form2->RadioButton1 : pieceSize == 5 ? Form2->RadioButton2
                                                                                 : Form2->RadioButton3;
    choice->setChecked(true);
    // The options window is modal and opens inside trigger(), so its closing is queued beforehand;
    // the timer fires once an event loop runs with that window active.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    Window().Polyominoes1->trigger();
}

void MainWindowTest::StartLongSearch()
{
    ChooseSet(6);
    DrawBox(MirrorSymmetricHexominoBox());
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
    // The test is "at least 1" because more packings may be stored between two looks at the count.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().FoundCount >= 1; }, kPatienceMilliseconds));
}

void MainWindowTest::Solve20x3()
{
    DrawBox(RectanglePicture(20, 3));
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());
    messages.clear();
}

void MainWindowTest::ExpectSearchForgotten() const
{
    EXPECT_EQ(Window().Packer, nullptr);
    EXPECT_EQ(Window().SolutionShown, 0);
    EXPECT_EQ(Window().ScrollBar1->maximum(), 1);
    EXPECT_EQ(Window().ScrollBar1->value(), 1);
    EXPECT_EQ(Window().DigitBox1->Value(), 1u);
}
