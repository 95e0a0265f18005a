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

// Where the rows of a page go, in the order a save writes them: the tables of the main
// database, or a list that tells whether the page still is what was last saved or opened.
class PageRows {
 public:
  virtual ~PageRows() = default;
  // The rows that follow are for this table, added through this data control.
  virtual void table(platform::DataControl &control, const char *name) = 0;
  // A row is built as addNew, then its set calls, then update, and it belongs to the table named
  // last.
  virtual void addNew() = 0;
  virtual void set(const char *field, const QVariant &value) = 0;
  virtual void update() = 0;
  // The id the page row (the last row updated) was given.
  virtual qlonglong pageId() = 0;
  // Does nothing unless overridden, so taking a snapshot handles no pending events.
  virtual void doEvents() {}
};

// Borrows the recordset of the control last passed to table and owns nothing. Until that first
// call rs_ is null, so table has to come before everything else.
class StoredRows : public PageRows {
 public:
  explicit StoredRows(wysiwyg &w) : w_(w) {}
  void table(platform::DataControl &d, const char *name) override {
    d.DatabaseName = w_.dg.def_database;
    d.RecordSource = QString::fromLatin1(name);
    d.Parameters.clear();
    d.Options = platform::Database::AppendOnly;
    d.Refresh();
    rs_ = &d.recordset();
  }
  void addNew() override { rs_->addNew(); }
  void set(const char *field, const QVariant &value) override { rs_->setField(QString::fromLatin1(field), value); }
  void update() override { rs_->update(); }
  qlonglong pageId() override {
    // The row just added is the last one. This has to be asked before the next call of table,
    // which points rs_ at another recordset.
    rs_->moveLast();
    return rs_->field(QStringLiteral("id")).toLongLong();
  }
  void doEvents() override { w_.prog.ui.doEvents(); }

 private:
  wysiwyg &w_;
  platform::Recordset *rs_ = nullptr;
};

// Keeps each row as one text, for example "save_lines|pid=0|x1=10" and so on, so two states of a
// page can be compared as lists. It ignores the control it is given, which leaves Data2 to Data6
// as they are while a snapshot is taken.
class ListedRows : public PageRows {
 public:
  void table(platform::DataControl &, const char *name) override { table_ = QString::fromLatin1(name); }
  void addNew() override { row_ = table_; }
  void set(const char *field, const QVariant &value) override {
    row_ += QLatin1Char('|') + QString::fromLatin1(field) + QLatin1Char('=') + value.toString();
  }
  void update() override { rows << row_; }
  // A fixed id keeps the lists comparable: a re-save gives the page a new id, and with the real
  // one an unchanged page would look changed.
  qlonglong pageId() override { return 0; }
  QStringList rows;

 private:
  QString table_, row_;
};

