/*
 * Shows a fixed warning text in a read-only box with a single OK button; the text comes from a
 * static function, so it can be had without building the dialog.
 */
#include "apps/prefdeck/form_vista_directory_warning.hpp"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString TFormVistaDirectoryWarning::WarningText() {
  // Each entry is one line of the message: join() puts a line break between neighbours, so the
  // eight entries give seven breaks.
  return QStringList{
      "It appears that you have Windows Vista or later and have not installed the game ",
      "outside the \\program files\\ hiearchy as recomended in the installation ",
      "instructions!.",
      "",
      "You should deinstall the game and reinstall iunder a folder such as C:\\Games\\",
      "",
      "Otherwise Windows Vista or later will lose files (such as save games) by ",
      "attempting to place these in your user folders instead of the game's folders.",
  }
      .join('\n');
}

TFormVistaDirectoryWarning::TFormVistaDirectoryWarning(QWidget* parent) : QDialog(parent) {
  setObjectName("FormVistaDirectoryWarning");
  setWindowTitle("Directory Warning");
  resize(560, 240);
  auto* layout = new QVBoxLayout(this);
  auto* text = new QPlainTextEdit(WarningText(), this);
  // Read-only still lets the user select and copy the text.
  text->setReadOnly(true);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(text);
  auto* ok = new QPushButton("OK", this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok);
}
