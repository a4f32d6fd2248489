/*
 * Builds the controls of a page and keeps them in step with a PageState, whose maps are keyed by
 * the same control names. A user's change is written to the state first, then the page's handler
 * runs, then Refresh copies the state back, so whatever the handler altered shows at once. Sub
 * views share the state and pass their events up to the page that holds them. ToPixmap stands
 * apart and turns palette images into pixmaps.
 */
#include "apps/varnokkqor/page_view.hpp"

#include <QImage>
#include <QPixmap>
#include <algorithm>

namespace {

// An empty colour gives an empty style sheet, which takes an earlier colour off again.
QString ColourStyle(const std::string& colour) {
  return colour.empty() ? QString() : QString("color: %1;").arg(QString::fromStdString(colour));
}

}  // namespace

PageView::PageView(PageState* state, QWidget* parent)
    : QWidget(parent), state_(state), grid_(new QGridLayout(this)) {
  grid_->setHorizontalSpacing(6);
  grid_->setVerticalSpacing(2);
}

QLineEdit* PageView::AddEdit(int row, int column, const char* caption, const char* edit,
                             int maxChars, const char* info, const char* captionName) {
  QLabel* c = new QLabel(caption, this);
  // Only a named caption is registered, so Refresh never touches the others. The default text is
  // kept to be restored when the state has no text for the name.
  if (captionName != nullptr) {
    c->setObjectName(captionName);
    labels_[captionName] = c;
    captions_[captionName] = caption;
  }
  grid_->addWidget(c, row, column);
  QLineEdit* e = AddBareEdit(row, column + 1, edit, maxChars);
  if (info != nullptr) AddLabel(row, column + 3, info, "", -1);
  return e;
}

QLineEdit* PageView::AddBareEdit(int row, int column, const char* edit, int maxChars) {
  QLineEdit* e = new QLineEdit(this);
  e->setObjectName(edit);
  if (maxChars > 0) e->setMaxLength(maxChars);
  e->setMaximumWidth(maxChars > 10 ? 160 : 60);
  if (maxChars > 10) {
    // A long text box holds its whole text: the widest digits plus the frame and text margins.
    const int full = e->fontMetrics().horizontalAdvance(QString(maxChars, QChar('0'))) + 16;
    // With digits 8 pixels wide, 20 characters need 176 pixels and the box is fixed at that; 60
    // characters need 496, and the box may shrink to 400.
    e->setMinimumWidth(std::min(full, 400));
    e->setMaximumWidth(std::max(full, 160));
  }
  grid_->addWidget(e, row, column);
  edits_[edit] = e;
  const std::string name = edit;
  // textEdited comes only from the user's input, not from setText, so the Refresh below cannot
  // start this handler again.
  connect(e, &QLineEdit::textEdited, this, [this, name](const QString& text) {
    state_->text[name] = text.toStdString();
    if (onEdited) onEdited(name);
    Refresh();
  });
  return e;
}

QLabel* PageView::AddLabel(int row, int column, const char* name, const char* text,
                           int columnSpan) {
  QLabel* l = new QLabel(text, this);
  l->setObjectName(name);
  // The text is read here, so it may be empty but not null.
  if (*text == '\0') {
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setRetainSizeWhenHidden(true);
    l->setSizePolicy(policy);
  }
  grid_->addWidget(l, row, column, 1, columnSpan);
  labels_[name] = l;
  return l;
}

void PageView::HoldWidth(const std::string& label, const QStringList& texts) {
  // The parameter hides the method of the same name, hence this->. The search covers sub views
  // too, and an unknown name is ignored.
  QLabel* l = this->label(label);
  if (l == nullptr) return;
  int widest = 0;
  for (const QString& text : texts)
    widest = std::max(widest, l->fontMetrics().horizontalAdvance(text));
  QSizePolicy policy(QSizePolicy::Fixed, l->sizePolicy().verticalPolicy());
  policy.setRetainSizeWhenHidden(true);
  l->setSizePolicy(policy);
  l->setFixedWidth(widest + 2 * l->margin() + 2);
}

