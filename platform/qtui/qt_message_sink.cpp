/*
 * Shows a msgbox message as a modal QMessageBox, blocks in exec until the user answers, and turns
 * the pressed button back into a msgbox answer.
 */
#include "platform/qtui/qt_message_sink.hpp"

#include <QMessageBox>
#include <QString>

namespace qtui {

msgbox::Answer QtMessageSink::Show(const msgbox::Message& message) {
  // The information icon is the starting value, so kInformation needs no assignment of its own.
  QMessageBox::Icon icon = QMessageBox::Information;
  switch (message.kind) {
    case msgbox::Kind::kWarning:
      icon = QMessageBox::Warning;
      break;
    case msgbox::Kind::kError:
      icon = QMessageBox::Critical;
      break;
    case msgbox::Kind::kConfirmation:
      icon = QMessageBox::Question;
      break;
    case msgbox::Kind::kInformation:
      break;
  }
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  switch (message.buttons) {
    case msgbox::Buttons::kOk:
      buttons = QMessageBox::Ok;
      break;
    case msgbox::Buttons::kOkCancel:
      buttons = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case msgbox::Buttons::kYesNo:
      buttons = QMessageBox::Yes | QMessageBox::No;
      break;
    case msgbox::Buttons::kYesNoCancel:
      buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
  }
  QMessageBox box(icon, QString::fromStdString(message.caption),
                  QString::fromStdString(message.text), buttons, parent_);
  // The default covers Ok, the one offered button without a case. Closing a kYesNo box with Escape
  // gives kNo, because Qt takes a lone button with the No role as the escape button.
  switch (box.exec()) {
    case QMessageBox::Yes:
      return msgbox::Answer::kYes;
    case QMessageBox::No:
      return msgbox::Answer::kNo;
    case QMessageBox::Cancel:
      return msgbox::Answer::kCancel;
    default:
      return msgbox::Answer::kOk;
  }
}

}  // namespace qtui
