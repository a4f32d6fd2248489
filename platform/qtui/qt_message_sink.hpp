// Message boxes of the form programs: every msgbox::Show becomes a QMessageBox.
#pragma once

#include <QWidget>

#include "platform/msgbox/message_box.hpp"

namespace qtui {

class QtMessageSink : public msgbox::Sink {
 public:
  explicit QtMessageSink(QWidget* parent = nullptr) : parent_(parent) {}
  msgbox::Answer Show(const msgbox::Message& message) override;
  void setParent(QWidget* parent) { parent_ = parent; }

 private:
  QWidget* parent_;
};

}  // namespace qtui
