// The whole pentomino search of a 6 x 10 and of a 10 x 6 box through the main
// window, from Find to the final message and the last repaint, with the grid, the
// scroll bar and the counter following the search as the window shows it. Runs
// under the offscreen platform unless told otherwise.
#include "engine/search/QuiloPacker.h"
#include "platform/MessageBox.h"
#include "ui/Forms.h"
#include "ui/mainwindow/Unit1.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void WindowSearch(benchmark::State& state, int columns, int rows)
{
    SetMessageHandler([](MessageKind, const QString&) {});
    for (auto _ : state) {
        state.PauseTiming();
        ApplicationForms forms;
        Form1->show();
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                Form1->EditBoxCell(x * 15 + 7, y * 15 + 7, Qt::LeftButton);
            }
        }
        state.ResumeTiming();
        Form1->SpeedButton1Click();
        while (Form1->Searching == 1) {
            QApplication::processEvents(QEventLoop::AllEvents);
        }
        // What the last turn asked to be repainted.
        QApplication::processEvents(QEventLoop::AllEvents);
        state.counters["solutions"] = Form1->FoundCount;
    }
    SetMessageHandler({});
}

} // namespace

BENCHMARK_CAPTURE(WindowSearch, 6x10, 6, 10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(WindowSearch, 10x6, 10, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // The window starts as for a new user, whatever the user running this keeps.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
