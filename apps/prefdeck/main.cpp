// Prefdeck, the options launcher: edits the game configuration file, manages OOB sets and starts
// the game and its tools. It runs from the install folder, beside the other programs.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <exception>
#include <filesystem>

#include "apps/prefdeck/form_gcp.hpp"
#include "platform/files/files.hpp"
#include "platform/qtui/qt_message_sink.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qtui::QtMessageSink sink;
  msgbox::ScopedSink scoped(&sink);
  try {
    std::filesystem::path install = QCoreApplication::applicationDirPath().toStdString();
    files::SetGameRoot(install);
    int desktopWidth = app.primaryScreen() ? app.primaryScreen()->geometry().width() : 1024;
    TFormGCP form(install, game_config::OsKind::kLinux, desktopWidth);
    sink.setParent(&form);
    form.show();
    return app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Prefdeck", e.what());
    return 1;
  }
}
