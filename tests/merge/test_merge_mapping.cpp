// "Map Template Fields": the Map, Unmap and OK rules, driven by clicks and keys on the lists.
#include "merge/frm_map_flds.h"
#include "merge_fixture.h"

#include <QPushButton>

namespace {

// Writes both tables directly, so no page or merge file is needed. Each count must be kept equal
// to the number of entries appended.
void setFields(MergeApp &app, const QStringList &tmpl, const QStringList &data) {
  print_globals &pg = app.pg();
  pg.tmpl_fields.clear();
  pg.tmpl_field_count = 0;
  for (const QString &n : tmpl) {
    tmpl_field_rec f;
    f.name = n;
    pg.tmpl_fields.append(f);
    ++pg.tmpl_field_count;
  }
  pg.data_fields.clear();
  pg.data_field_count = 0;
  for (const QString &n : data) {
    data_field_rec f;
    f.name = n;
    f.pos = ++pg.data_field_count;
    pg.data_fields.append(f);
  }
}

QStringList entries(const frm_map_flds &m) {
  QStringList t;
  for (int i = 0; i < m.lst_tmp_fields->count(); ++i) t << m.lst_tmp_fields->item(i)->text();
  return t;
}

// "MUO": which of Map, Unmap and OK are enabled.
QString buttons(const frm_map_flds &m) {
  return QString(m.cmdMap->isEnabled() ? "M" : "-") + (m.cmdUnmap->isEnabled() ? "U" : "-") +
         (m.cmdOk->isEnabled() ? "O" : "-");
}

// The handler must be registered before showModal(), which returns after the dialog has closed.
// The dialog is gone when this function returns, so callers check the result in print_globals. A
// failing QCOMPARE inside fill leaves just the lambda; the test function goes on.
void showMapping(MergeApp &app, std::function<void(frm_map_flds &)> fill) {
  app.onDialog<frm_map_flds>("frm_map_flds", std::move(fill));
  frm_map_flds m(*app.prog);
  m.load();
  app.ui.showModal(m);
}

}  // namespace

class TestMergeMapping : public QObject {
  Q_OBJECT
 private slots:
  void mapUnmapAndOk();
  void twoFieldsToOneDataField();
  void colonInTemplateFieldName();
  void confirmedMappingAfterNewSource();
  void cancelChangesNothing();
  void mappedFromTheKeyboard();
  void confirmedMappingOpensWithButtonsOff();
};

void TestMergeMapping::mapUnmapAndOk() {
  MergeApp app;
  setFields(app, {"Name"}, {"Code", "FullName"});
  showMapping(app, [&](frm_map_flds &m) {
    QCOMPARE(m.windowTitle(), QStringLiteral("Map Template Fields"));
    QCOMPARE(buttons(m), QStringLiteral("---"));
    // Map needs a choice in both lists, so this click alone enables nothing.
    clickItem(m.lst_tmp_fields, 0);
    QCOMPARE(buttons(m), QStringLiteral("---"));
    clickItem(m.lst_data_fields, 1);
    QCOMPARE(buttons(m), QStringLiteral("M--"));
    click(m.cmdMap);
    QCOMPARE(entries(m), QStringList{"Name : FullName"});
    QCOMPARE(buttons(m), QStringLiteral("-UO"));
    clickItem(m.lst_data_fields, 0);  // a mapped entry never takes a second data field
    QCOMPARE(buttons(m), QStringLiteral("-UO"));
    // Unmapping keeps both choices, so Map is available at once, while OK goes off because a
    // template field is open again.
    click(m.cmdUnmap);
    QCOMPARE(entries(m), QStringList{"Name"});
    QCOMPARE(buttons(m), QStringLiteral("M--"));
    // No data field is clicked after Unmap: Code, chosen while Name was still mapped, is the one
    // Map takes.
    click(m.cmdMap);
    QCOMPARE(entries(m), QStringList{"Name : Code"});
    click(m.cmdOk);
  });
  const print_globals &pg = app.pg();
  QCOMPARE(pg.dlg_result, QStringLiteral("ok"));
  QVERIFY(pg.fields_mapped);
  QCOMPARE(pg.tmpl_fields[1].data_name, QStringLiteral("Code"));
  QCOMPARE(pg.tmpl_fields[1].data_pos, int16_t(1));
}

