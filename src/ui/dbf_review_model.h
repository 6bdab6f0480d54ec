// DbfTableModel: one DBF file as a Qt table model, for the DBF review window.
//
// Column 0 is the deletion flag; column i (1..FieldCount) is field i. Row r is record r + 1.
// Records are read through TXBase only when a view asks for them, a block of neighbouring
// records at a time, and only a few blocks are kept: a file of any size opens at once and
// costs memory only for what is on screen. The model owns its TXBase, so the file is open
// (and, as the engine opens files, closed to other writers) exactly while the model has it
// open.
//
// Values are shown as UTF-8, converted from Windows-1250 here and nowhere else. A memo field
// shows the first line of its text; MemoTextRole gives the whole text. Edits (a field's value,
// the deletion flag) are written to the file at once, with Post; a value the field cannot hold
// (see encodeFieldValue) is refused, the file is left as it was, and refused() tells why. The
// model starts read-only.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/dbf_review_value.h"

namespace zut::dbf {
class TXBase;
}

namespace zut::ui {

class DbfTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    static constexpr int kDeletedColumn = 0;
    // The whole text of a memo field (QString); the same as DisplayRole for other fields.
    static constexpr int MemoTextRole = Qt::UserRole + 1;

    explicit DbfTableModel(QObject* parent = nullptr);
    ~DbfTableModel() override;

    // Opens the file (closing one that is open). Throws the engine's EXBaseException when the
    // file cannot be opened; the model is then empty.
    void open(const std::string& path);
    // Closes the file; the model becomes empty. Nothing happens when none is open.
    void close();
    bool isOpen() const;
    // The file's name as the engine holds it ("" when closed).
    std::string fileName() const;
    // Whether an edit was written to the file since it was opened.
    bool changed() const { return changed_; }

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // The field shown in a column (column >= 1); for column 0 an empty layout (no field).
    const FieldLayout& field(int column) const;
    bool isMemoColumn(int column) const;
    bool hasMemoFields() const;

    // How many times a record was read from the file since it was opened (to show that the
    // model reads on demand).
    std::uint64_t recordsRead() const { return recordsRead_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  signals:
    // An edit was not written; the text says why, for a person.
    void refused(const QString& message);

  private:
    struct Row {
        bool deleted = false;
        std::vector<QString> values;  // per field; a memo's first line
        QString error;                // the engine's text when the record could not be read
    };
    struct Block {
        std::vector<Row> rows;
        std::uint64_t lastUse = 0;
    };

    const Row& row(int r) const;
    void loadBlock(int block) const;
    void forgetRow(int r);
    // Sets or clears the deletion flag of record r + 1 in the file; false (and refused())
    // when the engine failed.
    bool writeDeleted(int r, bool deleted);

    std::unique_ptr<dbf::TXBase> table_;
    std::vector<FieldLayout> fields_;
    int rows_ = 0;
    bool readOnly_ = true;
    bool changed_ = false;
    mutable std::map<int, Block> blocks_;
    mutable std::uint64_t useClock_ = 0;
    mutable std::uint64_t recordsRead_ = 0;
};

}  // namespace zut::ui
