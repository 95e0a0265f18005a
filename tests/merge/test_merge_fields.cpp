// Collecting a template's bound fields from the page, putting the design texts back, and
// keeping the tables in step with the page.
#include "merge_fixture.h"

namespace {

// "b:1Name" a barcode, "t:2" a text, a leading '-' a deleted (hidden) one.
void place(MergeApp &app, const QStringList &objects) {
  // "-b:1B" becomes a hidden barcode with the tag "1B": the sign is cut off first, then the two
  // characters of type and colon. Objects are created in list order and each takes the next index,
  // hidden or not.
  for (const QString &o : objects) {
    const bool hidden = o.startsWith(u'-');
    const QString object = hidden ? o.mid(1) : o;
    const QString tag = object.mid(2);
    QWidget &w = object.startsWith(u'b') ? static_cast<QWidget &>(app.barcode(tag)) : app.text(tag);
    if (hidden) w.hide();
  }
}

// "ctl/kind/field/tmpl_pos" per entry.
template <typename Table>
QStringList entries(const Table &t, int count) {
  QStringList out;
  // The tables are read from 1. tmpl_pos matters just for merge fields (kind 1), so other kinds
  // print 0 and a leftover value there cannot upset the comparison.
  for (int i = 1; i <= count; ++i)
    out << QStringLiteral("%1/%2/%3/%4")
               .arg(t[i].ctl)
               .arg(t[i].kind)
               .arg(t[i].field)
               .arg(t[i].kind == 1 ? t[i].tmpl_pos : 0);
  return out;
}

}  // namespace

class TestMergeFields : public QObject {
  Q_OBJECT
 private slots:
  void collection_data();
  void collection();
  void resetTextRestoresEachObject();
  void pageChangesMarkTablesDirty();
  void collectionKeepsConfirmedMapping();
  void menuCollectsThenShowsDialog();
};

// A tag's first character gives the kind (1 merge, 2 serial, 3 regular, 0 for the unknown ones
// here) and the rest the name. Expected entries start at control 2, the first index the helpers
// hand out.
void TestMergeFields::collection_data() {
  QTest::addColumn<QStringList>("objects");
  QTest::addColumn<QStringList>("barcodes");
  QTest::addColumn<QStringList>("texts");
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<int>("flags");  // 1 has_merge, 2 has_serial
  QTest::addColumn<int>("reports");

  const QString longName = QString(150, u'x');
  QTest::newRow("empty page") << QStringList{} << QStringList{} << QStringList{} << QStringList{} << 0 << 0;
  // Barcodes are collected before texts, though a text comes first on this page. Three objects
  // with one name share a single template field, so each points to position 1.
  QTest::newRow("one name shared by barcode and two texts")
      << QStringList{"t:1Name", "b:1Name", "t:1Name"} << QStringList{"2/1/Name/1"}
      << QStringList{"2/1/Name/1", "3/1/Name/1"} << QStringList{"Name"} << 1 << 0;
  QTest::newRow("names differing in case")
      << QStringList{"t:1Name", "t:1name"} << QStringList{} << QStringList{"2/1/Name/1", "3/1/name/2"}
      << QStringList{"Name", "name"} << 1 << 0;
  // The deleted barcode keeps index 3 but gets no entry, so C is control 4 with template position
  // 2.
  QTest::newRow("deleted barcode between two")
      << QStringList{"b:1A", "-b:1B", "b:1C"} << QStringList{"2/1/A/1", "4/1/C/2"} << QStringList{}
      << QStringList{"A", "C"} << 1 << 0;
  QTest::newRow("merge tag without a name")
      << QStringList{"b:1"} << QStringList{"2/1//1"} << QStringList{} << QStringList{""} << 1 << 0;
  // The tag has 151 characters: the kind and the first 100 of the name are kept.
  QTest::newRow("tag longer than 101 characters")
      << QStringList{"t:1" + longName} << QStringList{} << QStringList{"2/1/" + longName.left(100) + "/1"}
      << QStringList{longName.left(100)} << 1 << 0;
  QTest::newRow("serial and regular fields") << QStringList{"b:2Serial", "t:3Plain"} << QStringList{"2/2/Serial/0"}
                                             << QStringList{"2/3/Plain/0"} << QStringList{} << 2 << 0;
  // An empty tag and the unknown kind "x" are both entered with kind 0, each giving one message,
  // and barcode A is collected all the same.
  QTest::newRow("untagged text reported once") << QStringList{"t:", "t:xName", "b:1A"} << QStringList{"2/1/A/1"}
                                               << QStringList{"2/0//0", "3/0/Name/0"} << QStringList{"A"} << 1 << 2;
}

