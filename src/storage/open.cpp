// Opening pages and templates: the open command and the five loaders.
#include "app/busy.h"
#include "app/page_surface.h"
#include "app/wysiwyg.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/database.h"
#include "platform/forms/image_box.h"
#include "platform/picture/picture.h"
#include "shared/numtext.h"
#include "storage/frmbarlookup.h"
#include "storage/page_sql.h"

#include <QComboBox>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Never returns, so the readers below can use the value after their null test without another
// branch.
[[noreturn]] void null_value() { throw platform::RuntimeError(94, QStringLiteral("Invalid use of Null")); }

// A stored number read as text: blanks trimmed, the number at its start.
double stored_number(const platform::Recordset &rs, const char *field) {
  // Null is an error here and not 0, so a missing size or position is reported and counted by the
  // loader's trap instead of passing as a real value.
  const QVariant v = rs.field(QString::fromLatin1(field));
  if (v.isNull()) null_value();
  return val(trim_blanks(v.toString()));
}

// A stored number taken as a number.
double direct_number(const platform::Recordset &rs, const char *field) {
  // Stricter than stored_number: the text "12 mm" is a type mismatch here, where the other reader
  // takes the 12 at its start.
  const QVariant v = rs.field(QString::fromLatin1(field));
  if (v.isNull()) null_value();
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) throw platform::RuntimeError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
  return d;
}

// Null comes back as an empty text without an error; a caller that must tell the two apart asks
// stored_null first.
QString stored_text(const platform::Recordset &rs, const char *field) {
  return rs.field(QString::fromLatin1(field)).toString();
}

bool stored_null(const platform::Recordset &rs, const char *field) { return rs.isNull(QString::fromLatin1(field)); }

// Shown over a picture whose file could not be read: a frame where the picture would be.
// It is drawn on the screen only; the picture itself stays empty.
class MissingPicture : public QWidget {
 public:
  // The box owns this widget as its child, and the layout keeps it at the box's full size when the
  // box is resized. Being transparent for the mouse, it lets clicks and drags reach the box
  // beneath.
  explicit MissingPicture(platform::ImageBox &box) : QWidget(&box), box_(box) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *fill = new QVBoxLayout(&box);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(this);
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    // Once the box has been given a picture the frame stops drawing, though the widget stays in
    // place.
    if (!box_.picture().isNull()) return;
    QPainter p(this);
    p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    // A one-pixel pen draws one pixel beyond the rectangle's width and height: for a box of 100 by
    // 50 the rectangle becomes 99 by 49, and the right and bottom edges stay visible.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.drawRect(r);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
  }

 private:
  platform::ImageBox &box_;
};

}  // namespace

// A loader's trap: reports under the loader's name and counts what could not be loaded.
static ErrorTrap loader_trap(wysiwyg &w, const char *routine) {
  // Copied into the trap by value, because the trap is used after this function has returned; the
  // window is held by reference and must outlive it. The loaders run each field through a call of
  // its own, so one bad value costs only that value and the rest of the row is still applied.
  const QString name = QString::fromLatin1(routine);
  return ErrorTrap([&w, name](int32_t err, const QString &text) {
    ++w.loader_errors;
    w.show_error(err, text, false, name);
  });
}

void wysiwyg::mnuopen_Click() {
  // An open asked for while a save or another open is running is dropped, not queued.
  if (busy_depth) return;
  dg.lookup_name.clear();
  // Swallows the error: a dialog that fails to come up leaves lookup_name empty, and the open then
  // ends like a cancel.
  const ErrorTrap quiet([](int32_t, const QString &) {});
  quiet([&] {
    frmbarlookup dialog(prog);
    dialog.load();
    prog.ui.showModal(dialog);
  });
  if (dg.lookup_name.isEmpty()) return;

  // The dialog has read the page row and all its objects: only now is the page cleared.
  const BusyScope busy(*this);
  QString id, name, desc, entry;
  // The page row is copied out and checked before clear_page, so a row that cannot be read leaves
  // the page on the screen as it was.
  const bool read = quiet([&] {
    platform::Recordset &page = Data2->recordset();
    page.moveFirst();
    id = QString::number(page.field(QStringLiteral("id")).toLongLong());
    name = page.field(QStringLiteral("name")).toString();
    desc = page.field(QStringLiteral("description")).toString();
    entry = page.field(QStringLiteral("label_type")).toString();
  });
  if (!read) return;
  // Separate calls, so that a failure in one of these steps does not skip the next.
  quiet([&] { labeltype->setEditText(entry); });
  quiet([&] { clear_page(); });
  quiet([&] { setup_screen(); });
  // Counts for this page only; the five loaders below raise it through loader_trap.
  loader_errors = 0;
  // The order matters for the lines and the shapes: both use Data6, and show_all_shapes replaces
  // the line rows there.
  show_all_barcodes();
  show_all_text();
  show_all_lines();
  show_all_pics();
  show_all_shapes();
  // Together with page_new 0 below, this id makes the next plain save delete this row and write
  // the page anew.
  pg.cur_page_id = id;
  pg.page_name = name;
  pg.page_desc = desc;
  pg.page_new = 0;
  // Makes cmdsave_click ask before a page with lost objects or values replaces the stored one.
  open_damaged = loader_errors > 0;
  // Taken last, since page_rows reads the name, the description and the loaded objects.
  saved_page = page_snapshot();
  prog.ui.setMousePointer(platform::PointerNormal);
}

