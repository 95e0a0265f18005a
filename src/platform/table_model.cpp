#include "platform/table_model.h"

#include "platform/error.h"
#include "platform/ui.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace platform {

// ---- TableModel ----

void TableModel::open(std::shared_ptr<Database> db, const QString &table, const QStringList &columns,
                      const QString &filter, const QVariantList &params) {
  beginResetModel();
  rows_.reset();
  editRow_ = -1;
  changes_.clear();
  try {
    rows_.emplace(std::move(db), table, columns, filter, params);
  } catch (...) {
    stored_ = 0;
    endResetModel();
    throw;
  }
  stored_ = rows_->count();
  endResetModel();
}

void TableModel::close() {
  beginResetModel();
  rows_.reset();
  stored_ = 0;
  editRow_ = -1;
  changes_.clear();
  endResetModel();
}

void TableModel::setAllowAdd(bool allow) {
  if (allow == allowAdd_) return;
  beginResetModel();
  allowAdd_ = allow;
  if (!allow && editRow_ >= 0 && editRow_ >= stored_) {
    editRow_ = -1;
    changes_.clear();
  }
  endResetModel();
}

int TableModel::rowCount(const QModelIndex &parent) const {
  if (parent.isValid() || !rows_) return 0;
  return stored_ + (allowAdd() ? 1 : 0);
}

int TableModel::columnCount(const QModelIndex &parent) const {
  if (parent.isValid() || !rows_) return 0;
  return static_cast<int>(rows_->names().size());
}

QVariant TableModel::data(const QModelIndex &index, int role) const {
  if (!rows_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const int row = index.row(), col = index.column();
  QVariant v;
  if (row == editRow_ && changes_.contains(col))
    v = changes_.value(col);
  else if (row < stored_)
    v = rows_->value(row, col);
  // Edited as text, so that what is typed reaches the database as typed (the database's
  // column types decide what it becomes) and no editor rounds a number.
  return v.isNull() ? QString() : v.toString();
}

bool TableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (role != Qt::EditRole || !index.isValid() || readOnly()) return false;
  const int row = index.row(), col = index.column();
  if (row >= rowCount()) return false;
  if (editRow_ >= 0 && editRow_ != row && !submitRow()) return false;
  const QString text = value.toString();
  if (data(index, Qt::EditRole).toString() == text) return true;  // nothing changed
  editRow_ = row;
  // An emptied cell is a Null, as the catalogue's readers expect of a missing value.
  changes_[col] = text.isEmpty() ? QVariant() : QVariant(text);
  emit dataChanged(index, index);
  emit headerDataChanged(Qt::Vertical, row, row);
  return true;
}

Qt::ItemFlags TableModel::flags(const QModelIndex &index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && !readOnly()) f |= Qt::ItemIsEditable;
  return f;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || !rows_) return {};
  if (orientation == Qt::Horizontal) return section < rows_->names().size() ? rows_->names()[section] : QVariant();
  // The record selector: the row in editing and the row for adding are marked.
  if (section == editRow_) return QStringLiteral("\u270E");
  if (section == addRow()) return QStringLiteral("*");
  return QString();
}

bool TableModel::submitRow() {
  if (editRow_ < 0 || !rows_) return true;
  const int row = editRow_;
  for (auto c = changes_.cbegin(); c != changes_.cend(); ++c) {
    const auto check = checks_.constFind(rows_->names().value(c.key()));
    if (check == checks_.cend()) continue;
    if (const QString refusal = (*check)(c.value().toString()); !refusal.isEmpty()) {
      lastError_ = refusal;
      return false;
    }
  }
  try {
    if (row >= stored_) {
      if (!changes_.isEmpty()) rows_->insert(changes_);
      editRow_ = -1;
      changes_.clear();
      if (rows_->count() > stored_) {
        // The row for adding became a stored row; a fresh one follows it.
        beginInsertRows({}, stored_ + 1, stored_ + 1);
        stored_ = rows_->count();
        endInsertRows();
      }
    } else {
      rows_->update(row, changes_);
      editRow_ = -1;
      changes_.clear();
    }
  } catch (const RuntimeError &e) {
    lastError_ = e.text();
    return false;
  }
  emit dataChanged(index(row, 0), index(row, qMax(0, columnCount() - 1)));
  emit headerDataChanged(Qt::Vertical, row, row);
  return true;
}

void TableModel::revertRow() {
  if (editRow_ < 0) return;
  const int row = editRow_;
  editRow_ = -1;
  changes_.clear();
  emit dataChanged(index(row, 0), index(row, qMax(0, columnCount() - 1)));
  emit headerDataChanged(Qt::Vertical, row, row);
}

bool TableModel::removeStoredRows(const QList<int> &rows) {
  if (!rows_) return true;
  QList<int> stored;
  for (int r : rows)
    if (r >= 0 && r < stored_) stored << r;
  if (stored.isEmpty()) return true;
  if (stored.contains(editRow_)) revertRow();
  if (editRow_ >= 0 && !submitRow()) return false;
  try {
    beginResetModel();
    rows_->remove(stored);
    stored_ = rows_->count();
    endResetModel();
  } catch (const RuntimeError &e) {
    endResetModel();
    lastError_ = e.text();
    return false;
  }
  return true;
}