void TestMergeFields::collection() {
  QFETCH(QStringList, objects);
  QFETCH(QStringList, barcodes);
  QFETCH(QStringList, texts);
  QFETCH(QStringList, fields);
  QFETCH(int, flags);
  QFETCH(int, reports);
  MergeApp app;
  QVERIFY(app.ok);
  place(app, objects);
  app.pg().fields_dirty = true;
  // -1 counts as set, so a row that expects no merge or serial field passes only if the collection
  // resets both flags.
  app.pg().has_merge = app.pg().has_serial = -1;  // left from an earlier collection
  app.ui.boxes.clear();
  app.main().tmplt_cntrl_comp();

  const print_globals &pg = app.pg();
  QCOMPARE(entries(pg.merge_barcodes, pg.merge_barcode_count), barcodes);
  QCOMPARE(entries(pg.merge_texts, pg.merge_text_count), texts);
  QStringList names;
  for (int i = 1; i <= pg.tmpl_field_count; ++i) names << pg.tmpl_fields[i].name;
  QCOMPARE(names, fields);
  QCOMPARE(pg.has_merge != 0, (flags & 1) != 0);
  QCOMPARE(pg.has_serial != 0, (flags & 2) != 0);
  QVERIFY(!pg.fields_dirty);
  QCOMPARE(app.ui.boxes.size(), reports);
  for (const TestUi::Box &b : app.ui.boxes) QVERIFY2(b.text.contains("error in tmplt_cntrl_comp"), qPrintable(b.text));
}

// The texts as they stood at the collection are what merge_reset_text() puts back, for the serial
// barcode b3 as well as the merge objects.
void TestMergeFields::resetTextRestoresEachObject() {
  MergeApp app;
  platform::BarCode &b1 = app.barcode(QStringLiteral("1Code"), QStringLiteral("111"));
  platform::BarCode &gone = app.barcode(QStringLiteral("1Code"), QStringLiteral("222"));
  gone.hide();
  platform::BarCode &b3 = app.barcode(QStringLiteral("2"), QStringLiteral("333"));
  platform::XLabel &t1 = app.text(QStringLiteral("1Name"), QStringLiteral("Design name"));
  platform::XLabel &t2 = app.text(QStringLiteral("3"), QStringLiteral("Plain"));
  app.main().tmplt_cntrl_comp();
  b1.setText(QStringLiteral("999"));
  b3.setText(QStringLiteral("888"));
  t1.setCaption(QStringLiteral("Record value"));
  t2.hide();  // deleted after the collection: left alone
  t2.setCaption(QStringLiteral("changed"));
  app.main().merge_reset_text();
  QCOMPARE(b1.text(), QStringLiteral("111"));
  QCOMPARE(gone.text(), QStringLiteral("222"));
  QCOMPARE(b3.text(), QStringLiteral("333"));
  QCOMPARE(t1.caption(), QStringLiteral("Design name"));
  QCOMPARE(t2.caption(), QStringLiteral("changed"));
  // Objects unloaded since the collection are skipped, not used.
  app.main().clear_objects();
  // clear_objects() has unloaded what b1, t1 and the other references named, so from here only the
  // absence of messages is checked.
  app.main().merge_reset_text();
  QVERIFY(app.ui.boxes.isEmpty());
}

