/*
 * Stands in scripted handlers for the message, file, discard and cell size dialogs, so window
 * tests run with nobody to answer. The handlers record or count what they are asked, and those
 * that owe an answer take it from the front of a queue the test fills, falling back to a default
 * when it is empty. The helpers then drive the real window by clicks and menu actions, and wait on
 * its search fields while Qt's events run. SetUp has to come first, since the helpers reach the
 * window through Form1.
 */
#include "MainWindowFixture.h"

#include "controls/Digitbox.h"
#include "engine/search/QuiloPacker.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "ui/PaintBox.h"
#include "ui/CellSizeDialog.h"
#include "ui/SpeedButton.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QApplication>
#include <QRadioButton>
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
        // An empty queue and a queued empty name both end here and count as a cancelled dialog.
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
    // Export Picture's question keeps the size it offers unless a test answers.
    SetCellSizeHandler([this](std::int32_t offered) -> std::optional<std::int32_t> {
        ++cellSizesAsked;
        if (cellSizeAnswers.empty()) {
            return offered;
        }
        const std::optional<std::int32_t> answer = cellSizeAnswers.front();
        cellSizeAnswers.pop_front();
        return answer;
    });
    // Built after the handlers are set, so a question raised during construction is already
    // answered by the test.
    forms = std::make_unique<ApplicationForms>();
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
}

void MainWindowTest::TearDown()
{
    // The forms go first, while the handlers that capture this fixture can still answer them.
    forms.reset();
    SetMessageHandler({});
    SetFileDialogHandler({});
    SetQuestionHandler({});
    SetCellSizeHandler({});
}

TForm1& MainWindowTest::Window() const { return *Form1; }

void MainWindowTest::ClickCell(int x, int y, Qt::MouseButton button)
{
    const int s = Window().CellSize;
    // Aims at the middle of the cell: with a CellSize of 20, cell (2, 1) is clicked at (50, 30).
    QTest::mouseClick(Window().PaintBox1, button, Qt::NoModifier, QPoint(x * s + s / 2, y * s + s / 2));
}

void MainWindowTest::DrawBox(const std::string& picture)
{
    int x = 0;
    int y = 0;
    for (char ch : picture) {
        if (ch == '\n') {
            ++y;
            x = 0;
            continue;
        }
        // Characters other than '#' and the line break only move one column on, so "#.#" clicks
        // columns 0 and 2.
        if (ch == '#') {
            ClickCell(x, y);
        }
        ++x;
    }
}

bool MainWindowTest::WaitForSearchEnd(int timeoutMs)
{
    return QTest::qWaitFor([this] { return Window().Searching == 0; }, timeoutMs);
}


void MainWindowTest::ChooseSet(int pieceSize)
{
    QRadioButton* choice = pieceSize == 4 ? Form2->RadioButton1 : pieceSize == 5 ? Form2->RadioButton2
                                                                                 : Form2->RadioButton3;
    choice->setChecked(true);
    // Queued before the trigger, because a modal dialog holds up that call; the timer fires in the
    // dialog's own event loop and closes it.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    Window().Polyominoes1->trigger();
}

void MainWindowTest::StartLongSearch()
{
    ChooseSet(6);
    DrawBox(MirrorSymmetricHexominoBox());
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
    // Returns at the first solution counted, so the search may still be running.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().FoundCount >= 1; }, 60000));
}

void MainWindowTest::Solve20x3()
{
    DrawBox(RectanglePicture(20, 3));
    QTest::mouseClick(Window().SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(WaitForSearchEnd());
    // Drops what the search itself reported, so a test counts only later messages.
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
