// Saving pages and templates: the save command, the delete before a re-save, Save and Save As.
#include "app/busy.h"
#include "app/label_stock.h"
#include "app/wysiwyg.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"
#include "platform/database.h"
#include "platform/forms/frames.h"
#include "platform/forms/image_box.h"
#include "shared/numtext.h"
#include "storage/frmsave.h"
#include "storage/page_sql.h"

#include <QComboBox>

namespace {

// Points a data control at a table of the main database for adding rows.
platform::Recordset &append_to(platform::DataControl &d, const QString &database, const char *table) {
  d.DatabaseName = database;
  d.RecordSource = QString::fromLatin1(table);
  d.Parameters.clear();
  d.Options = platform::Database::AppendOnly;
  d.Refresh();
  return d.recordset();
}

// Writes the page row and one row per visible object; returns the new page's id. Any error
// is thrown: the caller's transaction then keeps none of it.
QString write_page(wysiwyg &w) {
  design_globals &dg = w.dg;
  print_globals &pg = w.pg;
  const QString db = dg.def_database;
  const auto set = [](platform::Recordset &rs, const char *field, const QVariant &v) {
    rs.setField(QString::fromLatin1(field), v);
  };

  const QString entry = w.labeltype->currentText();
  platform::Recordset &page = append_to(*w.Data2, db, "save_page");
  page.addNew();
  set(page, "page_type", static_cast<int>(pg.cur_page_type));
  set(page, "name", pg.page_name);
  set(page, "description", pg.page_desc);
  set(page, "hlsize", num_text(label_entry_height(entry)));
  set(page, "wlsize", num_text(label_entry_width(entry)));
  set(page, "tmargin", num_text(dg.top_margin));
  set(page, "lmargin", num_text(dg.left_margin));
  set(page, "label_type", entry);
  page.update();
  page.moveLast();
  const qlonglong id = page.field(QStringLiteral("id")).toLongLong();
  const QString idDigits = QString::number(id);
  const QString idText = num_text(static_cast<double>(id));

  platform::Recordset &bars = append_to(*w.Data3, db, "save_barcode");
  for (int i = 1; i < dg.next_barcode; ++i) {
    const platform::BarCode *b = w.BarCode1.get(i);
    if (!b || !shown(*b)) continue;
    bars.addNew();
    set(bars, "id", idText);
    set(bars, "top", num_text(w.objTop(*b)));
    set(bars, "left", num_text(w.objLeft(*b)));
    set(bars, "height", num_text(w.objHeight(*b)));
    set(bars, "width", num_text(w.objWidth(*b)));
    set(bars, "nwidth", num_text_single(b->scaleNarrowBarWidth()));
    set(bars, "rotation", num_text(b->rotation()));
    set(bars, "density", num_text(b->ratio()));
    set(bars, "barcodetype", num_text(b->barCodeType()));
    set(bars, "pageid", idText);
    set(bars, "DATA", b->text());
    set(bars, "tag", b->tag());
    bars.update();
  }

  platform::Recordset &texts = append_to(*w.Data4, db, "save_text");
  for (int i = 1; i < dg.next_text; ++i) {
    const platform::XLabel *t = w.text1.get(i);
    if (!t || !shown(*t)) continue;
    texts.addNew();
    set(texts, "pageid", id);
    set(texts, "height", w.objHeight(*t));
    set(texts, "width", w.objWidth(*t));
    set(texts, "fontatt", t->fontBold() ? -1 : 0);
    set(texts, "text_data", t->caption());
    set(texts, "fontname", t->fontName());
    set(texts, "top", w.objTop(*t));
    set(texts, "left", w.objLeft(*t));
    set(texts, "fontsize", static_cast<double>(t->fontSize()));
    set(texts, "forecolor", t->foreColor());
    set(texts, "tag", t->tag());
    set(texts, "angle", static_cast<int>(to_integer(t->angle())));
    set(texts, "alignh", t->alignmentH());
    set(texts, "alignv", t->alignmentV());
    set(texts, "fontunderline", t->fontUnderline() ? -1 : 0);
    texts.update();
  }

  platform::Recordset &pics = append_to(*w.Data5, db, "PICTURE_DATA");
  for (int i = 1; i < dg.next_picture; ++i) {
    const platform::ImageBox *p = w.mhpicture1.get(i);
    if (p && shown(*p)) {
      pics.addNew();
      w.prog.ui.doEvents();
      set(pics, "PAGE_ID", idDigits);
      set(pics, "PICTURE_HEIGHT", w.objHeight(*p));
      set(pics, "PICTURE_WIDTH", w.objWidth(*p));
      set(pics, "PICTURE_TOP", w.objTop(*p));
      set(pics, "PICTURE_LEFT", w.objLeft(*p));
      set(pics, "FILE_NAME", p->tag());
      pics.update();
    }
    w.prog.ui.doEvents();
  }

  platform::Recordset &lines = append_to(*w.Data6, db, "save_lines");
  for (int i = 0; i <= dg.last_line; ++i) {
    const LineObject *l = w.Line1.get(i);
    if (l && shown(*l)) {
      lines.addNew();
      w.prog.ui.doEvents();
      set(lines, "pid", id);
      set(lines, "x1", l->X1);
      set(lines, "y1", l->Y1);
      set(lines, "x2", l->X2);
      set(lines, "y2", l->Y2);
      set(lines, "width", static_cast<int>(l->BorderWidth));
      lines.update();
    }
    w.prog.ui.doEvents();
  }

  platform::Recordset &shapes = append_to(*w.Data6, db, "save_shapes");
  for (int i = 2; i < dg.next_shape; ++i) {
    const ShapeObject *s = w.Shape1.get(i);
    if (s && shown(*s)) {
      shapes.addNew();
      set(shapes, "pageid", id);
      set(shapes, "left", s->Left);
      set(shapes, "top", s->Top);
      set(shapes, "width", s->Width);
      set(shapes, "height", s->Height);
      set(shapes, "type", static_cast<int>(s->style.Shape));
      set(shapes, "borderwidth", static_cast<int>(s->style.BorderWidth));
      set(shapes, "filled", static_cast<int>(s->style.FillStyle));
      set(shapes, "color", s->style.FillColor);
      shapes.update();
    }
    w.prog.ui.doEvents();
  }
  return idDigits;
}

}  // namespace

