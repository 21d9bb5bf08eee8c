#pragma once
// The chart's context menu items "Zapisz wykres jako..." (the plot as SVG,
// PDF, PNG or Windows metafile, through a save dialog with those filters)
// and "Kopiuj wykres" (the plot to the clipboard as an image and as SVG).
// Installed on the window from outside; other items on the same menu stay
// beside them.
#include <QObject>
#include <memory>

#include "ui/chart_picture.h"

class FormatSaveDialog;
class QAction;
class QChartView;
class TFormularz;

class PlotExport : public QObject {
    Q_OBJECT
public:
    // Any widget that draws a plot: the main chart, the iteration plots, the
    // comparison's plots.
    explicit PlotExport(QWidget* chart);
    ~PlotExport() override;

    // The dialog of "Zapisz wykres jako..."; tests answer it instead of a user.
    FormatSaveDialog& saveDialog() { return *dialog_; }
    void setSaveDialog(std::unique_ptr<FormatSaveDialog> dialog);

    QAction* saveAction() const { return save_; }
    QAction* copyAction() const { return copy_; }

    // The two commands. saveAs throws as saveChartPicture does; the menu
    // runs both inside the event boundary.
    void saveAs();
    void copy();

    // The format of each of the dialog's file types, in its order.
    static PictureFormat formatOfType(int type);

private:
    QWidget* chart_;
    std::unique_ptr<FormatSaveDialog> dialog_;
    QAction* save_;
    QAction* copy_;
};

// Puts the two items on the window's chart and returns what runs them (it
// belongs to the chart).
PlotExport* installPlotExport(TFormularz& window);