QToolButton* PageView::AddPick(int row, int column, const char* name, const char* hint) {
  QToolButton* b = new QToolButton(this);
  b->setObjectName(name);
  b->setText("...");
  b->setToolTip(hint);
  // This policy makes a right click arrive as a signal instead of opening a menu.
  b->setContextMenuPolicy(Qt::CustomContextMenu);
  grid_->addWidget(b, row, column);
  const std::string button = name;
  connect(b, &QToolButton::clicked, this, [this, button] {
    if (onPick) onPick(button, false);
    Refresh();
  });
  connect(b, &QToolButton::customContextMenuRequested, this, [this, button] {
    if (onPick) onPick(button, true);
    Refresh();
  });
  return b;
}

PageView* PageView::AddSubView(int row, int column, int columnSpan) {
  PageView* sub = new PageView(state_, this);
  sub->grid()->setContentsMargins(0, 0, 0, 0);
  // The page's handler is looked up at the time of the event, so it may be set after the sub view
  // is added. Replacing the sub view's own handler would cut the page off from its edits.
  sub->onEdited = [this](const std::string& control) {
    if (onEdited) onEdited(control);
    Refresh();
  };
  sub->onPick = [this](const std::string& button, bool right) {
    if (onPick) onPick(button, right);
    Refresh();
  };
  grid_->addWidget(sub, row, column, 1, columnSpan);
  subViews_.push_back(sub);
  return sub;
}

// Searches this view first, then its sub views in the order they were added; null when no view has
// the name.
QLineEdit* PageView::edit(const std::string& name) const {
  auto it = edits_.find(name);
  if (it != edits_.end()) return it->second;
  for (PageView* sub : subViews_) {
    if (QLineEdit* e = sub->edit(name)) return e;
  }
  return nullptr;
}

QLabel* PageView::label(const std::string& name) const {
  auto it = labels_.find(name);
  if (it != labels_.end()) return it->second;
  for (PageView* sub : subViews_) {
    if (QLabel* l = sub->label(name)) return l;
  }
  return nullptr;
}

void PageView::Refresh() {
  for (PageView* sub : subViews_) sub->Refresh();
  for (auto& [name, e] : edits_) {
    const QString text = QString::fromStdString(state_->Text(name));
    // Setting an equal text would still move the cursor, which would disturb the user in the
    // middle of typing.
    if (e->text() != text) {
      e->setText(text);
      e->setCursorPosition(0);  // show a text from its start
    }
    auto c = state_->colour.find(name);
    e->setStyleSheet(c == state_->colour.end() ? QString() : ColourStyle(c->second));
    auto en = state_->enabled.find(name);
    // A control without an entry in the state is enabled.
    e->setEnabled(en == state_->enabled.end() || en->second);
  }
  for (auto& [name, l] : labels_) {
    // An entry wins even when its text is empty. Without one a named caption returns to its
    // default, and another label keeps what it last showed.
    auto t = state_->text.find(name);
    if (t != state_->text.end()) {
      l->setText(QString::fromStdString(t->second));
    } else if (captions_.count(name) != 0) {
      l->setText(captions_[name]);
    }
    auto c = state_->colour.find(name);
    l->setStyleSheet(c == state_->colour.end() ? QString() : ColourStyle(c->second));
    auto v = state_->visible.find(name);
    // Without an entry the visibility stays as it was.
    if (v != state_->visible.end()) l->setVisible(v->second);
  }
}

// The pixels are palette indexes, row after row from the top without gaps. An image with no width
// or height gives a null pixmap.
QPixmap ToPixmap(const Image8& image, bool transparent) {
  if (image.width <= 0 || image.height <= 0) return QPixmap();
  QImage q(image.width, image.height, QImage::Format_Indexed8);
  QVector<QRgb> table(256);
  for (int i = 0; i < 256; ++i) {
    const sprites::Rgb& c = image.palette[static_cast<std::size_t>(i)];
    table[i] = qRgb(c.red, c.green, c.blue);
  }
  if (transparent) {
    // The bottom-left pixel starts the last row: in a 4 by 3 image it is index 8. Every pixel with
    // its palette index becomes transparent, inside the picture as well.
    const std::uint8_t key = image.pixels[static_cast<std::size_t>(image.height - 1) * image.width];
    table[key] = qRgba(0, 0, 0, 0);
  }
  q.setColorTable(table);
  // Rows are copied one at a time because QImage pads each to a multiple of four bytes: a width of
  // 5 takes 8.
  for (int y = 0; y < image.height; ++y) {
    std::copy_n(image.pixels.data() + static_cast<std::size_t>(y) * image.width, image.width,
                q.scanLine(y));
  }
  return QPixmap::fromImage(q);
}
