#pragma once
// Drawing a Windows metafile for a preview, with libwmf. libwmf is
// unmaintained and some hostile files keep it busy for minutes or make it
// allocate gigabytes, so only the preview program (rownania-wmf-preview),
// which runs under CPU-time and memory limits, links this; the window never
// does.
#include <QByteArray>
#include <QImage>
#include <QSize>

// A Windows metafile (ours or another program's, placeable or not) drawn by
// libwmf and scaled to fit `box`; a null image when libwmf cannot draw it.
QImage renderWindowsMetafile(const QByteArray& bytes, QSize box);
