// TWaitCursor: the busy cursor for the length of an operation; the previous cursor comes back
// when the operation ends, also when it fails.
#pragma once

#include <QApplication>
#include <QCursor>

class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};
