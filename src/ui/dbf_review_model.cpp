/*
 * Shows an open TXBase table to Qt views and reads its records only when asked. data() calls
 * row(), which loads the record's block of kBlockRows records through loadBlock(). At most
 * kMaxBlocks blocks are kept in blocks_, and the one with the oldest useClock_ stamp is dropped
 * first. The whole memo text for MemoTextRole skips this cache and is read from the file on each
 * request. Edits go through setData() or writeDeleted(), which move the engine to the record,
 * write, Post, forget that record's block and emit dataChanged, so the next read comes from the
 * file. open() and close() put every change of table inside a model reset.
 */
#include "ui/dbf_review_model.h"

#include <QBrush>
#include <QPalette>
#include <QRegularExpression>
#include <algorithm>
#include <exception>

#include "dbf/txbase.h"
#include "text/cp1250.h"
#include "text/trim.h"

namespace zut::ui {
namespace {

// A view asks for the records on screen and a few around them; reading them in blocks keeps
// the file reads sequential, and a handful of blocks covers any screen.
constexpr int kBlockRows = 64;
// With 64 rows per block, at most 1024 records are held in memory at any time.
constexpr std::size_t kMaxBlocks = 16;

QString fromFile(std::string_view bytes) {
    return QString::fromStdString(text::fromCp1250(bytes));
}

QString firstLine(const QString& text) {
    // For example, "abc\r\ndef" becomes "abc …", while "abc\r\n" becomes "abc", because nothing
    // but whitespace follows the break.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (end < 0) {
        return text;
    }
    const QString rest = text.mid(end).trimmed();
    return rest.isEmpty() ? text.left(end) : text.left(end) + QStringLiteral(" …");
}

}  // namespace

DbfTableModel::DbfTableModel(QObject* parent) : QAbstractTableModel(parent) {}

DbfTableModel::~DbfTableModel() = default;

void DbfTableModel::open(const std::string& path) {
    // The reset brackets the whole change, on failure as well. The catch below ends the reset
    // before rethrowing, so views always get a matching begin and end.
    beginResetModel();
    blocks_.clear();
    fields_.clear();
    rows_ = 0;
    changed_ = false;
    // The earlier table is released before the new file is opened.
    table_.reset();
    try {
        auto table = std::make_unique<dbf::TXBase>();
        // Every edit is posted at once; a buffer left changed by a failed write must not
        // reach the file later by a move or at close.
        table->SetAutoUpDate(false);
        table->SetFilename(path);
        table->Open();
        // The engine counts fields from 1; fields_[i - 1] holds field i.
        for (int i = 1; i <= table->FieldCount(); ++i) {
            fields_.push_back(FieldLayout{table->GetFieldName(i), table->GetFieldTypeChar(i),
                                          table->GetFieldSize(i), table->GetFieldDecimals(i)});
        }
        // Qt counts rows in int, so a larger record count is capped at INT32_MAX.
        rows_ = static_cast<int>(std::min<std::uint32_t>(table->RecordCount(), INT32_MAX));
        // table_ is set only after every read above succeeded, so a failed open leaves isOpen()
        // false and columnCount() at 0.
        table_ = std::move(table);
    } catch (...) {
        fields_.clear();
        endResetModel();
        throw;
    }
    recordsRead_ = 0;
    endResetModel();
}

void DbfTableModel::close() {
    if (!table_) {
        return;
    }
    beginResetModel();
    blocks_.clear();
    fields_.clear();
    rows_ = 0;
    // The table is moved out before the reset ends, so views already see an empty model. Close()
    // runs afterwards on the local copy.
    std::unique_ptr<dbf::TXBase> table = std::move(table_);
    endResetModel();
    table->Close();
}

bool DbfTableModel::isOpen() const {
    return table_ != nullptr;
}

std::string DbfTableModel::fileName() const {
    return table_ ? table_->Filename() : std::string();
}

void DbfTableModel::setReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) {
        return;
    }
    readOnly_ = readOnly;
    // With no rows or fields, index(rows_ - 1, ...) would not be valid, so no signal is sent.
    if (rows_ > 0 && !fields_.empty()) {
        // Views read the flags again (the check boxes of the deletion flag look different).
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    }
}

