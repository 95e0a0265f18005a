#pragma once

#include "app/wysiwyg.h"

// Marks a save or an open as running: while one runs the main window refuses input.
class StorageBusy {
 public:
  explicit StorageBusy(wysiwyg &w) : w_(w) { ++w_.storage_busy; }
  ~StorageBusy() { --w_.storage_busy; }
  StorageBusy(const StorageBusy &) = delete;
  StorageBusy &operator=(const StorageBusy &) = delete;

 private:
  wysiwyg &w_;
};
