// Newton's basins strip at 1000 px wide: x^3 - 2x + 2 on [-2; 2], whose
// cycle band runs every start there to the cap, computed as the
// comparison's worker does it and then painted under the plot of f, as the
// window paints it. Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/bench_application.h"
#include "core/expr/parser.h"
#include "solve/basins.h"
#include "ui/compare/comparison_plots.h"

namespace {

void BM_Basins_Compute(benchmark::State& state) {
    const expr::Program program = expr::compile("x^3-2*x+2");
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(compare::newtonBasins(program, 0, -2, 2, 0.0001, width).roots.size());
    state.SetLabel("x^3-2*x+2 on [-2; 2], one start per pixel");
}

void BM_Basins_ComputeAndDraw(benchmark::State& state) {
    BenchApplication();
    const expr::Program program = expr::compile("x^3-2*x+2");
    const int width = static_cast<int>(state.range(0));
    QImage image(width + 80, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ComparisonPicture picture;
        picture.comparison.problem.program = std::make_shared<const expr::Program>(program);
        picture.comparison.problem.a = -2;
        picture.comparison.problem.b = 2;
        picture.samples = sampleComparisonFunction(program, 0, -2, 2);
        picture.basins = compare::newtonBasins(program, 0, -2, 2, 0.0001, width);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintRootsPlot(painter, QRectF(image.rect()), picture, ',');
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("the plot of f with the strip, 1000 px");
}

}  // namespace

BENCHMARK(BM_Basins_Compute)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Basins_ComputeAndDraw)->Arg(1000)->Unit(benchmark::kMillisecond);
