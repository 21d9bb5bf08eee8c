// Saves the sample chart (set up like the window's) as a metafile, for the
// checks that read it with other programs and for the picture in docs/.
//   metafile_sample <file>
#include "tests/sample_chart.h"
#include "ui/chart_export.h"
#include "wmf/metafile_header.h"

#include <QApplication>
#include <QChartView>

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: metafile_sample <file>\n";
        return 2;
    }
    try {
        auto chart = makeSampleChart();
        QApplication::processEvents();
        // As on a screen of 96 pixels per inch.
        saveChartAsMetafile(chart.get(), QString::fromLocal8Bit(argv[1]),
                            ScreenResolution{508, 285.75, 1920, 1080});
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