// ---- DataGrid ----

namespace {

// Tells the grid which editor is open, so that it can be written before the row is left.
class TrackingDelegate : public QStyledItemDelegate {
 public:
  TrackingDelegate(QPointer<QWidget> &editor, QObject *parent) : QStyledItemDelegate(parent), editor_(editor) {}
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
    editor_ = w;
    return w;
  }

 private:
  QPointer<QWidget> &editor_;
};

}  // namespace

DataGrid::DataGrid(Ui &ui, QWidget *parent) : QTableView(parent), ui_(ui), model_(new TableModel(this)) {
  setModel(model_);
  setItemDelegate(new TrackingDelegate(editor_, this));
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  horizontalHeader()->setSectionsMovable(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("MM")));
  connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this] { rowsMarked_ = true; });
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void DataGrid::report() { ui_.msgBox(model_->lastError(), mb::OKOnly | mb::Exclamation); }

void DataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor == editor_) editor_ = nullptr;
  QTableView::closeEditor(editor, hint);
}

void DataGrid::commitOpenEditor() {
  if (!editor_) return;
  QWidget *editor = editor_;
  editor_ = nullptr;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool DataGrid::leaveRow() {
  commitOpenEditor();
  if (model_->submitRow()) return true;
  report();
  const int row = model_->editingRow();
  if (row >= 0 && currentIndex().row() != row) {
    returning_ = true;
    setCurrentIndex(model_->index(row, qMax(0, currentIndex().column())));
    returning_ = false;
  }
  return false;
}

bool DataGrid::deleteMarkedRows() {
  if (!rowsMarked_) return true;
  QList<int> rows;
  for (const QModelIndex &i : selectionModel()->selectedRows())
    if (i.row() != model_->addRow()) rows << i.row();
  if (rows.isEmpty()) return true;
  commitOpenEditor();
  const int column = qMax(0, currentIndex().column());
  if (!model_->removeStoredRows(rows)) {
    report();
    return false;
  }
  // The rows were read anew, and with them the current cell went: without one every key
  // would start from the first row. The row that took the first deleted one's place (or the
  // last row, when none followed) is current, a cell of it and no row marked.
  rowsMarked_ = false;
  const int row = qMin(*std::min_element(rows.cbegin(), rows.cend()), model_->rowCount() - 1);
  if (row >= 0) setCurrentIndex(model_->index(row, column));
  return true;
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
  // The base writes an open editor's text into the row first.
  QTableView::currentChanged(current, previous);
  if (returning_ || !previous.isValid() || current.row() == previous.row()) return;
  if (model_->editingRow() != previous.row()) return;
  if (model_->submitRow()) return;
  report();
  // The refused row stays current and in editing, and highlighted: the press or key that
  // moved away would select where it went.
  returning_ = true;
  selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
  returning_ = false;
  keptOnRefusal_ = true;
}

void DataGrid::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) {
  if (keptOnRefusal_) return;
  QTableView::setSelection(rect, command);
}

QModelIndex DataGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  const QModelIndex cur = currentIndex();
  const bool next = cursorAction == MoveNext;
  if ((!next && cursorAction != MovePrevious) || !cur.isValid()) return QTableView::moveCursor(cursorAction, modifiers);
  const int last = model_->columnCount() - 1;
  if (next ? cur.column() < last : cur.column() > 0) return cur.siblingAtColumn(cur.column() + (next ? 1 : -1));
  // Past the last row only from a row being added: once written, a fresh row for adding
  // follows it. Wrapping round would put the next record over the table's first row.
  const int row = cur.row() + (next ? 1 : -1);
  if (row < 0 || (row >= model_->rowCount() && !(next && cur.row() == model_->addRow()))) return cur;
  // The row is written before the cursor leaves it, so that a refused one keeps the cursor
  // (and the editor that Tab reopens) in its own cell.
  if (model_->editingRow() == cur.row() && !leaveRow()) return cur;
  const QModelIndex to = model_->index(row, next ? 0 : last);
  return to.isValid() ? to : cur;
}

void DataGrid::mousePressEvent(QMouseEvent *event) {
  rowsMarked_ = false;  // a press on a cell
  keptOnRefusal_ = false;
  QTableView::mousePressEvent(event);
}

void DataGrid::keyPressEvent(QKeyEvent *event) {
  keptOnRefusal_ = false;
  if (state() != QAbstractItemView::EditingState) {
    if (event->key() == Qt::Key_Delete && rowsMarked_ && !selectionModel()->selectedRows().isEmpty()) {
      deleteMarkedRows();
      event->accept();
      return;
    }
    if (event->key() == Qt::Key_Escape && model_->editingRow() >= 0) {
      model_->revertRow();
      event->accept();
      return;
    }
  }
  // Moving with the keys selects cells, not rows.
  if (event->key() != Qt::Key_Shift && event->key() != Qt::Key_Control) rowsMarked_ = false;
  QTableView::keyPressEvent(event);
  // Tab stays in the grid where the cursor stays (the end of the rows, a refused row).
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) event->accept();
}

}  // namespace platform
