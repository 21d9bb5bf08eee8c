/*
 * Starts rownania-plot as a child process and waits for it, in two ways. RunPlotProgram passes the
 * file name, separator and interval as arguments and streams the samples through a pipe to the
 * child's standard input, one "x y" line each in C's %a form. RunReportProgram passes everything
 * as arguments and opens no pipe. Both map how the child ended: exit codes 0, kExitPlotCannotWrite
 * and kExitOutOfMemory pass through, any other exit code or a signal becomes kExitPlotFailed, and
 * a child that cannot start gives kExitPlotUnavailable.
 */
#include "app/plot_process.h"

#include "app/out_of_memory.h"
#include "platform/helper_program.h"
#include "platform/system_reason.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <vector>

extern char** environ;

namespace {

// %a writes the double's exact binary value, so strtod on the reading side gets the same number
// back; 64 characters hold any double in this form.
std::string hexFloat(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

void report(const std::string& what) { std::fprintf(stderr, "rownania-cli: %s\n", what.c_str()); }

// Writes everything, as long as the reader takes it.
bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    // Loops because write on a pipe may take only part of the text; EINTR retries, and any other
    // error, such as EPIPE after the child closed its end, returns false.
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::string FindPlotProgram() { return FindHelperProgram("rownania-plot"); }

int RunPlotProgram(const std::string& program, const PlotRequest& request) {
    int channel[2];
    // O_CLOEXEC keeps both ends out of the child except through the dup2 below, whose copy is
    // inherited; the write end never reaches the child, so it sees end of file once this process
    // closes it.
    if (pipe2(channel, O_CLOEXEC) != 0) {
        report(std::string("nie można uruchomić rysowania wykresu: ") + SystemReason(errno));
        return kExitPlotUnavailable;
    }
    const std::string separator(1, request.separator);
    const std::string a = hexFloat(request.a), b = hexFloat(request.b);
    // Program, file, separator, a and b: the five arguments that rownania-plot's plain form checks
    // for with argc == 5.
    char* const argv[] = {const_cast<char*>(program.c_str()),   const_cast<char*>(request.fileName.c_str()),
                          const_cast<char*>(separator.c_str()), const_cast<char*>(a.c_str()),
                          const_cast<char*>(b.c_str()),         nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[0], STDIN_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The read end is the child's now; closing this copy leaves the child as its only reader.
    close(channel[0]);
    if (spawned != 0) {
        close(channel[1]);
        report("nie można uruchomić " + program + ": " + SystemReason(spawned));
        return kExitPlotUnavailable;
    }

    // All samples are formatted first and then sent with a single writeAll.
    std::string samples;
    for (const PlotSample& sample : request.samples)
        samples += hexFloat(sample.x) + ' ' + hexFloat(sample.y) + '\n';
    // A plotting program that ends early closes the pipe: that is its own
    // failure, reported by its exit status, not a reason to end this one.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    // SIGPIPE is ignored only around the write, and the previous action is restored afterwards, so
    // the caller's own signal setup is left as it was.
    sigaction(SIGPIPE, &ignore, &previous);
    writeAll(channel[1], samples);
    // Closing the write end gives the child end of file, which ends its reading of the samples;
    // without it the child would keep waiting and so would the waitpid below.
    close(channel[1]);
    sigaction(SIGPIPE, &previous, nullptr);

    int status = 0;
    // waitpid is retried when a signal interrupts it; any other error gives up without the child's
    // status.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            report(std::string("rysowanie wykresu: ") + SystemReason(errno));
            return kExitPlotFailed;
        }
    }
    if (WIFEXITED(status)) {
        const int code = WEXITSTATUS(status);
        // These codes pass through so the caller can tell an unwritable file and exhausted memory
        // apart from other failures; every other code, usage errors included, becomes
        // kExitPlotFailed.
        if (code == 0 || code == kExitPlotCannotWrite || code == kExitOutOfMemory) return code;
        return kExitPlotFailed;
    }
    report("rysowanie wykresu przerwane sygnałem " + std::to_string(WTERMSIG(status)));
    return kExitPlotFailed;
}

int RunReportProgram(const std::string& program, const ReportRequest& request) {
    const std::string separator(1, request.separator);
    // The mode follows `methods`: empty gives --report with EPS as the last fixed argument,
    // otherwise --comparison-report with the method keys added as argv[9].
    std::vector<std::string> args = {
        program,          request.methods.empty() ? "--report" : "--comparison-report",
        request.fileName, separator,
        request.function, request.p,
        request.a,        request.b,
        request.eps};
    if (!request.methods.empty()) args.push_back(request.methods);
    if (request.worksheet) args.emplace_back("--worksheet");
    // Settings go last and only for a comparison: DrawComparisonReport reads options from index
    // 10, while DrawReport accepts nothing after EPS but --worksheet.
    if (!request.methods.empty()) args.insert(args.end(), request.settings.begin(), request.settings.end());
    std::vector<char*> argv;
    // arg.data() gives writable pointers into `args`, which stays alive until the child has been
    // waited for.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // No file actions: the child inherits this process's standard streams, so its messages reach
    // the same stderr.
    const int spawned = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) {
        report("nie można uruchomić " + program + ": " + SystemReason(spawned));
        return kExitPlotUnavailable;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            report(std::string("rysowanie raportu: ") + SystemReason(errno));
            return kExitPlotFailed;
        }
    }
    if (WIFEXITED(status)) {
        const int code = WEXITSTATUS(status);
        if (code == 0 || code == kExitPlotCannotWrite || code == kExitOutOfMemory) return code;
        return kExitPlotFailed;
    }
    report("rysowanie raportu przerwane sygnałem " + std::to_string(WTERMSIG(status)));
    return kExitPlotFailed;
}
