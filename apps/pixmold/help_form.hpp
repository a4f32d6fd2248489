// "Help for Pix Molder": the user help, a page built into the program, with a "Close" button.
#pragma once

#include <QWidget>

class QTextBrowser;

class THelpForm : public QWidget {
  Q_OBJECT
 public:
  explicit THelpForm(QWidget* parent = nullptr);

  // Shows the form at the topic's anchor ("Features" for the "Help !" button).
  void ShowTopic(const QString& topic);

  QTextBrowser* RichEdit1() const { return RichEdit1_; }

  // The help page (HTML).
  static QString HelpText();

 private:
  QTextBrowser* RichEdit1_ = nullptr;
};