const FieldLayout& DbfTableModel::field(int column) const {
    // Out-of-range columns, including column 0, get this shared empty layout instead of an
    // out-of-bounds read.
    static const FieldLayout none;
    return column >= 1 && column <= static_cast<int>(fields_.size()) ? fields_[column - 1] : none;
}

bool DbfTableModel::isMemoColumn(int column) const {
    return column >= 1 && field(column).type == 'M';
}

bool DbfTableModel::hasMemoFields() const {
    return std::any_of(fields_.begin(), fields_.end(),
                       [](const FieldLayout& f) { return f.type == 'M'; });
}

int DbfTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DbfTableModel::columnCount(const QModelIndex& parent) const {
    // One column more than the fields, for the deletion flag. Without a table there are no columns
    // at all.
    return parent.isValid() || !table_ ? 0 : static_cast<int>(fields_.size()) + 1;
}

void DbfTableModel::loadBlock(int block) const {
    // Evicting before inserting keeps blocks_ at kMaxBlocks or fewer; the least recently used
    // block goes.
    if (blocks_.size() >= kMaxBlocks) {
        const auto oldest = std::min_element(
            blocks_.begin(), blocks_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        blocks_.erase(oldest);
    }
    // operator[] creates the entry, which the loop below fills in.
    Block& loaded = blocks_[block];
    const int first = block * kBlockRows;
    // The last block may be short: with 100 rows, block 1 covers rows 64 to 99, which is 36 rows.
    const int last = std::min(rows_, first + kBlockRows);
    loaded.rows.resize(static_cast<std::size_t>(last - first));
    for (int r = first; r < last; ++r) {
        Row& target = loaded.rows[static_cast<std::size_t>(r - first)];
        // Each record has its own try. A record that cannot be read gets empty values and the
        // engine's text as its tooltip, and the rest of the block still loads.
        try {
            table_->GotoRecord(r + 1);
            ++recordsRead_;
            target.deleted = table_->Deleted();
            target.values.reserve(fields_.size());
            for (int f = 1; f <= static_cast<int>(fields_.size()); ++f) {
                const FieldLayout& layout = fields_[static_cast<std::size_t>(f - 1)];
                if (layout.type == 'M') {
                    target.values.push_back(firstLine(fromFile(table_->GetMemoField(f))));
                } else if (layout.type == 'N') {
                    // Numbers are stored right-aligned with leading blanks, so they are shown
                    // trimmed.
                    target.values.push_back(fromFile(text::trimLeft(table_->GetFieldByNumber(f))));
                } else {
                    target.values.push_back(fromFile(table_->GetFieldByNumber(f)));
                }
            }
        } catch (const std::exception& e) {
            // Values pushed before the failure are replaced, so values always holds exactly one
            // entry per field.
            target.values.assign(fields_.size(), QString());
            target.error = QString::fromUtf8(e.what());
        }
    }
}

const DbfTableModel::Row& DbfTableModel::row(int r) const {
    // Row 130 is in block 2, at position 2, because 130 / 64 = 2 and 130 % 64 = 2.
    const int block = r / kBlockRows;
    if (blocks_.find(block) == blocks_.end()) {
        loadBlock(block);
    }
    Block& found = blocks_[block];
    // This stamp is what loadBlock compares when it picks a block to evict.
    found.lastUse = ++useClock_;
    return found.rows[static_cast<std::size_t>(r % kBlockRows)];
}

void DbfTableModel::forgetRow(int r) {
    // The whole block is dropped; its other rows are read again on next use.
    blocks_.erase(r / kBlockRows);
}

QVariant DbfTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !table_ || index.row() >= rows_) {
        return {};
    }
    const int column = index.column();
    // The full memo is read straight from the file each time and is never cached; only its first
    // line sits in the block.
    if (role == MemoTextRole && isMemoColumn(column)) {
        try {
            // This moves the engine's current record. Every other reader and writer here calls
            // GotoRecord itself, so none relies on where the engine was left.
            table_->GotoRecord(index.row() + 1);
            ++recordsRead_;
            return fromFile(table_->GetMemoField(column));
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }
    const Row& record = row(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case MemoTextRole:
            if (column == kDeletedColumn) {
                // For example, a deleted record gives true for EditRole and "*" for display.
                return role == Qt::EditRole
                           ? QVariant(record.deleted)
                           : QVariant(record.deleted ? QStringLiteral("*") : QString());
            }
            // column - 1 because column 0 is the flag, not a field.
            return record.values[static_cast<std::size_t>(column - 1)];
        case Qt::CheckStateRole:
            if (column == kDeletedColumn) {
                return record.deleted ? Qt::Checked : Qt::Unchecked;
            }
            return {};
        case Qt::TextAlignmentRole:
            if (column != kDeletedColumn && field(column).type == 'N') {
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            }
            return {};
        case Qt::ForegroundRole:
            // Every cell of a deleted record is drawn in the palette's disabled text colour.
            if (record.deleted) {
                return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
            }
            return {};
        case Qt::ToolTipRole:
            if (!record.error.isEmpty()) {
                return record.error;
            }
            return {};
        default: return {};
    }
}