void wysiwyg::mnusave_Click() { cmdsave->setValue(true); }

void wysiwyg::mnusaveas_Click() {
  pg.save_as = -1;
  cmdsave->setValue(true);
}

void wysiwyg::cmdsave_click() {
  save_completed = false;
  // A save started from inside a running save or open (a queued click) would interleave pages.
  if (busy_depth) return;
  prog.ui.setMousePointer(platform::PointerHourglass);
  const bool replacing = pg.page_new == 0 && pg.save_as == 0;
  const QString oldName = pg.page_name, oldDesc = pg.page_desc;
  const auto stop = [&] {
    pg.save_as = 0;
    pg.page_name = oldName;
    pg.page_desc = oldDesc;
    prog.ui.setMousePointer(platform::PointerNormal);
  };

  if (replacing && open_damaged) {
    prog.ui.setMousePointer(platform::PointerNormal);
    if (prog.ui.msgBox(QStringLiteral("Some objects of this page could not be loaded. Replace the stored page with "
                                      "the page as shown?"),
                       platform::mb::YesNo) != platform::mb::Yes)
      return stop();
    prog.ui.setMousePointer(platform::PointerHourglass);
  }
  if (!replacing) {
    pg.dlg_result = QStringLiteral("cancel");
    trap(QStringLiteral("cmdsave_click"))([&] {
      frmSave dialog(prog);
      dialog.load();
      prog.ui.showModal(dialog);
    });
    if (pg.dlg_result != QLatin1String("ok")) return stop();
    prog.ui.setMousePointer(platform::PointerHourglass);
  }

  // The delete of the old page and every row of the new one are one transaction: after any
  // failure, or the program's end at any instant, the file holds the old page or the new one.
  const BusyScope busy(*this);
  QString newId;
  try {
    std::shared_ptr<platform::Database> db;
    try {
      db = platform::Database::open(dg.def_database);
    } catch (const platform::RuntimeError &) {
      if (!replacing) throw;
      prog.ui.msgBox(QStringLiteral("Failed to open database"), platform::mb::OKOnly);
      prog.ui.msgBox(QStringLiteral("Error Deleting Old Form, try 'Save As'"), platform::mb::OKOnly);
      return stop();
    }
    platform::Transaction tx(db);
    if (replacing) {
      QString id = pg.cur_page_id;
      int16_t del_ok = 0;
      mrg_delete_form(id, del_ok);
      if (!del_ok) {
        prog.ui.msgBox(QStringLiteral("Error Deleting Old Form, try 'Save As'"), platform::mb::OKOnly);
        return stop();
      }
    }
    newId = write_page(*this);
    tx.commit();
  } catch (const platform::RuntimeError &e) {
    stop();
    show_error(e.number(), e.text(), false, QStringLiteral("cmdsave_click"));
    return;
  }
  pg.cur_page_id = newId;
  pg.page_new = 0;
  pg.save_as = 0;
  open_damaged = false;
  save_completed = true;
  prog.ui.setMousePointer(platform::PointerNormal);
  prog.ui.msgBox(QStringLiteral("Page Saved"), platform::mb::OKOnly);
}

void wysiwyg::mrg_delete_form(QString &del_id, int16_t &del_ok) {
  del_ok = 0;
  std::shared_ptr<platform::Database> db;
  try {
    db = platform::Database::open(dg.def_database);
  } catch (const platform::RuntimeError &) {
    prog.ui.msgBox(QStringLiteral("Failed to open database"), platform::mb::OKOnly);
    return;
  }
  // A delete that fails leaves del_ok False: the save's transaction then keeps the old page.
  for (const page_sql::Delete &d : page_sql::kDeletes) {
    try {
      db->execute(QString::fromLatin1(d.sql), {d.idAsText ? page_sql::idText(del_id) : page_sql::idNumber(del_id)});
    } catch (const platform::RuntimeError &e) {
      show_error(e.number(), e.text(), false, QStringLiteral("mrg_delete_form"));
      return;
    }
  }
  del_ok = -1;
}