// Mapping does not use up a data field: the second Map takes the same line again, and both
// template fields must end with the name Shared and position 2.
void TestMergeMapping::twoFieldsToOneDataField() {
  MergeApp app;
  setFields(app, {"A", "B"}, {"x", "Shared"});
  showMapping(app, [&](frm_map_flds &m) {
    for (int k : {0, 1}) {
      clickItem(m.lst_tmp_fields, k);
      clickItem(m.lst_data_fields, 1);
      click(m.cmdMap);
    }
    QCOMPARE(entries(m), (QStringList{"A : Shared", "B : Shared"}));
    click(m.cmdOk);
  });
  const print_globals &pg = app.pg();
  for (int i : {1, 2}) {
    QCOMPARE(pg.tmpl_fields[i].data_name, QStringLiteral("Shared"));
    QCOMPARE(pg.tmpl_fields[i].data_pos, int16_t(2));
  }
}

// The name contains the same " : " that joins a mapped pair, and its second half is a real data
// field, so whether a line is mapped cannot be judged from its text.
void TestMergeMapping::colonInTemplateFieldName() {
  MergeApp app;
  setFields(app, {"Town : City"}, {"City", "Zip"});
  showMapping(app, [&](frm_map_flds &m) {
    QCOMPARE(entries(m), QStringList{"Town : City"});
    clickItem(m.lst_tmp_fields, 0);
    QCOMPARE(buttons(m), QStringLiteral("---"));  // not taken for mapped
    clickItem(m.lst_data_fields, 1);
    click(m.cmdMap);
    QCOMPARE(entries(m), QStringList{"Town : City : Zip"});
    click(m.cmdOk);
  });
  QCOMPARE(app.pg().tmpl_fields[1].data_name, QStringLiteral("Zip"));
  QCOMPARE(app.pg().tmpl_fields[1].data_pos, int16_t(2));
}

// A confirmed mapping is matched to the new source by name, not by stored position: Name moves
// from 1 to 3. Postcode is not there, so its field opens unmapped, even though a data field shares
// the name Zip.
void TestMergeMapping::confirmedMappingAfterNewSource() {
  MergeApp app;
  setFields(app, {"Name", "Zip"}, {"Zip", "Other", "Name"});
  print_globals &pg = app.pg();
  pg.fields_mapped = true;
  pg.tmpl_fields[1].data_name = QStringLiteral("Name");
  pg.tmpl_fields[1].data_pos = 1;                            // its place in the earlier source
  pg.tmpl_fields[2].data_name = QStringLiteral("Postcode");  // the new source lacks it
  pg.tmpl_fields[2].data_pos = 5;
  showMapping(app, [&](frm_map_flds &m) {
    QCOMPARE(entries(m), (QStringList{"Name : Name", "Zip"}));
    clickItem(m.lst_tmp_fields, 0);
    // OK stays off while a template field is unmapped, here Zip.
    QCOMPARE(buttons(m), QStringLiteral("-U-"));
    clickItem(m.lst_tmp_fields, 1);
    clickItem(m.lst_data_fields, 0);
    click(m.cmdMap);
    click(m.cmdOk);
  });
  QCOMPARE(pg.dlg_result, QStringLiteral("ok"));
  QCOMPARE(pg.tmpl_fields[1].data_pos, int16_t(3));
  QCOMPARE(pg.tmpl_fields[2].data_name, QStringLiteral("Zip"));
  QCOMPARE(pg.tmpl_fields[2].data_pos, int16_t(1));
}

void TestMergeMapping::cancelChangesNothing() {
  MergeApp app;
  setFields(app, {"Name"}, {"N"});
  print_globals &pg = app.pg();
  pg.tmpl_fields[1].data_name = QStringLiteral("Before");
  pg.tmpl_fields[1].data_pos = 4;
  showMapping(app, [&](frm_map_flds &m) {
    clickItem(m.lst_tmp_fields, 0);
    clickItem(m.lst_data_fields, 0);
    click(m.cmdMap);
    // A mapping made in the dialog reaches tmpl_fields through OK; Escape must leave the earlier
    // name and position as they were.
    QTest::keyClick(&m, Qt::Key_Escape);
  });
  QCOMPARE(pg.dlg_result, QStringLiteral("cancel"));
  QVERIFY(!pg.fields_mapped);
  QCOMPARE(pg.tmpl_fields[1].data_name, QStringLiteral("Before"));
  QCOMPARE(pg.tmpl_fields[1].data_pos, int16_t(4));
}

