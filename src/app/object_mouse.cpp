// The mouse on barcodes, texts and pictures: selecting, dragging in grid steps, the
// property dialogs on a right press, replacing a picture, and the barcode's own resizing.
#include "app/handles.h"
#include "app/page_mouse.h"
#include "app/page_surface.h"
#include "app/wysiwyg.h"
#include "dialogs/frmbarprop.h"
#include "dialogs/frmtxtprop.h"
#include "dialogs/symbology.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"
#include "platform/picture/picture.h"
#include "shared/grid.h"
#include "shared/numtext.h"

#include <QLabel>
#include <QLineEdit>

namespace {
const char *const kPicturesFilter =
    "Pictures(*.bmp;*.dib;*.rle;*.eps;*.gif;*.img;*.jpg;*.pcx;*.dcx;*.tga;*.tif;*.wmf;*.wpg)|"
    "*.bmp;*.dib;*.rle;*.eps;*.gif;*.img;*.jpg;*.pcx;*.dcx;*.tga;*.tif;*.wmf;*.wpg";
}

void wysiwyg::placeObjectHandles(const QWidget &w) {
  placeCornerHandles(1, QRectF(objLeft(w), objTop(w), objWidth(w), objHeight(w)), 0.025);
}

void wysiwyg::pass_move_to_page(const QWidget &w, int button, int shift, float x, float y) {
  picture1_mousemove(button, shift, static_cast<float>(x / 1440 + objLeft(w)),
                     static_cast<float>(y / 1440 + objTop(w)));
}

void wysiwyg::object_drag_step(QWidget &w, float x, float y, bool hideAll) {
  if (obj_moving || !obj_drag) return;
  obj_moving = true;
  const int16_t left = snap_to_grid(twips16(objLeft(w) + (x - obj_grab_x) / 1440.0), dg.grid_x);
  const int16_t top = snap_to_grid(twips16(objTop(w) + (y - obj_grab_y) / 1440.0), dg.grid_y);
  setObjLeft(w, left / 1440.0);
  setObjTop(w, top / 1440.0);
  user_placed(w);
  if (hideAll) {
    hidehandles();
  } else {
    for (int i : {1, 2, 4, 5}) Handles[i].hide();
  }
  placeObjectHandles(w);
  obj_moving = false;
}

// The left edge a resize keeps is where the user last put the pressed barcode (a drag, a
// stretch), not where it was pressed: a later resize (a print filling it, its data reset)
// must not undo what the user did.
void wysiwyg::user_placed(const QWidget &w) {
  if (pressed_barcode_ && pressed_barcode_.data() == &w) dg.bar_keep_left = static_cast<float>(objLeft(w));
}

void wysiwyg::showObjectHandles() {
  for (int i : {1, 2, 4, 5})
    if (HandleBox *h = Handles.get(i)) {
      h->show();
      h->raise();
    }
}

// ---- barcodes ----

void wysiwyg::barcode_mousedown(int index, int button, int, float x, float y) {
  const ErrorTrap t = trap(QStringLiteral("barcode_mousedown"));
  t([&] { hidehandles(); });
  if (dg.line_drag) return;
  obj_moving = false;
  obj_drag = true;
  obj_grab_x = static_cast<int16_t>(std::nearbyint(x));
  obj_grab_y = static_cast<int16_t>(std::nearbyint(y));
  dg.edit_barcode = static_cast<int16_t>(index);
  pressed_barcode_ = BarCode1.get(index);
  t([&] { dg.bar_keep_left = static_cast<float>(objLeft(BarCode1[index])); });
  if (button == 1) {
    dg.cur_index = static_cast<int16_t>(index);
    t([&] { placeObjectHandles(BarCode1[index]); });
    t([&] { showhandles(QStringLiteral("barcode")); });
    dg.cur_kind = QStringLiteral("barcode");
    dg.cur_barcode = static_cast<int16_t>(index);
  } else if (button == 2) {
    t([&] { getcurrentattrib(static_cast<int16_t>(index)); });
  }
}

void wysiwyg::barcode_mousemove(int index, int button, int shift, float x, float y) {
  const ErrorTrap quiet([](int32_t, const QString &) {});
  quiet([&] {
    platform::BarCode &b = BarCode1[index];
    if (dg.line_drag) return pass_move_to_page(b, button, shift, x, y);
    setStatusText(QStringLiteral(" Right click to set options"));
    barcodecode->setText(b.text() + b.checksumString());
    lblbarcodecode->setText(b.text() + b.checksumString());
    const QString name = barcode_type_name(b.barCodeType());
    if (!name.isEmpty()) lblbarcodetype->setText(name);
    if (button == 1) object_drag_step(b, x, y, false);
  });
}

void wysiwyg::barcode_mouseup(int, int, int, float, float) {
  showObjectHandles();
  obj_drag = false;
}

void wysiwyg::barcode_click(int index) { dg.cur_index = static_cast<int16_t>(index); }

