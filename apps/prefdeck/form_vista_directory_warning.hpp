// "Directory Warning": shown when the game lies under the Program Files folder of newer Windows.
#pragma once

#include <QDialog>

class TFormVistaDirectoryWarning : public QDialog {
  Q_OBJECT
 public:
  explicit TFormVistaDirectoryWarning(QWidget* parent = nullptr);
  static QString WarningText();
};
