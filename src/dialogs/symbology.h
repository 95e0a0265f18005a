#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
struct Program;

// The symbology list: 19 entries of 46 characters, the name in 1-44 and the number
// right-aligned in 45-46, in number order.
QStringList barcode_type_entries();
// Appends the 19 entries to a dialog's symbology list (it does not clear it first).
void fill_barcode_type(QComboBox *list);
// The number an entry carries: the numeric value of its last two characters.
int barcode_type_of_entry(const QString &entry);
// The symbology's name as the list spells it; empty outside 0 to 18.
QString barcode_type_name(int number);

// The data check for `barcode_data` against `barcode_type`. Upper-cases the data for
// Code 3 of 9 first; on refusal shows the first failing test's message and returns false.
bool check_barcode_data(Program &prog);
// The same check without a message box: the message of the first failing test, or none.
// Upper-cases `data` for Code 3 of 9.
std::optional<QString> barcode_data_refusal(int type, QString &data);
