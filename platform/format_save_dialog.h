#pragma once
// A save dialog that offers a list of file types and writes the chosen one:
// a typed extension of one of the types chooses that type; otherwise the
// type follows the chosen filter, and a name typed without an extension
// gets the filter's extension. Replacing an existing file is confirmed
// first. The folder and the filter of the last confirmed use are offered
// again at the next use; a cancelled use changes neither.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QFileDialog;
class QWidget;

class FormatSaveDialog {
public:
    struct FileType {
        QString label;      // "Obraz SVG"
        QString extension;  // "svg", without the dot
    };
    struct Choice {
        QString fileName;  // with its folder and its extension
        int type;          // index into the types
    };

    FormatSaveDialog(QWidget* parent, QString title, std::vector<FileType> types);
    virtual ~FormatSaveDialog();
    FormatSaveDialog(const FormatSaveDialog&) = delete;
    FormatSaveDialog& operator=(const FormatSaveDialog&) = delete;

    // Shows the dialog modally: the confirmed name and type, or nothing
    // when the user cancelled.
    std::optional<Choice> execute();

    // The filters as the dialog lists them: "Obraz SVG (*.svg)".
    QStringList nameFilters() const;
    // What the next use offers.
    const QString& folder() const { return folder_; }
    int type() const { return type_; }

protected:
    // Runs the prepared dialog and tells whether the user confirmed it.
    // Tests put their own user here.
    virtual bool runDialog(QFileDialog& dialog);

private:
    QWidget* parent_;
    QString title_;
    std::vector<FileType> types_;
    QString folder_;
    int type_ = 0;
};
