#pragma once

#include "platform/error.h"
#include "platform/forms/shapes.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <type_traits>

// A control array as the forms run time keeps one: elements are loaded and unloaded by
// index; a new element starts as a copy of element 0's settings, hidden.
template <typename T>
class ControlArray {
 public:
  using Maker = std::function<std::unique_ptr<T>(int index, const T *templ)>;

  ControlArray(QString name, Maker make) : name_(std::move(name)), make_(std::move(make)) {}

  bool loaded(int i) const { return items_.count(i) != 0; }
  // The element, or nullptr when it is not loaded.
  T *get(int i) const {
    auto it = items_.find(i);
    return it == items_.end() ? nullptr : it->second.get();
  }
  // The element; one that is not loaded is run-time error 340.
  T &operator[](int i) const {
    if (T *t = get(i)) return *t;
    throw platform::RuntimeError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(i));
  }
  // Load: a copy of element 0 (element 0 itself is made from nothing), hidden.
  T &load(int i) {
    if (loaded(i)) throw platform::RuntimeError(360, QStringLiteral("Object already loaded"));
    auto made = make_(i, i == 0 ? nullptr : get(0));
    T &ref = *made;
    items_[i] = std::move(made);
    return ref;
  }
  // A window element goes at the next turn of the event loop, since the unload may come from
  // inside one of its own events; it is hidden and silent from now on.
  void unload(int i) {
    auto it = items_.find(i);
    if (it == items_.end()) return;
    if constexpr (std::is_base_of_v<QWidget, T>) {
      T *w = it->second.release();
      w->disconnect();
      w->hide();
      w->deleteLater();
    }
    items_.erase(it);
  }
  const QString &name() const { return name_; }
  // Indices of the loaded elements, in order.
  template <typename F>
  void forEach(F &&f) const {
    for (const auto &[i, t] : items_) f(i, *t);
  }

 private:
  QString name_;
  Maker make_;
  std::map<int, std::unique_ptr<T>> items_;
};

// A line control: end points in inches on the page surface.
struct LineObject {
  bool Visible = false;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int16_t BorderWidth = 1;
  int32_t BorderColor = platform::QBColorBlack;
  int z = 0;  // stacking order among lines and shapes
};

// A shape control: position and size in inches on the page surface.
struct ShapeObject {
  bool Visible = false;
  double Left = 0, Top = 0, Width = 0, Height = 0;
  platform::ShapeStyle style;
  int z = 0;
};

// Visible as the system means it: the object's own flag, whatever its window shows. A page
// object inside a hidden page or main window is still visible; a hidden (deleted) one, or a
// template element, is not. Every "visible" test of saving, printing and copying uses this.
bool shown(const QWidget &w);
inline bool shown(const LineObject &l) { return l.Visible; }
inline bool shown(const ShapeObject &s) { return s.Visible; }
