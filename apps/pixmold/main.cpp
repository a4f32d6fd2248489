// Pixmold, the SHP sprite-file editor: shows, converts, extends and repairs the game's sprite
// files. It keeps its settings and work files beside the program; a ".shp" file named on the
// command line is loaded at start.
#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <filesystem>

#include "apps/pixmold/main_form.hpp"
#include "platform/qtui/qt_message_sink.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qtui::QtMessageSink sink;
  msgbox::ScopedSink scoped(&sink);
  try {
    const std::filesystem::path programFolder =
        QCoreApplication::applicationDirPath().toStdString();
    TMainForm form(programFolder);
    sink.setParent(&form);
    form.show();
    if (argc > 1) form.OpenFromCommandLine(argv[1]);
    return app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Pixmold", e.what());
    return 1;
  }
}
