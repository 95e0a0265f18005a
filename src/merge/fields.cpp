// Collecting a template's bound fields, putting the design texts back, and the two File
// menu items that choose the merge and serial sources.
#include "app/page_surface.h"
#include "app/wysiwyg.h"
#include "merge/frm_merge_source.h"
#include "merge/frm_serial_source.h"
#include "merge/merge_run.h"
#include "platform/barcode/barcode.h"
#include "platform/controls/xlabel.h"

#include <QAction>
#include <QChildEvent>
#include <QEvent>
#include <QHash>

namespace {

// Marks the field tables dirty whenever a barcode or text of the page is shown or hidden:
// creating, pasting, copying to all labels, deleting, clearing and opening all do one of
// these, so a print never works from bindings collected off another page.
class BindingWatcher : public QObject {
 public:
  BindingWatcher(QWidget &page, bool &dirty) : QObject(&page), dirty_(dirty) {
    page.installEventFilter(this);
    for (QObject *c : page.children())
      if (c->isWidgetType()) c->installEventFilter(this);
  }

  bool eventFilter(QObject *watched, QEvent *event) override {
    switch (event->type()) {
      case QEvent::ChildAdded: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
        break;
      }
      case QEvent::ShowToParent:
      case QEvent::HideToParent:
        if (qobject_cast<platform::BarCode *>(watched) || qobject_cast<platform::XLabel *>(watched)) dirty_ = true;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  bool &dirty_;
};

template <typename Control>
merge_barcode_rec collect(wysiwyg &w, int i, const Control &c, const QString &text, const ErrorTrap &t) {
  merge_barcode_rec e;
  e.ctl = static_cast<int16_t>(i);
  const QString tag = c.tag();
  t([&] {
    if (tag.isEmpty() || tag.at(0) < QLatin1Char('0') || tag.at(0) > QLatin1Char('9'))
      throw platform::RuntimeError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    e.kind = static_cast<int16_t>(tag.at(0).unicode() - u'0');
  });
  e.field = tag.mid(1, 100);
  e.orig_text = text;
  if (e.kind == 1) {
    w.pg.has_merge = -1;
    e.tmpl_pos = w.func_add_data_field(e.field);
  } else if (e.kind == 2) {
    w.pg.has_serial = -1;
  }
  return e;
}

}  // namespace

void wysiwyg::setup_merge_data() {
  merge_run = std::make_shared<MergeRun>();
  new BindingWatcher(*Picture1, pg.fields_dirty);
  connect(menuItem(QStringLiteral("mnumdatasource")), &QAction::triggered, this, &wysiwyg::mnumdatasource_Click);
  connect(menuItem(QStringLiteral("mnusdatasource")), &QAction::triggered, this, &wysiwyg::mnusdatasource_Click);
}

void wysiwyg::tmplt_cntrl_comp() {
  const ErrorTrap t = trap(QStringLiteral("tmplt_cntrl_comp"));
  // The confirmed mapping of each field name carries over to the new collection.
  QHash<QString, tmpl_field_rec> previous;
  for (int i = 1; i <= pg.tmpl_field_count; ++i) {
    const tmpl_field_rec &f = pg.tmpl_fields[i];
    if (!previous.contains(f.name)) previous.insert(f.name, f);
  }
  pg.tmpl_fields.clear();
  pg.merge_barcodes.clear();
  pg.merge_texts.clear();
  pg.tmpl_field_count = 0;
  pg.merge_barcode_count = 0;
  pg.merge_text_count = 0;
  pg.has_merge = 0;
  pg.has_serial = 0;
  for (int i = 2; i < dg.next_barcode; ++i) {
    const platform::BarCode *b = BarCode1.get(i);
    if (!b || !shown(*b)) continue;
    pg.merge_barcodes.append(collect(*this, i, *b, b->text(), t));
    ++pg.merge_barcode_count;
  }
  for (int i = 2; i < dg.next_text; ++i) {
    const platform::XLabel *x = text1.get(i);
    if (!x || !shown(*x)) continue;
    pg.merge_texts.append(collect(*this, i, *x, x->caption(), t));
    ++pg.merge_text_count;
  }
  for (int i = 1; i <= pg.tmpl_field_count; ++i) {
    tmpl_field_rec &f = pg.tmpl_fields[i];
    const auto it = previous.constFind(f.name);
    if (it == previous.constEnd()) continue;
    f.data_name = it->data_name;
    f.data_pos = it->data_pos;
  }
  pg.fields_dirty = false;
}

int16_t wysiwyg::func_add_data_field(const QString &name) {
  for (int i = 1; i <= pg.tmpl_field_count; ++i)
    if (pg.tmpl_fields[i].name == name) return static_cast<int16_t>(i);
  tmpl_field_rec f;
  f.name = name;
  pg.tmpl_fields.append(f);
  return ++pg.tmpl_field_count;
}

platform::BarCode *wysiwyg::collected_barcode(const merge_barcode_rec &entry) const {
  platform::BarCode *b = BarCode1.get(entry.ctl);
  return entry.ctl >= 2 && b && shown(*b) ? b : nullptr;
}

platform::XLabel *wysiwyg::collected_text(const merge_text_rec &entry) const {
  platform::XLabel *x = text1.get(entry.ctl);
  return entry.ctl >= 2 && x && shown(*x) ? x : nullptr;
}

void wysiwyg::merge_reset_text() {
  const ErrorTrap t = trap(QStringLiteral("merge_reset_text"));
  for (int i = 1; i <= pg.merge_barcode_count; ++i) {
    const merge_barcode_rec &e = pg.merge_barcodes[i];
    if (platform::BarCode *b = collected_barcode(e)) t([&] { b->setText(e.orig_text); });
  }
  for (int i = 1; i <= pg.merge_text_count; ++i) {
    const merge_text_rec &e = pg.merge_texts[i];
    if (platform::XLabel *x = collected_text(e)) t([&] { x->setCaption(e.orig_text); });
  }
}

void wysiwyg::capture_design_texts() {
  for (int i = 1; i <= pg.merge_barcode_count; ++i) {
    merge_barcode_rec &e = pg.merge_barcodes[i];
    if (const platform::BarCode *b = collected_barcode(e)) e.orig_text = b->text();
  }
  for (int i = 1; i <= pg.merge_text_count; ++i) {
    merge_text_rec &e = pg.merge_texts[i];
    if (const platform::XLabel *x = collected_text(e)) e.orig_text = x->caption();
  }
}

void wysiwyg::mnumdatasource_Click() {
  tmplt_cntrl_comp();
  frm_merge_source dlg(prog);
  dlg.load();
  prog.ui.showModal(dlg);
}

void wysiwyg::mnusdatasource_Click() {
  tmplt_cntrl_comp();
  frm_serial_source dlg(prog);
  dlg.load();
  prog.ui.showModal(dlg);
}
