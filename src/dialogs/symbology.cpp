#include "dialogs/symbology.h"

#include "shared/numtext.h"
#include "shared/program.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>
#include <QScrollBar>

#include <array>

namespace {

const std::array<const char *, 19> kNames = {"Code 3 of 9",
                                             "Extended Code 3 of 9",
                                             "Interleaved 2 of 5",
                                             "Code 93",
                                             "Extended Code 93",
                                             "UPC A",
                                             "UPC E 10 Digit",
                                             "UPC E0 6 Digit",
                                             "UPC E1 6 Digit",
                                             "EAN 13",
                                             "EAN 8",
                                             "Code 128 Auto",
                                             "Code 128 A",
                                             "Code 128 B",
                                             "Code 128 C",
                                             "Codabar",
                                             "MSI Plessy",
                                             "UCC-128",
                                             "Postnet Zip + 4"};

// Digits only, and at least one: a sign or a point would let "-1234567890" pass an
// 11-digit test.
bool is_numeric(const QString &data) {
  if (data.isEmpty()) return false;
  for (QChar c : data)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

bool is_codabar_end(QChar c) {
  return c == QLatin1Char('A') || c == QLatin1Char('B') || c == QLatin1Char('C') || c == QLatin1Char('D');
}

struct Rule {
  const char *numericMessage;  // null: no numeric test
  QChar firstChar;             // null: no first-character test
  const char *firstMessage;
  int length;  // 0: no length test
  const char *lengthMessage;
};

// The tests of each numbered symbology, in the order they run (Code 3 of 9 and Codabar
// have their own tests below).
bool rule_for(int type, Rule &r) {
  switch (type) {
    case 2:
      r = {"Interleved 2 of 5 requires all numeric data", {}, nullptr, 0, nullptr};
      return true;
    case 5:
      r = {"UPC A requires all numeric data", {}, nullptr, 11, "Barcode Type UPCA requires 11 digits"};
      return true;
    case 6:
      r = {"UPC E 10 Digit requires all numeric data", QLatin1Char('1'),
           "UPCE 10 digit requires the first digit to be a one", 11,
           "UPCE 10 digit requires 11 digits with the first digit as one"};
      return true;
    case 7:
      r = {"UPC E0 6 Digit requires all numeric data", {}, nullptr, 6, "UPCE 6 digit requires 6 digits"};
      return true;
    case 8:
      r = {"UPC E1 6 Digit requires all numeric data", {}, nullptr, 6, "UPCE 6 digit requires 6 digits"};
      return true;
    case 9:
      r = {"EAN 13 requires all numeric data", {}, nullptr, 12, "EAN 13 requires 12 digits"};
      return true;
    case 10:
      r = {"EAN 8 requires all numeric data", {}, nullptr, 7, "EAN 8 requires 7 digits"};
      return true;
    case 16:
      r = {"MSI Plessy requires all numeric data", {}, nullptr, 0, nullptr};
      return true;
    case 17:
      r = {"UCC-128  requires all numeric data", {}, nullptr, 9, "UCC-128  requires 9 digits"};
      return true;
    case 18:
      r = {"Postnet Zip + 4  requires all numeric data", {}, nullptr, 0, nullptr};
      return true;
    default:
      return false;
  }
}

}  // namespace

QStringList barcode_type_entries() {
  QStringList entries;
  for (int i = 0; i < static_cast<int>(kNames.size()); ++i)
    entries << QString::fromLatin1(kNames[i]).leftJustified(44, QLatin1Char(' ')) +
                   QString::number(i).rightJustified(2, QLatin1Char(' '));
  return entries;
}

void fill_barcode_type(QComboBox *list) {
  // The entries are columns of fixed width: only a fixed-pitch font lines the numbers up.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSizeF(list->font().pointSizeF());
  list->setFont(fixed);
  list->addItems(barcode_type_entries());
  // The list opens wide enough for whole entries, number included.
  QAbstractItemView *view = list->view();
  view->setFont(fixed);
  view->setMinimumWidth(view->sizeHintForColumn(0) + view->verticalScrollBar()->sizeHint().width() +
                        2 * view->frameWidth());
}

int barcode_type_of_entry(const QString &entry) { return static_cast<int>(val(entry.right(2))); }

QString barcode_type_name(int number) {
  return number >= 0 && number < static_cast<int>(kNames.size()) ? QString::fromLatin1(kNames[number]) : QString();
}

std::optional<QString> barcode_data_refusal(int type, QString &data) {
  const auto refuse = [](const char *message) { return std::optional<QString>(QString::fromLatin1(message)); };
  if (type == 0) {
    // Only a to z: Unicode case rules would turn "ß" into "SS" and let it pass.
    for (QChar &c : data)
      if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    for (QChar c : data) {
      const bool ok =
          (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
      if (!ok) return refuse("This code will only accept 0-9 and A-Z");
    }
    return std::nullopt;
  }
  if (type == 15) {
    if (data.isEmpty() || !is_codabar_end(data.front()))
      return refuse("Codabar requires the first digit to be 'A,B,C or D'");
    if (!is_codabar_end(data.back())) return refuse("Codabar requires the last digit to be 'A,B,C or D'");
    return std::nullopt;
  }
  Rule r;
  if (!rule_for(type, r)) return std::nullopt;
  if (!is_numeric(data)) return refuse(r.numericMessage);
  if (r.firstMessage && (data.isEmpty() || data.front() != r.firstChar)) return refuse(r.firstMessage);
  if (r.length && trim_blanks(data).size() != r.length) return refuse(r.lengthMessage);
  return std::nullopt;
}

bool check_barcode_data(Program &prog) {
  design_globals &dg = prog.design;
  const std::optional<QString> refusal = barcode_data_refusal(dg.barcode_type, dg.barcode_data);
  if (refusal) prog.ui.msgBox(*refusal, platform::mb::OKOnly);
  return !refusal;
}
