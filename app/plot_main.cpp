// rownania-plot: the plot of `rownania-cli --plot`, drawn by the window's
// own chart on Qt's offscreen platform, so no display is needed.
//   rownania-plot FILE SEPARATOR A B < samples
//   rownania-plot --report FILE SEPARATOR FUNCTION P A B EPS [--worksheet]  (report_drawing.h)
//   rownania-plot --comparison-report FILE ... EPS METHODS [--worksheet]  (comparison_report_drawing.h)
// The samples come one to a line as "x y", both in C's hexadecimal float
// form, exactly as the solve command made them; A and B (the interval, for
// the axes when no sample can be drawn) likewise. Run by rownania-cli.
#include <QApplication>
#include <QChartView>
#include <QList>
#include <QPointF>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "app/comparison_report_drawing.h"
#include "app/out_of_memory.h"
#include "app/plot_process.h"
#include "app/report_drawing.h"
#include "app/saved_file_text.h"
#include "platform/file_errors.h"
#include "platform/safe_file.h"
#include "ui/chart_picture.h"
#include "ui/function_chart.h"
#include "wmf/metafile_header.h"

namespace {

constexpr int kExitUsage = 64;

std::optional<double> readDouble(const char* text) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0') return std::nullopt;
    return value;
}

std::optional<QList<QPointF>> readSamples(std::FILE* in) {
    QList<QPointF> samples;
    char line[256];
    while (std::fgets(line, sizeof line, in)) {
        char* end = nullptr;
        const double x = std::strtod(line, &end);
        if (end == line) return std::nullopt;
        char* yStart = end;
        const double y = std::strtod(yStart, &end);
        if (end == yStart || (*end != '\n' && *end != '\0')) return std::nullopt;
        samples.append(QPointF(x, y));
    }
    return samples;
}

int fail(int code, const std::string& what) {
    std::cerr << "rownania-cli: " << what << '\n';
    return code;
}

void quietQt() {
    // Qt's notes about the environment (no runtime folder, the offscreen
    // platform's limits) mean nothing to the user of a command line; its
    // errors still show.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toLocal8Bit().constData() << '\n';
    });
}

int plot(int argc, char** argv) {
    IgnoreFileSizeLimitSignal();  // beyond `ulimit -f` the write fails and says so
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::string(argv[1]) == "--report") {
        quietQt();
        int qtArgc = 1;
        QApplication application(qtArgc, argv);
        return DrawReport(argc, argv);
    }
    if (argc > 1 && std::string(argv[1]) == "--comparison-report") {
        quietQt();
        int qtArgc = 1;
        QApplication application(qtArgc, argv);
        return DrawComparisonReport(argc, argv);
    }
    if (argc != 5 || std::string(argv[2]).size() != 1)
        return fail(kExitUsage, "rownania-plot PLIK SEPARATOR A B < próbki");
    const std::string fileName = argv[1];
    const std::optional<PictureFormat> format = pictureFormatOfFileName(fileName);
    const std::optional<double> a = readDouble(argv[3]), b = readDouble(argv[4]);
    if (!format || !a || !b) return fail(kExitUsage, "rownania-plot: niepoprawne argumenty");
    const std::optional<QList<QPointF>> samples = readSamples(stdin);
    if (!samples) return fail(kExitPlotFailed, "niepoprawne próbki wykresu");
    // A name whose bytes are no text is refused, never written as another.
    const std::optional<QString> name = FileNameText(fileName);
    if (!name) return fail(kExitPlotCannotWrite, "nie zapisano wykresu: " + BadFileNameText(fileName));

    quietQt();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    try {
        const FunctionChart chart = createFunctionChart(argv[2][0]);
        std::unique_ptr<QChartView> view(chart.view);
        plotSamples(chart, *samples, *a, *b);
        QApplication::processEvents();
        // As on a screen of 96 pixels to the inch.
        saveChartPicture(view.get(), *name, *format, ScreenResolution{508, 285.75, 1920, 1080});
    } catch (const FileError& e) {
        return fail(kExitPlotCannotWrite, "nie zapisano wykresu: " + FileErrorText(e, fileName));
    } catch (const std::bad_alloc&) {
        throw;  // to the program's boundary
    } catch (const std::exception&) {
        return fail(kExitPlotFailed, "nie narysowano wykresu");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return RunWithinMemory(plot, argc, argv); }
