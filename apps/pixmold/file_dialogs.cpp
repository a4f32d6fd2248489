/*
 * Answers file requests through an installed chooser or, when none is set, through a Qt dialog.
 * The forms' bar-separated filters become Qt filters on the way, and cancelling yields nullopt.
 */
#include "apps/pixmold/file_dialogs.hpp"

#include <QFileDialog>
#include <QStringList>

namespace {

// Built on first use, so it is ready whenever a caller installs a chooser.
FileChooser& Chooser() {
  static FileChooser chooser;
  return chooser;
}

std::optional<std::string> RealDialog(QWidget* parent, const FileRequest& request) {
  QFileDialog dialog(parent, request.title, request.folder, QtFileFilter(request.filter));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QString suffix = request.defaultSuffix;
  // Callers pass "BMP" or "*.BMP"; both end as "BMP".
  if (suffix.startsWith("*.")) suffix = suffix.mid(2);
  if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

std::optional<std::string> ChooseFile(QWidget* parent, const FileRequest& request) {
  if (Chooser()) return Chooser()(parent, request);
  return RealDialog(parent, request);
}

FileChooser SetFileChooser(FileChooser chooser) {
  // The caller can pass the returned chooser back in later to undo the change.
  FileChooser previous = std::move(Chooser());
  Chooser() = std::move(chooser);
  return previous;
}

QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList out;
  // Parts are taken in pairs, so a description without a mask is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    const qsizetype paren = description.lastIndexOf('(');
    // "Bitmaps (*.bmp)|*.BMP" loses its own mask text here and becomes "Bitmaps (*.bmp *.BMP)".
    if (paren > 0 && description.endsWith(')')) description = description.left(paren).trimmed();
    QStringList masks;
    for (const QString& mask : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      const QString m = mask.trimmed();
      if (m == "*.*" || m == "*") {
        masks << "*";
      } else {
        // File names on Linux keep their letter case: take the mask in both cases.
        masks << m.toLower() << m.toUpper();
      }
    }
    // Masks without letters are equal in both cases.
    masks.removeDuplicates();
    out << description + " (" + masks.join(' ') + ")";
  }
  return out.join(";;");
}

QString DialogFolder(const std::string& folder) {
  return folder.size() > 2 ? QString::fromStdString(folder) : QString();
}
