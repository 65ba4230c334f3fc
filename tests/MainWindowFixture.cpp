#include "MainWindowFixture.h"

#include "ui/PaintBox.h"
#include "ui/Unit1.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QTest>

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
    forms = std::make_unique<ApplicationForms>();
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
}

void MainWindowTest::TearDown()
{
    forms.reset();
    SetMessageHandler({});
    SetFileDialogHandler({});
}

TForm1& MainWindowTest::Window() const { return *Form1; }

void MainWindowTest::ClickCell(int x, int y, Qt::MouseButton button)
{
    const int s = Window().CellSize;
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

