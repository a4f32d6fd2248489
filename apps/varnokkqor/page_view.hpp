// The widgets of one record page over its PageState: edits, labels and pick buttons named after
// their controls. A user's edit goes into the state and through the page's change handler; the
// state is then shown again.
#pragma once

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "uniteditor/page_state.hpp"
#include "uniteditor/unit_pictures.hpp"

class PageView : public QWidget {
  Q_OBJECT

 public:
  PageView(PageState* state, QWidget* parent = nullptr);

  // Adds a caption label (named `captionName` when given), an edit and an information label.
  // The information label starts two columns after the edit (the column between is for the
  // edit's pick button) and runs to the end of the row, so a long text never widens a column.
  QLineEdit* AddEdit(int row, int column, const char* caption, const char* edit, int maxChars,
                     const char* info = nullptr, const char* captionName = nullptr);
  // An edit without a caption.
  QLineEdit* AddBareEdit(int row, int column, const char* edit, int maxChars);
  // A label created without a text shows the record's data: its text never sizes its column
  // (the column keeps the width the other controls and HoldWidth give it) and it keeps its place
  // while hidden, so picking another record moves nothing. A span of -1 runs to the row's end.
  QLabel* AddLabel(int row, int column, const char* name, const char* text = "",
                   int columnSpan = 1);
  // Gives the label the width of the widest of `texts`, the texts it can show, whatever it shows
  // at the moment.
  void HoldWidth(const std::string& label, const QStringList& texts);
  QToolButton* AddPick(int row, int column, const char* name, const char* hint = "");
  QGridLayout* grid() { return grid_; }
  // A block of controls with its own grid over the same state, placed in this page's grid.
  PageView* AddSubView(int row, int column, int columnSpan);

  // Shows the state in the widgets (without running their change handlers).
  void Refresh();

  QLineEdit* edit(const std::string& name) const;
  QLabel* label(const std::string& name) const;

  // Called after the user changed an edit (the state already holds the new text).
  std::function<void(const std::string& control)> onEdited;
  // Called when a pick button is pressed (right: with the right mouse button).
  std::function<void(const std::string& button, bool right)> onPick;

 private:
  PageState* state_;
  QGridLayout* grid_;
  std::map<std::string, QLineEdit*> edits_;
  std::map<std::string, QLabel*> labels_;
  std::map<std::string, QString> captions_;  // default texts of the caption labels
  std::vector<PageView*> subViews_;
};

// An 8-bit image as a pixmap; with `transparent` the colour of its bottom-left pixel is left out.
QPixmap ToPixmap(const Image8& image, bool transparent);
