// The six windows with the test printer in place of the system's and the print
// dialog answered by the test, and helpers that make searches with a chosen
// number of stored solutions and drive the modal preview.
#pragma once

#include "tests/support/MainWindowFixture.h"
#include "tests/ui/printing/TestPrinter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QuiloPacker;
class TForm5;

class PrintTest : public MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the preview from the menu, runs `whileOpen` once it shows and closes
    // it again. Returns false when the command did not open it.
    bool WithPreviewOpen(const std::function<void(TForm5& preview)>& whileOpen);

    TestPrinter* printer = nullptr;
    // How the print dialog answers, and how often it was asked.
    std::int32_t copies = 1;
    bool cancel = false;
    int dialogs = 0;
};

// A search of `picture` (pentominoes) stepped until it has stored `count`
// solutions, or has ended.
std::unique_ptr<QuiloPacker> PackerWithSolutions(const std::string& picture, int count);

// The page setup field with the given number, 1 to 6.
QLineEdit* PageSetupField(int number);

using SolutionRecord = std::vector<int>;
std::vector<SolutionRecord> RecordsOf(const QuiloPacker& packer);