QVariant DbfTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Record numbers, 1-based as the engine counts them.
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    if (section == kDeletedColumn) {
        return role == Qt::DisplayRole ? QStringLiteral("Brisan\n*")
                                       : QStringLiteral("Zapis je označen kot brisan");
    }
    const FieldLayout& layout = field(section);
    // For example, a header reads "NAZIV\nC 40", which fitColumns splits at the line feed.
    return QString::fromStdString(layout.name + "\n" + fieldTypeText(layout));
}

Qt::ItemFlags DbfTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // While read-only, no cell is editable or checkable, so views offer no editors.
    if (readOnly_) {
        return result;
    }
    if (index.column() == kDeletedColumn) {
        return result | Qt::ItemIsUserCheckable;
    }
    // A memo field holds a block number of the memo file, nothing a person should type.
    return isMemoColumn(index.column()) ? result : result | Qt::ItemIsEditable;
}

bool DbfTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !table_ || index.row() >= rows_) {
        return false;
    }
    if (readOnly_) {
        emit refused(QStringLiteral("Tabela je odprta samo za branje."));
        return false;
    }
    const int column = index.column();
    if (column == kDeletedColumn) {
        if (role == Qt::CheckStateRole) {
            // A check box sends a Qt::CheckState as an int, which is compared with Qt::Checked.
            return writeDeleted(index.row(), value.toInt() == Qt::Checked);
        }
        return role == Qt::EditRole && writeDeleted(index.row(), value.toBool());
    }
    // Memo columns and other roles are turned down here without a refused() message.
    if (role != Qt::EditRole || isMemoColumn(column)) {
        return false;
    }
    // The value is checked and converted before the file is touched, so a refused value never
    // moves the engine.
    const EncodedValue encoded = encodeFieldValue(field(column), value.toString().toStdString());
    if (!encoded.accepted()) {
        emit refused(QString::fromStdString(encoded.refusal));
        return false;
    }
    try {
        table_->GotoRecord(index.row() + 1);
        const std::string stored = table_->GetFieldByNumber(column);
        std::string_view current = stored;
        if (field(column).type == 'N') {
            // The stored value is trimmed exactly as it is for display, so an unchanged number
            // compares equal to what the editor was given.
            current = text::trimLeft(current);
        }
        // Closing an editor hands back the value it was given; that is no change to write.
        if (current != encoded.bytes) {
            table_->PutFieldByNumber(column, encoded.bytes);
            table_->Post();
            changed_ = true;
        }
    } catch (const std::exception& e) {
        // The block is dropped on failure too, so the view shows what the file now holds rather
        // than the cached row.
        forgetRow(index.row());
        emit refused(QString::fromUtf8(e.what()));
        return false;
    }
    forgetRow(index.row());
    // The whole row is announced because the cached block was dropped.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

bool DbfTableModel::writeDeleted(int r, bool deleted) {
    bool written = true;
    try {
        table_->GotoRecord(r + 1);
        if (table_->Deleted() != deleted) {
            table_->SetDeleted(deleted);
            table_->Post();
            changed_ = true;
        }
    } catch (const std::exception& e) {
        written = false;
        emit refused(QString::fromUtf8(e.what()));
    }
    // dataChanged is emitted even when the write failed, so the check box is redrawn from the
    // file's flag and not from the click.
    forgetRow(r);
    emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    return written;
}

}  // namespace zut::ui
