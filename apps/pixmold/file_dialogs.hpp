// The program's open and save dialogs, behind one seam so that the form tests can answer them.
// Filters are written in the "description|mask|description|mask" form the forms were designed
// with and turned into Qt's form when a real dialog is shown.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

class QWidget;

struct FileRequest {
  bool save = false;
  QString title;
  QString folder;  // the folder the dialog starts in; empty for the current one
  QString filter;  // "description|mask|..."
  QString fileName;
  QString defaultSuffix;
};

// Returns the chosen path, nullopt when the user cancels.
using FileChooser = std::function<std::optional<std::string>(QWidget*, const FileRequest&)>;

std::optional<std::string> ChooseFile(QWidget* parent, const FileRequest& request);

// Installs `chooser` (an empty one restores the real dialogs); returns the previous one.
FileChooser SetFileChooser(FileChooser chooser);

// "Paintshop pal (*.pal)|*.PAL|All files (*.*)|*.*" -> "Paintshop pal (*.PAL *.pal);;All files
// (*)".
QString QtFileFilter(const QString& filter);

// The folder a dialog starts in: `folder` when its name is longer than 2 characters, else none.
QString DialogFolder(const std::string& folder);