// Puts the page row and one row per visible object; returns the page row's id. Any error is
// thrown: a save's transaction then keeps none of it.
qlonglong page_rows(wysiwyg &w, PageRows &out) {
  design_globals &dg = w.dg;
  print_globals &pg = w.pg;
  const auto set = [&out](const char *field, const QVariant &v) { out.set(field, v); };

  // This one text gives both label sizes and is stored as label_type, which mnuopen_Click puts
  // back into the box.
  const QString entry = w.labeltype->currentText();
  out.table(*w.Data2, "save_page");
  out.addNew();
  set("page_type", static_cast<int>(pg.cur_page_type));
  set("name", pg.page_name);
  set("description", pg.page_desc);
  set("hlsize", num_text(label_entry_height(entry)));
  set("wlsize", num_text(label_entry_width(entry)));
  set("tmargin", num_text(dg.top_margin));
  set("lmargin", num_text(dg.left_margin));
  set("label_type", entry);
  out.update();
  // The page row is written first because the object rows below refer to it by this id.
  const qlonglong id = out.pageId();
  // PICTURE_DATA is searched by the id as text, so its rows need exactly the digits that
  // page_sql::idText produces; the barcode rows take the num_text form instead.
  const QString idDigits = QString::number(id);
  const QString idText = num_text(static_cast<double>(id));

  out.table(*w.Data3, "save_barcode");
  // Slot 0 is not saved, and next_barcode is the first unused slot: with next_barcode 3, slots 1
  // and 2 are looked at.
  for (int i = 1; i < dg.next_barcode; ++i) {
    const platform::BarCode *b = w.BarCode1.get(i);
    // Empty slots and hidden objects get no row, so an object that was hidden is gone from the
    // file after a re-save.
    if (!b || !shown(*b)) continue;
    out.addNew();
    set("id", idText);
    set("top", num_text(w.objTop(*b)));
    set("left", num_text(w.objLeft(*b)));
    set("height", num_text(w.objHeight(*b)));
    set("width", num_text(w.objWidth(*b)));
    set("nwidth", num_text_single(b->scaleNarrowBarWidth()));
    set("rotation", num_text(b->rotation()));
    set("density", num_text(b->ratio()));
    set("barcodetype", num_text(b->barCodeType()));
    set("pageid", idText);
    set("DATA", b->text());
    set("tag", b->tag());
    out.update();
  }

  out.table(*w.Data4, "save_text");
  for (int i = 1; i < dg.next_text; ++i) {
    const platform::XLabel *t = w.text1.get(i);
    if (!t || !shown(*t)) continue;
    out.addNew();
    set("pageid", id);
    set("height", w.objHeight(*t));
    set("width", w.objWidth(*t));
    set("fontatt", t->fontBold() ? -1 : 0);
    set("text_data", t->caption());
    set("fontname", t->fontName());
    set("top", w.objTop(*t));
    set("left", w.objLeft(*t));
    set("fontsize", static_cast<double>(t->fontSize()));
    set("forecolor", t->foreColor());
    set("tag", t->tag());
    set("angle", static_cast<int>(to_integer(t->angle())));
    set("alignh", t->alignmentH());
    set("alignv", t->alignmentV());
    set("fontunderline", t->fontUnderline() ? -1 : 0);
    set("fontitalic", t->fontItalic() ? -1 : 0);
    out.update();
  }

  out.table(*w.Data5, "PICTURE_DATA");
  for (int i = 1; i < dg.next_picture; ++i) {
    const platform::ImageBox *p = w.mhpicture1.get(i);
    if (p && shown(*p)) {
      out.addNew();
      // In a real save this handles pending events in the middle of a row; the busy_depth test in
      // cmdsave_click turns away a save that was queued among them.
      out.doEvents();
      set("PAGE_ID", idDigits);
      set("PICTURE_HEIGHT", w.objHeight(*p));
      set("PICTURE_WIDTH", w.objWidth(*p));
      set("PICTURE_TOP", w.objTop(*p));
      set("PICTURE_LEFT", w.objLeft(*p));
      set("FILE_NAME", p->tag());
      out.update();
    }
    out.doEvents();
  }

  out.table(*w.Data6, "save_lines");
  // Starts at 0 and includes last_line, which is the last index in use: with last_line 2, slots 0,
  // 1 and 2 are looked at.
  for (int i = 0; i <= dg.last_line; ++i) {
    const LineObject *l = w.Line1.get(i);
    if (l && shown(*l)) {
      out.addNew();
      out.doEvents();
      set("pid", id);
      set("x1", l->X1);
      set("y1", l->Y1);
      set("x2", l->X2);
      set("y2", l->Y2);
      set("width", static_cast<int>(l->BorderWidth));
      out.update();
    }
    out.doEvents();
  }

  // Data6 serves a second table here, which works because the last line row has been updated by
  // now.
  out.table(*w.Data6, "save_shapes");
  // Slots 0 and 1 are not saved, so shapes of the page must sit at 2 or above: with next_shape 4,
  // slots 2 and 3 are looked at.
  for (int i = 2; i < dg.next_shape; ++i) {
    const ShapeObject *s = w.Shape1.get(i);
    if (s && shown(*s)) {
      out.addNew();
      set("pageid", id);
      set("left", s->Left);
      set("top", s->Top);
      set("width", s->Width);
      set("height", s->Height);
      set("type", static_cast<int>(s->style.Shape));
      set("borderwidth", static_cast<int>(s->style.BorderWidth));
      set("filled", static_cast<int>(s->style.FillStyle));
      set("color", s->style.FillColor);
      out.update();
    }
    out.doEvents();
  }
  return id;
}

// Writes the page; returns the new page's id.
QString write_page(wysiwyg &w) {
  // Starts no transaction of its own; cmdsave_click holds the one that makes these rows stand or
  // fall together.
  StoredRows out(w);
  return QString::number(page_rows(w, out));
}

}  // namespace

