// The whole 6 x 10 pentomino search through the main window, from Find to the
// final message, with every solution shown on the grid, the scroll bar and the
// counter as it is found. Runs under the offscreen platform unless told otherwise.
#include "engine/QuiloPacker.h"
#include "ui/Forms.h"
#include "ui/Unit1.h"
#include "platform/MessageBox.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void WindowSearch6x10(benchmark::State& state)
{
    SetMessageHandler([](MessageKind, const QString&) {});
    for (auto _ : state) {
        state.PauseTiming();
        ApplicationForms forms;
        Form1->show();
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 6; ++x) {
                Form1->EditBoxCell(x * 15 + 7, y * 15 + 7, Qt::LeftButton);
            }
        }
        state.ResumeTiming();
        Form1->SpeedButton1Click();
        while (Form1->Searching == 1) {
            QApplication::processEvents(QEventLoop::AllEvents);
        }
        state.counters["solutions"] = Form1->FoundCount;
    }
    SetMessageHandler({});
}

} // namespace

BENCHMARK(WindowSearch6x10)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
