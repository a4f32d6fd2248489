// TorvelinQor, the scenario utility: renumbers the scenario slots of the game folder (the
// current folder), reports and mends one scenario's units, and builds tables over all scenarios
// in "TorvelinQor.db" beside the program.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "apps/torvelinqor/form_scenutil_main.hpp"
#include "game/data/nation_service.hpp"
#include "platform/qtui/qt_message_sink.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("WinVtQor Torvalene");
  qtui::QtMessageSink sink;
  msgbox::ScopedSink scoped(&sink);
  try {
    InstallNationNameService();
    const std::string database =
        (QCoreApplication::applicationDirPath() + "/TorvelinQor.db").toStdString();
    TFormScenutilMain form(database);
    sink.setParent(&form);
    form.show();
    return app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "TorvelinQor", e.what());
    return 1;
  }
}