void wysiwyg::show_all_barcodes() {
  const ErrorTrap t = loader_trap(*this, "show_all_barcodes");
  platform::Recordset &rs = Data3->recordset();
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    dg.skip_bar_resize = true;
    const int i = dg.next_barcode;
    platform::BarCode *made = nullptr;
    // Without a control there is nothing to fill, so the remaining rows are given up; the failure
    // is already counted and next_barcode still names the free slot.
    if (!t([&] { made = &BarCode1.load(i); })) break;
    platform::BarCode &b = *made;
    b.show();
    t([&] { b.setBarCodeType(to_integer(stored_number(rs, "barcodetype"))); });
    t([&] { b.setRatio(to_integer(stored_number(rs, "density"))); });
    t([&] { b.setRotation(to_integer(stored_number(rs, "rotation"))); });
    t([&] { setObjHeight(b, stored_number(rs, "height")); });
    t([&] { setObjWidth(b, stored_number(rs, "width")); });
    t([&] { setObjLeft(b, stored_number(rs, "left")); });
    t([&] { setObjTop(b, stored_number(rs, "top")); });
    t([&] { b.setText(trim_blanks(stored_text(rs, "DATA"))); });
    t([&] { b.setScaleNarrowBarWidth(static_cast<float>(stored_number(rs, "nwidth"))); });
    // The data and the bar width resize the barcode; its place is set once more after them.
    const ErrorTrap quiet([](int32_t, const QString &) {});
    // Silent, because a bad position was reported and counted at the first try above.
    quiet([&] { setObjLeft(b, stored_number(rs, "left")); });
    quiet([&] { setObjTop(b, stored_number(rs, "top")); });
    b.update();
    if (!stored_null(rs, "tag")) t([&] { b.setTag(trim_blanks(stored_text(rs, "tag"))); });
    prog.ui.doEvents();
    // After the loop this is the index of the last barcode loaded.
    dg.edit_barcode = dg.next_barcode;
    // Stays one past the last used slot, which is the bound page_rows loops to when it saves.
    ++dg.next_barcode;
    b.show();
  }
}

void wysiwyg::show_all_text() {
  const ErrorTrap t = loader_trap(*this, "show_all_text");
  const ErrorTrap quiet([](int32_t, const QString &) {});
  platform::Recordset &rs = Data4->recordset();
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const int i = dg.next_text;
    platform::XLabel *made = nullptr;
    if (!t([&] { made = &text1.load(i); })) break;
    platform::XLabel &x = *made;
    t([&] { setObjLeft(x, stored_number(rs, "left")); });
    t([&] { setObjTop(x, stored_number(rs, "top")); });
    t([&] { setObjHeight(x, stored_number(rs, "height")); });
    t([&] { setObjWidth(x, stored_number(rs, "width")); });
    t([&] { x.setCaption(stored_null(rs, "text_data") ? QString() : trim_blanks(stored_text(rs, "text_data"))); });
    t([&] { x.setFontName(trim_blanks(stored_text(rs, "fontname"))); });
    t([&] { x.setFontSize(static_cast<float>(stored_number(rs, "fontsize"))); });
    // page_rows writes -1 for bold and 0 for not; any value but 0 is read as bold.
    t([&] { x.setFontBold(stored_number(rs, "fontatt") != 0); });
    t([&] { x.setAlignmentH(to_integer(stored_number(rs, "alignh"))); });
    t([&] { x.setAlignmentV(to_integer(stored_number(rs, "alignv"))); });
    t([&] { x.setFontUnderline(!stored_null(rs, "fontunderline") && stored_number(rs, "fontunderline") != 0); });
    // Empty, or a database made before italic was stored: upright.
    bool italic = false;
    // A failure here is not counted in loader_errors, so the missing column does not mark the page
    // as damaged.
    quiet([&] { italic = stored_number(rs, "fontitalic") != 0; });
    x.setFontItalic(italic);
    t([&] {
      x.setForeColor(stored_null(rs, "forecolor") ? platform::QBColorBlack : to_long(stored_number(rs, "forecolor")));
    });
    // page_rows also stores the angle through to_integer, so a saved angle comes back unchanged.
    t([&] { x.setAngle(stored_null(rs, "angle") ? 0.0f : to_integer(direct_number(rs, "angle"))); });
    if (!stored_null(rs, "tag")) t([&] { x.setTag(stored_text(rs, "tag")); });
    x.show();
    ++dg.next_text;
    prog.ui.doEvents();
  }
}

