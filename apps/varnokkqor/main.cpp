// VarnokkQor, the unit and OOB editor: edits one nation's order of battle at a time. Its INI
// file "VnQor.ini" and help file lie beside the program; the data root is the current folder
// (with a "varnokk" folder of it cut off), and the OOB files are in its "game data\oobs".
#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <filesystem>

#include "apps/varnokkqor/sdi_main.hpp"
#include "apps/varnokkqor/small_dialogs.hpp"
#include "platform/qtui/qt_message_sink.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qtui::QtMessageSink sink;
  msgbox::ScopedSink scoped(&sink);
  {
    // The splash stays three seconds, or until a key or click.
    TSplash splash;
    splash.show();
    splash.WaitUntilDone();
  }
  app.setApplicationName("Varnokk - WinQor V 1");
  try {
    const std::filesystem::path program = QCoreApplication::applicationDirPath().toStdString();
    TSDIAppForm form(program, std::filesystem::current_path());
    sink.setParent(&form);
    form.show();
    return app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Varnokk - WinQor V 1", e.what());
    return 1;
  }
}
