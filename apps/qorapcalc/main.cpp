// Qor_APCalc, the armour-penetration calculator: what the battle rules make of one weapon's
// rounds at every range. It reads "game data/oobs" under the current folder and writes
// "HEATDUMP.DAT" there.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "apps/qorapcalc/form_ap_calc.hpp"
#include "platform/qtui/qt_message_sink.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("QorAPCalc");
  qtui::QtMessageSink sink;
  msgbox::ScopedSink scoped(&sink);
  try {
    TFormApCalc form;
    sink.setParent(&form);
    form.show();
    return app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "QorAPCalc", e.what());
    return 1;
  }
}
