/*
 * Runs the preview helper as a child QProcess under resource limits, writes the metafile to its
 * standard input and turns its standard output into a QImage through DecodePreviewPicture. At most
 * one process is current, held in process_; start stops the one before, and each handler compares
 * its process with process_, so signals of a replaced process are ignored. A run ends in release,
 * which follows finished or a failed start and emits finished, or in stop, which emits nothing;
 * both clear process_, stop the deadline, disconnect and delete the process later.
 */
#include "platform/metafile_preview_process.h"

#include "platform/helper_program.h"
#include "platform/preview_picture.h"

#include <QFile>
#include <QProcess>

#include <sys/resource.h>

namespace {

// An empty text means no override is set.
QString& programOverride() {
    static QString program;
    return program;
}

// Runs in the child between fork and exec: only system calls here.
void limitPreviewProgram() {
    // With kPreviewCpuSeconds 2, the soft limit is reached at 2 s of CPU time and the hard one at
    // 3 s.
    const rlimit cpu{rlim_t(kPreviewCpuSeconds), rlim_t(kPreviewCpuSeconds + 1)};  // SIGXCPU, then SIGKILL
    const rlimit memory{rlim_t(kPreviewMemoryBytes), rlim_t(kPreviewMemoryBytes)};
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CPU, &cpu);
    if (kPreviewMemoryLimited) ::setrlimit(RLIMIT_AS, &memory);
    ::setrlimit(RLIMIT_CORE, &none);   // a program killed at its limit leaves no core file
    ::setrlimit(RLIMIT_FSIZE, &none);  // it writes no file, only its pipe
}

}  // namespace

MetafilePreviewProcess::MetafilePreviewProcess(QObject* parent) : QObject(parent) {
    deadline_.setSingleShot(true);
    // The kill alone is enough: the process's finished signal then reaches release through the
    // handler below.
    connect(&deadline_, &QTimer::timeout, this, [this] {
        if (process_) process_->kill();  // finished() follows from the process's own end
    });
}

MetafilePreviewProcess::~MetafilePreviewProcess() { stop(); }

QString MetafilePreviewProcess::program() {
    if (!programOverride().isEmpty()) return programOverride();
    // The search runs once per program run; the override is still checked first on every call.
    static const QString found = QFile::decodeName(FindHelperProgram("rownania-wmf-preview").c_str());
    return found;
}

void MetafilePreviewProcess::setProgram(const QString& program) { programOverride() = program; }

qint64 MetafilePreviewProcess::processId() const { return process_ ? process_->processId() : 0; }

void MetafilePreviewProcess::start(const QByteArray& metafile, QSize box) {
    stop();
    const QString executable = program();
    if (executable.isEmpty()) {
        // Queued, so that finished arrives after start returns, as it does for a started process.
        QMetaObject::invokeMethod(
            this, [this] { emit finished(QImage()); }, Qt::QueuedConnection);
        return;
    }
    auto* process = new QProcess(this);
    process_ = process;
    process->setProgram(executable);
    process->setArguments({QString::number(box.width()), QString::number(box.height())});
    process->setStandardErrorFile(QProcess::nullDevice());
    process->setChildProcessModifier(limitPreviewProgram);
    const qsizetype maxBytes = PreviewPictureMaxBytes(box);
    connect(process, &QProcess::readyReadStandardOutput, this, [process, maxBytes] {
        // A kill here makes finished report an abnormal exit, so the result is a null image.
        if (process->bytesAvailable() > maxBytes) process->kill();  // more than any picture of the box
    });
    connect(process, &QProcess::finished, this, [this, process, box](int code, QProcess::ExitStatus status) {
        if (process != process_) return;
        QImage picture;
        if (status == QProcess::NormalExit && code == 0)
            picture = DecodePreviewPicture(process->readAllStandardOutput(), box);
        release();
        emit finished(picture);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Only a failed start is handled here: in that case Qt emits no finished, while the other
        // errors are followed by finished.
        if (process != process_ || error != QProcess::FailedToStart) return;
        release();
        emit finished(QImage());
    });
    // Started before the process, so the deadline also covers its start.
    deadline_.start(kPreviewWallMilliseconds);
    process->start(QIODevice::ReadWrite);
    // A start that failed at once has already run release, which cleared process_; nothing is then
    // written.
    if (process_ == process) {
        process->write(metafile);
        process->closeWriteChannel();
    }
}

void MetafilePreviewProcess::stop() {
    if (!process_) return;
    QProcess* process = process_;
    process_ = nullptr;
    deadline_.stop();
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        // Waits at most 2000 ms.
        process->waitForFinished(2000);  // SIGKILL: reaped at once
    }
    // Deleted later, because stop may run inside one of the process's own signals.
    process->deleteLater();
}

void MetafilePreviewProcess::release() {
    // Assumes process_ is set; its callers have checked that their process is process_.
    QProcess* process = process_;
    process_ = nullptr;
    deadline_.stop();
    process->disconnect(this);
    process->deleteLater();
}
