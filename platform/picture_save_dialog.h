#pragma once
// The picture-save dialog: a modal save dialog for pictures with every
// setting at its default. It has no title, folder or name of its own, lists
// five file types (all four kinds together, bitmaps, icons, enhanced
// metafiles, metafiles), adds no extension to a typed name and does not ask
// before an existing file is replaced. The name and file type of the last
// confirmed use are offered again at the next use; a cancelled use changes
// neither. Qt's own dialog is used, so it behaves alike on every system.
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QFileDialog;
class QWidget;

class PictureSaveDialog {
public:
    explicit PictureSaveDialog(QWidget* parent = nullptr);
    virtual ~PictureSaveDialog();
    PictureSaveDialog(const PictureSaveDialog&) = delete;
    PictureSaveDialog& operator=(const PictureSaveDialog&) = delete;

    // Shows the dialog modally: the confirmed file name (with its folder),
    // or nothing when the user cancelled.
    std::optional<QString> execute();

    // What the next use offers; empty before the first confirmed use.
    const QString& fileName() const { return fileName_; }
    const QString& selectedFilter() const { return filter_; }

    // The file-type list, in the dialog's order.
    static QStringList nameFilters();

protected:
    // Runs the prepared dialog and tells whether the user confirmed it.
    // Tests put their own user here.
    virtual bool runDialog(QFileDialog& dialog);

private:
    QWidget* parent_;
    QString fileName_;
    QString filter_;
};