void wysiwyg::show_all_lines() {
  const ErrorTrap t = loader_trap(*this, "show_all_lines");
  platform::Recordset &rs = Data6->recordset();
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    // last_line is the index of the last line and not the next free one, so it goes up before the
    // load, unlike the other counters. If the load fails the index stays without a line, which
    // page_rows skips.
    ++dg.last_line;
    LineObject *made = nullptr;
    if (!t([&] { made = &Line1.load(dg.last_line); })) break;
    LineObject &l = *made;
    t([&] { l.X1 = direct_number(rs, "x1"); });
    t([&] { l.Y1 = direct_number(rs, "y1"); });
    t([&] { l.X2 = direct_number(rs, "x2"); });
    t([&] { l.Y2 = direct_number(rs, "y2"); });
    t([&] { l.BorderWidth = to_integer(direct_number(rs, "width")); });
    l.z = bringGraphicToFront();
    l.Visible = true;
    prog.ui.doEvents();
  }
  Picture1->update();
}

void wysiwyg::show_all_pics() {
  const ErrorTrap t = loader_trap(*this, "show_all_pics");
  platform::Recordset &rs = Data5->recordset();
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const int i = dg.next_picture;
    platform::ImageBox *made = nullptr;
    if (!t([&] { made = &mhpicture1.load(i); })) break;
    platform::ImageBox &box = *made;
    box.setStretch(true);
    t([&] { setObjLeft(box, stored_number(rs, "PICTURE_LEFT")); });
    t([&] { setObjTop(box, stored_number(rs, "PICTURE_TOP")); });
    t([&] { setObjHeight(box, stored_number(rs, "PICTURE_HEIGHT")); });
    t([&] { setObjWidth(box, stored_number(rs, "PICTURE_WIDTH")); });
    QString path;
    t([&] { path = trim_blanks(stored_text(rs, "FILE_NAME")); });
    // A file that is gone keeps its place, size and path, shown as a frame, and is saved back.
    if (!t([&] { box.setPicture(ImageMan1->load(path).image); })) new MissingPicture(box);
    // The tag carries the path, and page_rows writes the tag back as FILE_NAME; that is how the
    // path of a missing file survives a save.
    box.setTag(path);
    box.show();
    ++dg.next_picture;
    prog.ui.doEvents();
  }
}

void wysiwyg::show_all_shapes() {
  const ErrorTrap t = loader_trap(*this, "show_all_shapes");
  Data6->RecordSource = page_sql::kShapes;
  // Takes the rows read_page fetched along with the rest of the page; a Refresh here would read
  // the table again at a later moment.
  Data6->recordset() = open_shapes;
  platform::Recordset &rs = Data6->recordset();
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const int i = dg.next_shape;
    ShapeObject *made = nullptr;
    if (!t([&] { made = &Shape1.load(i); })) break;
    ShapeObject &s = *made;
    t([&] { s.Left = stored_number(rs, "left"); });
    t([&] { s.Top = stored_number(rs, "top"); });
    t([&] { s.Height = stored_number(rs, "height"); });
    t([&] { s.Width = stored_number(rs, "width"); });
    t([&] { s.style.FillStyle = to_integer(stored_number(rs, "filled")); });
    t([&] {
      // One colour is stored; a white shape has the black border the shape dialog gave it.
      const int32_t color = to_long(stored_number(rs, "color"));
      // White gives a black border around a white fill, any other colour is used for both.
      // page_rows stores FillColor alone, so the border is worked out anew at each open.
      s.style.BorderColor = color == platform::ColorWhite ? platform::QBColorBlack : color;
      s.style.FillColor = color;
    });
    t([&] { s.style.Shape = to_integer(stored_number(rs, "type")); });
    t([&] { s.style.BorderWidth = to_integer(stored_number(rs, "borderwidth")); });
    s.z = bringGraphicToFront();
    s.Visible = true;
    ++dg.next_shape;
    prog.ui.doEvents();
  }
  Picture1->update();
}