void TestMergeMapping::mappedFromTheKeyboard() {
  MergeApp app;
  setFields(app, {"A", "B"}, {"x", "y"});
  showMapping(app, [&](frm_map_flds &m) {
    const auto key = [](QWidget *w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
      w->setFocus();
      QTest::keyClick(w, k, mods);
    };
    key(m.lst_tmp_fields, Qt::Key_Down);
    // With two rows, the second Down ends on B whether or not taking the focus had already made A
    // current.
    key(m.lst_tmp_fields, Qt::Key_Down);  // B
    key(m.lst_tmp_fields, Qt::Key_Space);
    QCOMPARE(m.lst_tmp_fields->currentRow(), 1);
    QCOMPARE(buttons(m), QStringLiteral("---"));
    key(m.lst_data_fields, Qt::Key_Down);
    key(m.lst_data_fields, Qt::Key_Space);
    QCOMPARE(buttons(m), QStringLiteral("M--"));
    key(m.lst_data_fields, Qt::Key_Down);  // y
    QCOMPARE(buttons(m), QStringLiteral("M--"));
    key(m.cmdMap, Qt::Key_Space);
    QCOMPARE(entries(m), (QStringList{"A", "B : y"}));
    QCOMPARE(buttons(m), QStringLiteral("-U-"));
    // Arrow movement changes the chosen entry without Space. y stays chosen in the other list, so
    // A can be mapped to it at once.
    key(m.lst_tmp_fields, Qt::Key_Up);  // A, with y still chosen
    QCOMPARE(buttons(m), QStringLiteral("M--"));
    key(m.cmdMap, Qt::Key_Space);
    QCOMPARE(buttons(m), QStringLiteral("-UO"));
    key(m.cmdOk, Qt::Key_Space);
  });
  const print_globals &pg = app.pg();
  QCOMPARE(pg.dlg_result, QStringLiteral("ok"));
  QCOMPARE(pg.tmpl_fields[1].data_name, QStringLiteral("y"));
  QCOMPARE(pg.tmpl_fields[2].data_name, QStringLiteral("y"));
}

// The dialog shown again after a confirmed mapping, active and focused as a user sees it:
// the list taking the focus makes its first entry current, which is no choice of the user's.
void TestMergeMapping::confirmedMappingOpensWithButtonsOff() {
  // The first pass confirms A to x and B to y; the second opens on that result.
  MergeApp app;
  setFields(app, {"A", "B"}, {"x", "y"});
  showMapping(app, [&](frm_map_flds &m) {
    for (int k : {0, 1}) {
      clickItem(m.lst_tmp_fields, k);
      clickItem(m.lst_data_fields, k);
      click(m.cmdMap);
    }
    click(m.cmdOk);
  });
  QVERIFY(app.pg().fields_mapped);
  // The checks sit in the handler, so without this flag a dialog that never opened would pass.
  bool shown = false;
  showMapping(app, [&](frm_map_flds &m) {
    shown = true;
    // The focus check needs an active window, and processEvents() then delivers waiting events, so
    // the buttons are read after the focus has made an entry current.
    QVERIFY(QTest::qWaitForWindowActive(&m));
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), m.lst_tmp_fields);
    QCOMPARE(entries(m), (QStringList{"A : x", "B : y"}));
    QCOMPARE(buttons(m), QStringLiteral("---"));
    // The user's own keys still run the rules: Space chooses the mapped first entry, Unmap,
    // then a data field by arrow and Space, and Map.
    const auto key = [](QWidget *w, Qt::Key k) {
      w->setFocus(Qt::TabFocusReason);
      QTest::keyClick(w, k);
    };
    key(m.lst_tmp_fields, Qt::Key_Space);
    // Space chooses the entry that the focus had only made current, so the rules now run: a mapped
    // line gives Unmap, and with nothing left unmapped OK comes on too.
    QCOMPARE(m.lst_tmp_fields->currentRow(), 0);
    QCOMPARE(buttons(m), QStringLiteral("-UO"));
    key(m.cmdUnmap, Qt::Key_Space);
    QCOMPARE(entries(m), (QStringList{"A", "B : y"}));
    // Map stays off here, unlike after an Unmap with a data field already chosen: none has been
    // chosen since this dialog opened.
    QCOMPARE(buttons(m), QStringLiteral("---"));
    // The focus makes x current, so one Down reaches y, the field A is mapped to below.
    key(m.lst_data_fields, Qt::Key_Down);
    key(m.lst_data_fields, Qt::Key_Space);
    QCOMPARE(buttons(m), QStringLiteral("M--"));
    key(m.cmdMap, Qt::Key_Space);
    QCOMPARE(entries(m), (QStringList{"A : y", "B : y"}));
    QCOMPARE(buttons(m), QStringLiteral("-UO"));
    key(m.cmdOk, Qt::Key_Space);
  });
  QVERIFY(shown);
  const print_globals &pg = app.pg();
  QCOMPARE(pg.dlg_result, QStringLiteral("ok"));
  QCOMPARE(pg.tmpl_fields[1].data_name, QStringLiteral("y"));
  QCOMPARE(pg.tmpl_fields[2].data_name, QStringLiteral("y"));
}

QTEST_MAIN(TestMergeMapping)
#include "test_merge_mapping.moc"
