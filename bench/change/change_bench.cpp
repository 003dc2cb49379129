// What one change of the slider costs: the reading with both captions, the
// bar's geometry, and a whole HScroll1_Change on the real offscreen window.

#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QWindow>

#include "mixture_bar.h"
#include "octane_reading.h"
#include "tarvelin_handlers.h"
#include "tarvelin_window.h"

namespace {

std::atomic<long> allocations{0};

// Heap allocations per iteration, as a counter beside the time.
void countAllocations(benchmark::State& state, long before)
{
    state.counters["allocs"] = benchmark::Counter(
        double(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void readingWithBothCaptions(benchmark::State& state)
{
    std::int16_t value = 0;
    const long before = allocations.load();
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        const OctaneReading reading = ComputeOctaneReading(value, 100);
        benchmark::DoNotOptimize(OctaneNumberCaption(reading));
        benchmark::DoNotOptimize(RatioCaption(reading));
        value = static_cast<std::int16_t>((value + 1) % 101);
    }
    countAllocations(state, before);
}
BENCHMARK(readingWithBothCaptions);

void barSplitWithBothLayouts(benchmark::State& state)
{
    double ratio = 0.0;
    const long before = allocations.load();
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        const double split = BarSplit(4335.0F, ratio);
        benchmark::DoNotOptimize(AllHeptaneBoxes(4335.0F, 735.0F));
        benchmark::DoNotOptimize(RatioBoxes(4335.0F, 735.0F, split));
        ratio = ratio >= 1.0 ? 0.0 : ratio + 0.01;
    }
    countAllocations(state, before);
}
BENCHMARK(barSplitWithBothLayouts);

// The handler alone, then with the picture box repainting itself from its image.
void wholeChangeOnTheWindow(benchmark::State& state)
{
    TarvelinWindow window;
    window.load();
    window.show();
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    auto* slider = window.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    auto* picture = window.findChild<QWidget*>(QStringLiteral("Picture1"));
    const bool repaint = state.range(0) != 0;
    slider->blockSignals(true); // the handler runs below, once per iteration
    int value = 0;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark loop
        value = (value + 1) % 101;
        slider->setValue(value);
        HScroll1_Change(window);
        if (repaint)
            picture->repaint();
    }
    state.SetLabel(repaint ? "with repaint" : "handler only");
}
BENCHMARK(wholeChangeOnTheWindow)->Arg(0)->Arg(1);

} // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

// GCC 14 takes free() inside a replaced operator delete for a mismatch with
// the operator new above, though that new got the block from malloc().
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
#pragma GCC diagnostic pop

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char name[] = "change_bench";
    static char* qtArgv[] = {name, nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
