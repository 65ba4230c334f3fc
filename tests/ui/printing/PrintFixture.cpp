/*
 * Puts a test printer and a scripted print dialog behind the main window, and supplies the
 * searches and setup fields the printing tests work on. The dialog reads `copies` and `cancel`
 * when it is asked, so a test sets them before it triggers a command. Preview checks run inside
 * the modal window's own event loop and are handed in as a function.
 */
#include "tests/ui/printing/PrintFixture.h"

#include "engine/search/QuiloPacker.h"
#include "model/BoxPicture.h"
#include "model/Polyominoes.h"
#include "model/QuiloPattern.h"
#include "platform/PrintDialog.h"
#include "ui/mainwindow/Unit1.h"
#include "ui/printing/Unit5.h"
#include "ui/printing/Unit6.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

void PrintTest::SetUp()
{
    MainWindowTest::SetUp();
    auto device = std::make_unique<TestPrinter>();
    // The window owns the printer from here on; the fixture keeps a plain pointer to read the
    // documents.
    printer = device.get();
    Window().SetPrinter(std::move(device));
    SetPrintDialogHandler([this](Printer& chosen) {
        ++dialogs;
        chosen.SetCopies(copies);
        return !cancel;
    });
}

void PrintTest::TearDown()
{
    // The handler captures this fixture, so it goes before the base is torn down.
    SetPrintDialogHandler({});
    MainWindowTest::TearDown();
}

bool PrintTest::WithPreviewOpen(const std::function<void(TForm5& preview)>& whileOpen)
{
    bool fired = false;
    bool opened = false;
    // Queued before the command, because trigger() does not return while the modal preview is
    // open. Another modal window, such as a message, is closed without running `whileOpen`.
    QTimer::singleShot(0, [&] {
        fired = true;
        QWidget* open = QApplication::activeModalWidget();
        if (open == nullptr) {
            return;
        }
        if (open == Form5 && QTest::qWaitForWindowExposed(Form5, kPatienceMilliseconds)) {
            opened = true;
            whileOpen(*Form5);
        }
        open->close();
    });
    Window().PrintPreview1->trigger();
    // The timer must not outlive the command and find a later window open.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, kPatienceMilliseconds));
    return opened;
}

std::unique_ptr<QuiloPacker> PackerWithSolutions(const std::string& picture, int count)
{
    const Polyominoes pieces(5);
    const auto pattern = PatternFromPicture(picture, 60);
    auto packer = std::make_unique<QuiloPacker>(*pattern, pieces);
    while (packer->GetSolutionCount() < count && packer->Step(100) != -1) {
    }
    return packer;
}

QLineEdit* PageSetupField(int number)
{
    QLineEdit* fields[] = {Form6->Edit1, Form6->Edit2, Form6->Edit3, Form6->Edit4, Form6->Edit5, Form6->Edit6};
    return fields[number - 1];
}

std::vector<SolutionRecord> RecordsOf(const QuiloPacker& packer)
{
    std::vector<SolutionRecord> records;
    for (int k = 0; k < packer.GetSolutionCount(); ++k) {
        const int* record = packer.GetSolution(k);
        // A record holds two ints for each piece, so 24 for twelve pentominoes.
        records.emplace_back(record, record + 2 * packer.GetPieceCount());
    }
    return records;
}
