/*
 * Puts save and copy items on a plot widget's context menu. The constructor builds a save dialog
 * with one file type per entry of kPictureFormats, in that order, so the type index the dialog
 * returns maps back to a format through formatOfType. Each action runs its command inside
 * events::HandleEvent. The object is a child of the chart and is deleted with it; it owns its
 * dialog.
 */
#include "ui/plot_export.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QClipboard>

#include "platform/event_boundary.h"
#include "platform/format_save_dialog.h"
#include "ui/chart_export.h"
#include "ui/formularz.h"
#include "wmf/metafile_header.h"

namespace {

// Extensions come from the table and labels from the switch, so the dialog lists types in exactly
// kPictureFormats' order.
std::unique_ptr<FormatSaveDialog> makeDialog(QWidget* parent) {
    std::vector<FormatSaveDialog::FileType> types;
    for (const PictureFormatName& name : kPictureFormats) {
        const QString extension = QString::fromLatin1(name.extension.data(), name.extension.size());
        switch (name.format) {
            case PictureFormat::Svg:
                types.push_back({QStringLiteral("Obraz SVG"), extension});
                break;
            case PictureFormat::Pdf:
                types.push_back({QStringLiteral("Dokument PDF"), extension});
                break;
            case PictureFormat::Png:
                types.push_back({QStringLiteral("Obraz PNG"), extension});
                break;
            case PictureFormat::Wmf:
                types.push_back({QStringLiteral("Metaplik Windows"), extension});
                break;
        }
    }
    return std::make_unique<FormatSaveDialog>(parent, QStringLiteral("Zapisz wykres jako"), std::move(types));
}

}  // namespace

// Parented to the chart, so Qt deletes this object with it.
PlotExport::PlotExport(QWidget* chart) : QObject(chart), chart_(chart), dialog_(makeDialog(chart->window())) {
    setObjectName(QStringLiteral("plotExport"));
    save_ = new QAction(QStringLiteral("Zapisz wykres jako..."), this);
    copy_ = new QAction(QStringLiteral("Kopiuj wykres"), this);
    connect(save_, &QAction::triggered, this, [this] { events::HandleEvent([this] { saveAs(); }); });
    connect(copy_, &QAction::triggered, this, [this] { events::HandleEvent([this] { copy(); }); });
    // The menu lists the chart's actions, so items added by others coexist.
    chart->setContextMenuPolicy(Qt::ActionsContextMenu);
    chart->addAction(save_);
    chart->addAction(copy_);
}

PlotExport::~PlotExport() = default;

void PlotExport::setSaveDialog(std::unique_ptr<FormatSaveDialog> dialog) { dialog_ = std::move(dialog); }

// at() throws std::out_of_range for a type outside 0..3.
PictureFormat PlotExport::formatOfType(int type) {
    return kPictureFormats.at(static_cast<std::size_t>(type)).format;
}

void PlotExport::saveAs() {
    // An empty choice returns without writing any file.
    const std::optional<FormatSaveDialog::Choice> choice = dialog_->execute();
    if (!choice) return;
    saveChartPicture(chart_, choice->fileName, formatOfType(choice->type), screenResolutionOf(chart_));
}

// The clipboard takes ownership of the mime data and replaces all of its previous contents.
void PlotExport::copy() { QApplication::clipboard()->setMimeData(chartMimeData(chart_)); }

// The object returned belongs to the window's chart and goes with it.
PlotExport* installPlotExport(TFormularz& window) { return new PlotExport(window.Chart1); }