void wysiwyg::barcode_resized(int index) {
  if (placing_barcode_) {
    dg.skip_bar_resize = false;
    return;
  }
  if (dg.skip_bar_resize) {
    dg.skip_bar_resize = false;
    return;
  }
  // Only the barcode the user pressed last goes back to its left edge: others that resize
  // (opened, pasted, copied, merged) stay where they were put.
  platform::BarCode *b = BarCode1.get(index);
  // Kept as a Single: a left edge already there is left exact.
  if (b && b == pressed_barcode_ && static_cast<float>(objLeft(*b)) != dg.bar_keep_left)
    setObjLeft(*b, dg.bar_keep_left);
}

void wysiwyg::getcurrentattrib(int16_t index) {
  const ErrorTrap t = trap(QStringLiteral("getcurrentattrib"));
  dg.cur_index = index;
  t([&] {
    frmbarprop dialog(prog);
    dialog.load();
    prog.ui.showModal(dialog);
  });
}

// ---- texts ----

void wysiwyg::text1_MouseDown(int index, int button, int, float x, float y) {
  if (dg.line_drag) return;
  hidehandles();
  pg.edit_text = static_cast<int16_t>(index);
  // From here an error shows its own text and the next statement runs; a cancelled dialog
  // ends the press quietly.
  bool ended = false;
  const ErrorTrap trapped([&](int32_t err, const QString &text) {
    if (err == platform::err::CancelPressed)
      ended = true;
    else
      prog.ui.msgBox(text, platform::mb::OKOnly);
  });
  const auto t = [&](auto &&statement) {
    if (!ended) trapped(statement);
  };
  obj_moving = false;
  obj_drag = true;
  obj_grab_x = static_cast<int16_t>(std::nearbyint(x));
  obj_grab_y = static_cast<int16_t>(std::nearbyint(y));
  if (button == 1) {
    dg.cur_kind = QStringLiteral("TEXT");
    dg.cur_index = static_cast<int16_t>(index);
    t([&] { text1[index].update(); });
    t([&] { placeObjectHandles(text1[index]); });
    t([&] { showhandles(QStringLiteral("text")); });
  } else if (button == 2) {
    prog.ui.setMousePointer(platform::PointerHourglass);
    t([&] {
      frmtxtprop dialog(prog);
      dialog.load();
      prog.ui.showModal(dialog);
    });
  }
}

void wysiwyg::text1_MouseMove(int index, int button, int shift, float x, float y) {
  const ErrorTrap quiet([](int32_t, const QString &) {});
  setStatusText(QStringLiteral(" Right click to set options"));
  quiet([&] {
    platform::XLabel &text = text1[index];
    if (dg.line_drag) return pass_move_to_page(text, button, shift, x, y);
    if (button == 1) object_drag_step(text, x, y, true);
  });
}

void wysiwyg::text1_MouseUp(int, int, int, float, float) {
  showObjectHandles();
  obj_drag = true;
}

// ---- pictures ----

void wysiwyg::MhPicture1_MouseDown(int index, int button, int, float x, float y) {
  const ErrorTrap t = trap(QStringLiteral("MhPicture1_MouseDown"));
  platform::ImageBox *pic = mhpicture1.get(index);
  if (!pic || !shown(*pic)) return;
  if (dg.pic_event_skip) {
    hidehandles();
    return;
  }
  t([&] { hidehandles(); });
  obj_moving = false;
  obj_drag = true;
  pic->update();
  obj_grab_x = static_cast<int16_t>(std::nearbyint(x));
  obj_grab_y = static_cast<int16_t>(std::nearbyint(y));
  if (button == 1) {
    dg.cur_kind = QStringLiteral("PICTURE");
    dg.cur_index = static_cast<int16_t>(index);
    t([&] { placeObjectHandles(*pic); });
    t([&] { showhandles(QStringLiteral("picture")); });
    prog.ui.doEvents();
  } else if (button == 2) {
    replace_picture(*pic, t);
  }
}

void wysiwyg::replace_picture(platform::ImageBox &pic, const ErrorTrap &t) {
  const QString path = choose_picture_file(kPicturesFilter, t);
  if (path.isEmpty()) return;
  prog.ui.setMousePointer(platform::PointerHourglass);
  // A file that cannot be read leaves the picture as it was.
  t([&] { show_picture(pic, ImageMan1->load(path), path); });
  end_picture_choice(true);
}

void wysiwyg::MhPicture1_MouseMove(int index, int button, int shift, float x, float y) {
  // No message box from a move: a failed drag step is dropped.
  const ErrorTrap t([](int32_t, const QString &) {});
  platform::ImageBox *pic = mhpicture1.get(index);
  if (!pic || !shown(*pic)) return;
  if (dg.line_drag) return pass_move_to_page(*pic, button, shift, x, y);
  if (dg.pic_event_skip) {
    dg.pic_event_skip = false;
    hidehandles();
    return;
  }
  setStatusText(QStringLiteral("Picture=") + pic->tag());
  lblbarcodecode->clear();
  lblbarcodetype->clear();
  if (button == 1 && cmdpoint->value()) t([&] { object_drag_step(*pic, x, y, false); });
}

void wysiwyg::MhPicture1_MouseUp(int index, int, int, float, float) {
  const platform::ImageBox *pic = mhpicture1.get(index);
  if (pic && shown(*pic)) showObjectHandles();
}
