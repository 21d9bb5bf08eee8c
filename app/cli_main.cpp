// rownania-cli: the window's solve command without a window, for scripts,
// handouts and automated checks.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/out_of_memory.h"
#include "app/plot_process.h"
#include "platform/system_reason.h"
#include "solve/command_line.h"
#include "ui/picture_format.h"

namespace {

constexpr int kExitOutputError = 74;

// The system's reason of the first failed write of the rows: the rows are
// flushed before the plot is drawn, and the reason would be lost by the
// time the run ends.
int outputError = 0;

void flushRows() {
    errno = 0;
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && outputError == 0) outputError = errno;
}

// Output that did not reach its file (a full disk, a closed stdout) is a
// failure, not a result.
int finish(int code) {
    flushRows();
    if (std::ferror(stdout)) {
        std::fprintf(stderr, "rownania-cli: nie udało się zapisać wyników: %s\n",
                     outputError ? SystemReason(outputError).c_str() : "błąd zapisu");
        return kExitOutputError;
    }
    return code;
}

// The plot and the handout are drawn by the plotting program; its failures
// are reported on stderr.
class PlotProgramFiles : public CommandFiles {
public:
    bool plotNameAccepted(const std::string& fileName) const override {
        return pictureFormatOfFileName(fileName).has_value();
    }
    bool reportNameAccepted(const std::string& fileName) const override {
        return pictureFormatOfFileName(fileName) == PictureFormat::Pdf;
    }

    int writePlot(const std::string& fileName, char separator, double a, double b,
                  const std::vector<std::pair<double, double>>& samples) override {
        flushRows();  // the rows first
        const std::string program = FindPlotProgram();
        if (program.empty()) {
            std::fprintf(stderr, "rownania-cli: brak programu rownania-plot, który rysuje wykres\n");
            return kExitPlotUnavailable;
        }
        PlotRequest request{fileName, separator, a, b, {}};
        for (const auto& [x, y] : samples) request.samples.push_back({x, y});
        return RunPlotProgram(program, request);
    }

    // The plotting program runs the command again.
    int writeReport(const CommandReport& report) override {
        std::fflush(stdout);
        const std::string program = FindPlotProgram();
        if (program.empty()) {
            std::fprintf(stderr, "rownania-cli: brak programu rownania-plot, który rysuje raport\n");
            return kExitPlotUnavailable;
        }
        const TextViewOptions& options = report.options;
        return RunReportProgram(
            program, {report.fileName, options.separator, report.function, options.p, options.a, options.b,
                      options.eps, report.worksheet, report.methods, report.settings});
    }
};

int run(int argc, char** argv) {
    // Before anything is written: stderr may already lie beyond `ulimit -f`,
    // and a write there must fail, not end the program. So must a write to
    // a pipe whose reader is gone (`| head`): that is output lost, exit 74.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    PlotProgramFiles files;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return finish(RunCommandLine(arguments, stdout, stderr, &files).exitCode);
}

}  // namespace

int main(int argc, char** argv) { return RunWithinMemory(run, argc, argv); }
