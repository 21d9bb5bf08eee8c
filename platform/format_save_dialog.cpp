#include "platform/format_save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

FormatSaveDialog::FormatSaveDialog(QWidget* parent, QString title, std::vector<FileType> types)
    : parent_(parent), title_(std::move(title)), types_(std::move(types)) {}

FormatSaveDialog::~FormatSaveDialog() = default;

QStringList FormatSaveDialog::nameFilters() const {
    QStringList filters;
    for (const FileType& type : types_)
        filters << QStringLiteral("%1 (*.%2)").arg(type.label, type.extension);
    return filters;
}

std::optional<FormatSaveDialog::Choice> FormatSaveDialog::execute() {
    const QStringList filters = nameFilters();
    QFileDialog dialog(parent_, title_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.resize(800, 500);  // the file list's columns and the side entries uncut
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(type_));
    dialog.setDefaultSuffix(types_.at(type_).extension);
    // The extension follows the filter, in the typed name too.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [this, &dialog, filters](const QString& filter) {
                         const qsizetype index = filters.indexOf(filter);
                         if (index >= 0) dialog.setDefaultSuffix(types_[index].extension);
                     });
    if (!folder_.isEmpty()) dialog.setDirectory(folder_);

    if (!runDialog(dialog)) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    const qsizetype type = filters.indexOf(dialog.selectedNameFilter());
    Choice choice{files.front(), type >= 0 ? static_cast<int>(type) : type_};
    // A typed extension of one of the types chooses that type, whatever
    // the filter: "x.png" is a PNG picture. Another extension keeps the
    // filter's type and the name as typed (the name the dialog asked about
    // before replacing a file); no extension gets the filter's.
    const QString suffix = QFileInfo(choice.fileName).suffix();
    const auto typed = std::find_if(types_.begin(), types_.end(), [&](const FileType& type) {
        return suffix.compare(type.extension, Qt::CaseInsensitive) == 0;
    });
    if (typed != types_.end())
        choice.type = static_cast<int>(typed - types_.begin());
    else if (suffix.isEmpty())
        choice.fileName += QLatin1Char('.') + types_[choice.type].extension;
    folder_ = QFileInfo(choice.fileName).absolutePath();
    type_ = choice.type;
    return choice;
}

bool FormatSaveDialog::runDialog(QFileDialog& dialog) { return dialog.exec() == QDialog::Accepted; }