// Goes through the same page_rows as a save, so a field added there is stored and compared alike.
QStringList wysiwyg::page_snapshot() {
  ListedRows rows;
  page_rows(*this, rows);
  return rows.rows;
}

void wysiwyg::mnusave_Click() { cmdsave->setValue(true); }

void wysiwyg::mnusaveas_Click() {
  // Sends cmdsave_click through the name dialog even for a stored page, and makes it write a new
  // row beside the old one.
  pg.save_as = -1;
  cmdsave->setValue(true);
}

void wysiwyg::cmdsave_click() {
  // Reset before any early return, so that a save that is refused, cancelled or failed leaves it
  // false.
  save_completed = false;
  // A save started from inside a running save or open (a queued click) would interleave pages.
  if (busy_depth) return;
  prog.ui.setMousePointer(platform::PointerHourglass);
  // Only a plain save of a page that already has a row deletes that row. A new page, or Save As on
  // a stored one, asks for a name and deletes nothing.
  const bool replacing = pg.page_new == 0 && pg.save_as == 0;
  // frmSave overwrites both on Ok, so they are kept for the case that the write fails afterwards.
  const QString oldName = pg.page_name, oldDesc = pg.page_desc;
  const auto stop = [&] {
    pg.save_as = 0;
    pg.page_name = oldName;
    pg.page_desc = oldDesc;
    prog.ui.setMousePointer(platform::PointerNormal);
  };

  // Only replacing loses the objects that failed to load; Save As leaves the old rows in the file
  // and so needs no question.
  if (replacing && open_damaged) {
    prog.ui.setMousePointer(platform::PointerNormal);
    if (prog.ui.msgBox(QStringLiteral("Some objects of this page could not be loaded. Replace the stored page with "
                                      "the page as shown?"),
                       platform::mb::YesNo) != platform::mb::Yes)
      return stop();
    prog.ui.setMousePointer(platform::PointerHourglass);
  }
  if (!replacing) {
    // Set before the dialog exists, so that an error while it is built or loaded counts as a
    // cancel.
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
      // A new page has no old one to delete, so its failure goes to the general report below
      // instead of the advice to use Save As.
      if (!replacing) throw;
      prog.ui.msgBox(QStringLiteral("Failed to open database"), platform::mb::OKOnly);
      prog.ui.msgBox(QStringLiteral("Error Deleting Old Form, try 'Save As'"), platform::mb::OKOnly);
      return stop();
    }
    platform::Transaction tx(db);
    if (replacing) {
      QString id = pg.cur_page_id;
      int16_t del_ok = 0;
      // Runs inside the open transaction: if a later step fails, the old page is still there.
      mrg_delete_form(id, del_ok);
      if (!del_ok) {
        prog.ui.msgBox(QStringLiteral("Error Deleting Old Form, try 'Save As'"), platform::mb::OKOnly);
        return stop();
      }
    }
    // Must come before write_page, which sets fontitalic in each text row. Within the transaction,
    // a failed save also takes the new column back.
    page_sql::addItalicColumn(*db);
    newId = write_page(*this);
    tx.commit();
  } catch (const platform::RuntimeError &e) {
    // Restores the old name and the pointer before the message appears.
    stop();
    show_error(e.number(), e.text(), false, QStringLiteral("cmdsave_click"));
    return;
  }
  // Changed only after the commit. The replaced row's id is gone from the file, and the next save
  // must delete the row just written.
  pg.cur_page_id = newId;
  pg.page_new = 0;
  pg.save_as = 0;
  open_damaged = false;
  save_completed = true;
  saved_page = page_snapshot();
  prog.ui.setMousePointer(platform::PointerNormal);
  prog.ui.msgBox(QStringLiteral("Page Saved"), platform::mb::OKOnly);
}

// Answers through del_ok, 0 for failed and -1 for done, and reports its own errors instead of
// throwing them.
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
      // The id is bound in the type each table compares with. An id that is not all digits throws
      // here and is reported like a failed delete.
      db->execute(QString::fromLatin1(d.sql), {d.idAsText ? page_sql::idText(del_id) : page_sql::idNumber(del_id)});
    } catch (const platform::RuntimeError &e) {
      show_error(e.number(), e.text(), false, QStringLiteral("mrg_delete_form"));
      // Stops at the first failure; the deletes already made are undone because the caller returns
      // without a commit.
      return;
    }
  }
  // Reached when all the deletes ran; a table that held no rows for the page does not count as a
  // failure.
  del_ok = -1;
}
