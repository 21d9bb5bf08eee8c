#pragma once
// The chart export behind "Zapisz Wykres": the chart as a placeable Windows
// metafile, whatever extension the chosen name has.
#include <QByteArray>
#include <QString>

class PictureSaveDialog;
class QWidget;
struct ScreenResolution;

// BitBtn2Click's work: asks `dialog` for a name and saves the chart there.
// Cancelling writes nothing. Returns whether a file was written. Throws as
// saveChartAsMetafile does.
bool saveChartWithDialog(QWidget* chart, PictureSaveDialog& dialog);

// The chart (the chart view) draws itself over its whole client rectangle
// into a metafile, which replaces the file `fileName` once it is written in
// full (written in place only where the folder is read-only and the file is
// not: see WriteFileSafely). A file that cannot be created throws
// FileCreateError ("Cannot create file <name>") and creates nothing; a
// failed write throws std::runtime_error and leaves an earlier file of that
// name as it was.
void saveChartAsMetafile(QWidget* chart, const QString& fileName);
// The same with the screen's resolution given instead of read from the
// screen the chart is on.
void saveChartAsMetafile(QWidget* chart, const QString& fileName, const ScreenResolution& screen);

// The file's bytes: the placeable header, sized from the chart and the
// screen's resolution, then the metafile.
QByteArray chartMetafile(QWidget* chart, const ScreenResolution& screen);

// The physical and pixel size of the screen the widget is on (the primary
// screen when it is on none).
ScreenResolution screenResolutionOf(const QWidget* widget);
