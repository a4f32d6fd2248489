// Pricemill, the unit point-cost calculator: prices every unit type of an OOB file and writes
// the costs back, one file or a whole set at a time. Its settings file is the program's path
// with ".INI" added; the debug log goes beside the program.
#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <filesystem>

#include "apps/pricemill/form_main.hpp"
#include "platform/qtui/qt_message_sink.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("Pricemill OOB Points Calculator");
  qtui::QtMessageSink sink;
  msgbox::ScopedSink scoped(&sink);
  try {
    const std::filesystem::path program = QCoreApplication::applicationFilePath().toStdString();
    std::filesystem::path settings = program;
    settings.replace_extension(".INI");
    TFormMain form(program.parent_path(), settings);
    sink.setParent(&form);
    form.show();
    return app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Pricemill", e.what());
    return 1;
  }
}
