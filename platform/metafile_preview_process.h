#pragma once
// The preview of a Windows metafile, drawn by a separate program of ours
// (rownania-wmf-preview, which links libwmf), as desktop thumbnailers do:
// a hostile metafile can keep libwmf busy for minutes or make it allocate
// gigabytes, and no such file may stall, swell or outlive the window. The
// program runs under CPU-time and memory limits, gets the metafile on its
// standard input and hands back the picture through a pipe; it is killed
// when a newer selection replaces it, when it runs too long, and when its
// owner goes away.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>

class QProcess;

// The preview program's limits: CPU seconds (it is killed past them), its
// address space, and the wall-clock time it may take all in all.
inline constexpr int kPreviewCpuSeconds = 2;
inline constexpr qint64 kPreviewMemoryBytes = 256LL * 1024 * 1024;
// AddressSanitizer reserves terabytes of address space for its shadow, so
// a sanitizer build can run the preview program without its memory limit
// only (the CPU-time limit stays).
#ifdef ROWNANIA_PREVIEW_WITHOUT_MEMORY_LIMIT
inline constexpr bool kPreviewMemoryLimited = false;
#else
inline constexpr bool kPreviewMemoryLimited = true;
#endif
inline constexpr int kPreviewWallMilliseconds = 10000;

class MetafilePreviewProcess : public QObject {
    Q_OBJECT
public:
    explicit MetafilePreviewProcess(QObject* parent = nullptr);
    ~MetafilePreviewProcess() override;

    // Starts drawing `metafile` to fit `box` and returns at once; a drawing
    // still running is killed first. finished() follows, also when the
    // program cannot be started.
    void start(const QByteArray& metafile, QSize box);

    // Kills a running drawing; no finished() follows for it.
    void stop();

    bool isRunning() const { return process_ != nullptr; }
    // The running program's process id, 0 when none runs.
    qint64 processId() const;

    // The preview program: found beside the window's own file or in the
    // helper folder, unless set here (tests set the one they built).
    static QString program();
    static void setProgram(const QString& program);

signals:
    // The drawn picture, or a null image when the program failed, was
    // killed at a limit or could not be started.
    void finished(const QImage& picture);

private:
    void release();

    QProcess* process_ = nullptr;
    QTimer deadline_;
};
