// The common dialog's file filters as the file dialog shows them.
#include "platform/dialogs/common_dialog.h"

#include <QtTest>

class TestCommonDialog : public QObject {
  Q_OBJECT
 private slots:
  void nameFilters_data();
  void nameFilters();
};

void TestCommonDialog::nameFilters_data() {
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QStringList>("shown");
  QTest::newRow("description shows its pattern")
      << "Bitmap (*.bmp)|*.bmp|DIB (*.dib)|*.dib" << QStringList{"Bitmap (*.bmp)", "DIB (*.dib)"};
  QTest::newRow("description without patterns") << "Text files|*.txt" << QStringList{"Text files (*.txt)"};
  // Qt reads blanks between patterns, not semicolons.
  QTest::newRow("semicolons shown") << "Pictures(*.bmp;*.dib)|*.bmp;*.dib" << QStringList{"Pictures(*.bmp *.dib)"};
  QTest::newRow("same patterns, other order")
      << "Pictures (*.dib *.bmp)|*.bmp;*.dib" << QStringList{"Pictures (*.dib *.bmp)"};
  // A description that shows other patterns than the real ones gets the real ones after it.
  QTest::newRow("shows fewer") << "Pictures (*.bmp)|*.bmp;*.dib" << QStringList{"Pictures (*.bmp) (*.bmp *.dib)"};
  QTest::newRow("parenthesised words") << "Labels (old)|*.lbl" << QStringList{"Labels (old) (*.lbl)"};
  QTest::newRow("all files") << "All (*.*)|*.*" << QStringList{"All (*.*)"};
}

void TestCommonDialog::nameFilters() {
  QFETCH(QString, filter);
  QFETCH(QStringList, shown);
  QCOMPARE(platform::CommonDialog::nameFilters(filter), shown);
}

QTEST_MAIN(TestCommonDialog)
#include "test_common_dialog.moc"