void TestMergeFields::pageChangesMarkTablesDirty() {
  MergeApp app;
  platform::XLabel &t = app.text(QStringLiteral("1Name"));
  app.main().tmplt_cntrl_comp();
  QVERIFY(!app.pg().fields_dirty);
  t.setCaption(QStringLiteral("a printed value"));  // printing changes texts, not bindings
  QVERIFY(!app.pg().fields_dirty);

  app.prog->design.cur_kind = QStringLiteral("TEXT");
  // The delete command is pointed at this text by cur_kind and cur_index together, so both must be
  // set first.
  app.prog->design.cur_index = t.property("Index").toInt();
  app.main().mnudelete_Click();
  QVERIFY(app.pg().fields_dirty);

  // Collecting again clears the flag, so the next check shows the effect of one change alone.
  app.main().tmplt_cntrl_comp();
  app.barcode(QStringLiteral("1Code"));  // a new or pasted object
  QVERIFY(app.pg().fields_dirty);

  app.main().tmplt_cntrl_comp();
  app.main().clear_objects();  // clearing, and opening another page
  QVERIFY(app.pg().fields_dirty);
}

void TestMergeFields::collectionKeepsConfirmedMapping() {
  MergeApp app;
  app.text(QStringLiteral("1Name"));
  app.text(QStringLiteral("1Zip"));
  app.main().tmplt_cntrl_comp();
  print_globals &pg = app.pg();
  // Slot 1 is Name and slot 2 is Zip at this point. The barcode added later pushes them to 2 and
  // 3, and the mapping must follow the name: kept by slot, FullName would end up on Street.
  pg.tmpl_fields[1].data_name = QStringLiteral("FullName");
  pg.tmpl_fields[1].data_pos = 3;
  pg.tmpl_fields[2].data_name = QStringLiteral("Postcode");
  pg.tmpl_fields[2].data_pos = 1;
  app.barcode(QStringLiteral("1Street"));  // collected first: the order changes
  app.main().tmplt_cntrl_comp();
  QCOMPARE(pg.tmpl_field_count, int16_t(3));
  QCOMPARE(pg.tmpl_fields[1].name, QStringLiteral("Street"));
  QVERIFY(pg.tmpl_fields[1].data_name.isEmpty());
  QCOMPARE(pg.tmpl_fields[1].data_pos, int16_t(0));
  QCOMPARE(pg.tmpl_fields[2].data_name, QStringLiteral("FullName"));
  QCOMPARE(pg.tmpl_fields[2].data_pos, int16_t(3));
  QCOMPARE(pg.tmpl_fields[3].data_name, QStringLiteral("Postcode"));
  QCOMPARE(pg.tmpl_fields[3].data_pos, int16_t(1));
}

void TestMergeFields::menuCollectsThenShowsDialog() {
  MergeApp app;
  platform::XLabel &t = app.text(QStringLiteral("1Name"));
  app.main().tmplt_cntrl_comp();
  QVERIFY(app.pg().has_merge);
  // has_merge was just seen set, so finding it cleared below shows that the menu item collected
  // again.
  t.setTag(QStringLiteral("3"));  // the last merge field made regular
  // Starts as true so that the check below fails if the handler never runs.
  bool newEnabled = true;
  app.onDialog<QDialog>("frm_merge_source", [&](QDialog &d) {
    newEnabled = d.findChild<QWidget *>(QStringLiteral("cmdNew"))->isEnabled();
  });
  app.main().menuItem(QStringLiteral("mnumdatasource"))->trigger();
  QCOMPARE(app.ui.modalsShown, QStringList{"frm_merge_source"});
  QVERIFY(!app.pg().has_merge);
  QVERIFY(!newEnabled);  // no merge fields: nothing to create a table for
  // The handler presses nothing, and a dialog left that way must report "cancel".
  QCOMPARE(app.pg().dlg_result, QStringLiteral("cancel"));

  // The page has no serial field, yet the serial dialog must still open; the empty handler just
  // lets it be shown.
  app.onDialog<QDialog>("frm_serial_source", [](QDialog &) {});
  app.main().menuItem(QStringLiteral("mnusdatasource"))->trigger();
  QCOMPARE(app.ui.modalsShown.last(), QStringLiteral("frm_serial_source"));
}

QTEST_MAIN(TestMergeFields)
#include "test_merge_fields.moc"
