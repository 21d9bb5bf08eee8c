// rownania-cli's command as a library: what a front end without files sees,
// what it hands to one with files, and runs one after another in the same
// process, as the browser's module makes them.
#include "solve/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Captured {
    CommandOutcome outcome;
    std::string out, err;
};

// A FILE over a growing buffer, read back as a string.
class Buffer {
public:
    Buffer() : file_(open_memstream(&data_, &size_)) {}
    ~Buffer() {
        std::fclose(file_);
        std::free(data_);
    }
    std::FILE* file() const { return file_; }
    std::string text() {
        std::fflush(file_);
        return {data_, size_};
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

Captured run(const std::vector<std::string>& arguments, CommandFiles* files = nullptr) {
    Buffer out, err;
    Captured captured;
    captured.outcome = RunCommandLine(arguments, out.file(), err.file(), files);
    captured.out = out.text();
    captured.err = err.text();
    return captured;
}

class RecordingFiles : public CommandFiles {
public:
    bool plotNameAccepted(const std::string& name) const override { return name.ends_with(".svg"); }
    bool reportNameAccepted(const std::string& name) const override { return name.ends_with(".pdf"); }
    int writePlot(const std::string& fileName, char, double a, double b,
                  const std::vector<std::pair<double, double>>& samples) override {
        plots.push_back(fileName);
        plotA = a;
        plotB = b;
        plotSamples = samples.size();
        return 0;
    }
    int writeReport(const CommandReport& report) override {
        reports.push_back(report);
        return 73;
    }
    std::vector<std::string> plots;
    double plotA = 0, plotB = 0;
    std::size_t plotSamples = 0;
    std::vector<CommandReport> reports;
};

TEST(CommandLine, WithoutFilesPlotAndReportAreUnknownOptions) {
    for (const char* option : {"--plot", "--report"}) {
        const Captured run1 = run({option, "x.svg"});
        EXPECT_EQ(run1.outcome.exitCode, kExitUsage) << option;
        EXPECT_EQ(run1.err,
                  std::string("rownania-cli: nieznana opcja ") + option + "\n(--help opisuje opcje)\n");
        EXPECT_EQ(run1.out, "");
    }
}

// The math library's reports are counted per run: a second run in the same
// process says what the first said, not twice as much.
TEST(CommandLine, RunsOneAfterAnotherAreAlike) {
    const std::vector<std::string> overflow = {"--function", "3", "--a", "700", "--b", "800"};
    const Captured first = run(overflow);
    const Captured between = run({"--p", "0"});
    const Captured second = run(overflow);
    EXPECT_NE(first.err.find("exp: OVERFLOW error"), std::string::npos) << first.err;
    EXPECT_EQ(between.err, "");
    EXPECT_EQ(between.outcome.exitCode, kExitFault);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);
    EXPECT_EQ(first.outcome.exitCode, second.outcome.exitCode);
    // a typed function does not stay behind for the built-in one
    const Captured typed = run({"--function", "x-2"});
    const Captured builtIn = run({});
    EXPECT_NE(typed.out, builtIn.out);
    EXPECT_EQ(builtIn.out.rfind("bisection\tMiejsce zerowe = 1,74615478515625\t", 0), 0u) << builtIn.out;
}

TEST(CommandLine, SamplesComeBackWithTheRows) {
    const Captured plain = run({"--p", "2"});
    EXPECT_FALSE(plain.outcome.samples.empty());
    EXPECT_EQ(plain.out.find("sample\t"), std::string::npos);
    const Captured listed = run({"--p", "2", "--samples"});
    std::size_t lines = 0;
    for (std::size_t at = listed.out.find("sample\t"); at != std::string::npos;
         at = listed.out.find("sample\t", at + 1))
        ++lines;
    EXPECT_EQ(lines, plain.outcome.samples.size());
    EXPECT_TRUE(run({"--method", "all", "--table"}).outcome.samples.empty());
}

TEST(CommandLine, FilesGetWhatTheProgramDraws) {
    RecordingFiles files;
    const Captured plotted = run({"--a", "4", "--b", "1", "--plot", "w.svg"}, &files);
    ASSERT_EQ(files.plots, std::vector<std::string>{"w.svg"});
    EXPECT_EQ(plotted.outcome.exitCode, 0);
    EXPECT_EQ(files.plotA, 1);  // put in order by the command
    EXPECT_EQ(files.plotB, 4);
    EXPECT_EQ(files.plotSamples, plotted.outcome.samples.size());
    EXPECT_EQ(run({"--plot", "w.txt"}, &files).outcome.exitCode, kExitUsage);

    // the report's failure is the command's; the comparison names its methods
    const Captured reported =
        run({"--function", "x^2-2", "--method", "secant,halley", "--x0", "1", "--report", "r.pdf"}, &files);
    EXPECT_EQ(reported.outcome.exitCode, 73);
    ASSERT_EQ(files.reports.size(), 1u);
    EXPECT_EQ(files.reports[0].function, "x^2-2");
    EXPECT_EQ(files.reports[0].methods, "secant,halley");
    EXPECT_EQ(files.reports[0].settings, (std::vector<std::string>{"--x0", "1"}));
    // a rejected number draws nothing
    EXPECT_EQ(run({"--eps", "abc", "--report", "r.pdf"}, &files).outcome.exitCode, kExitBadNumber);
    EXPECT_EQ(files.reports.size(), 1u);
}

}  // namespace
