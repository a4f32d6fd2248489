/*
 * Offers the configured screen widths as radio buttons and holds the chosen one. The caller sets
 * the present width with SetWidth, runs the dialog and reads chosenWidth.
 */
#include "apps/prefdeck/form_choose_resolution.hpp"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "launcher/config/game_config.hpp"

TFormChooseResolution::TFormChooseResolution(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setObjectName("FormChooseResolution");
  setWindowTitle("Choose Resolution");
  auto* layout = new QVBoxLayout(this);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    int width = game_config::kScreenWidths[i];
    auto* b = new QRadioButton(
        QString::fromUtf8(game_config::ScreenWidthCaption(width).data(),
                          static_cast<int>(game_config::ScreenWidthCaption(width).size())),
        this);
    b->setObjectName(QString("RadioButton%1").arg(width));
    // The choice is stored at the click itself, not when OK is pressed.
    connect(b, &QRadioButton::clicked, this, [this, width] { chosen_ = width; });
    layout->addWidget(b);
    buttons_[i] = b;
  }
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("BitBtnOK");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok);
}

void TFormChooseResolution::SetWidth(int width) {
  // Index 0 stays in place when no later width matches, so an unknown width such as 700 selects
  // the first button.
  std::size_t index = 0;
  for (std::size_t i = 1; i < buttons_.size(); ++i) {
    if (game_config::kScreenWidths[i] == width) index = i;
  }
  for (QRadioButton* b : buttons_) b->setEnabled(true);
  buttons_[index]->setChecked(true);
  // setChecked does not emit clicked, so the chosen width has to be stored here as well.
  chosen_ = game_config::kScreenWidths[index];
}
